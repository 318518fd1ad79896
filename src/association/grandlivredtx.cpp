#include "association/grandlivredtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GrandLivreDTX, wxObject);

GrandLivreDTX::GrandLivreDTX() = default;

GrandLivreDTX::GrandLivreDTX(const GrandLivreDTX& other) : wxObject()
{
    Copy(other);
}

GrandLivreDTX::~GrandLivreDTX() = default;

void GrandLivreDTX::Init() {}

void GrandLivreDTX::Copy(const GrandLivreDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    DataFolder = other.DataFolder;
    ExerciseStartYear = other.ExerciseStartYear;
    ExerciseEndMonth = other.ExerciseEndMonth;
    ExerciseEndYear = other.ExerciseEndYear;
    ExportFolder = other.ExportFolder;
    HeaderText = other.HeaderText;
    Font = other.Font;
    MonthLabels = other.MonthLabels;
    BaseFile = other.BaseFile;
    ExerciseStartMonth = other.ExerciseStartMonth;
}

GrandLivreDTX& GrandLivreDTX::operator=(const GrandLivreDTX& other)
{
    Copy(other);
    return *this;
}

bool GrandLivreDTX::operator==(const GrandLivreDTX& other) const
{
    return Database == other.Database && DataFolder == other.DataFolder &&
           ExerciseStartYear == other.ExerciseStartYear && ExerciseEndMonth == other.ExerciseEndMonth &&
           ExerciseEndYear == other.ExerciseEndYear && ExportFolder == other.ExportFolder &&
           HeaderText == other.HeaderText && Font == other.Font && MonthLabels == other.MonthLabels &&
           BaseFile == other.BaseFile && ExerciseStartMonth == other.ExerciseStartMonth;
}
