#include "association/membershipdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MembershipDTX, wxObject);

MembershipDTX::MembershipDTX() = default;

MembershipDTX::MembershipDTX(const MembershipDTX& other) : wxObject()
{
    Copy(other);
}

MembershipDTX::~MembershipDTX() = default;

void MembershipDTX::Init() {}

void MembershipDTX::Copy(const MembershipDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    ExerciseStartYear = other.ExerciseStartYear;
    Spare = other.Spare;
    ExportFolder = other.ExportFolder;
    Font = other.Font;
    MonthLabels = other.MonthLabels;
    HeaderText = other.HeaderText;
}

MembershipDTX& MembershipDTX::operator=(const MembershipDTX& other)
{
    Copy(other);
    return *this;
}

bool MembershipDTX::operator==(const MembershipDTX& other) const
{
    return Database == other.Database && ExerciseStartYear == other.ExerciseStartYear && Spare == other.Spare &&
           ExportFolder == other.ExportFolder && Font == other.Font && MonthLabels == other.MonthLabels &&
           HeaderText == other.HeaderText;
}
