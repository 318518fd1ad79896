#include "thirdparties/mostfrequentthirdpartiesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MostFrequentThirdPartiesDTX, wxObject);

MostFrequentThirdPartiesDTX::MostFrequentThirdPartiesDTX() = default;

MostFrequentThirdPartiesDTX::MostFrequentThirdPartiesDTX(const MostFrequentThirdPartiesDTX& other) : wxObject()
{
    Copy(other);
}

MostFrequentThirdPartiesDTX::~MostFrequentThirdPartiesDTX() = default;

void MostFrequentThirdPartiesDTX::Init() {}

void MostFrequentThirdPartiesDTX::Copy(const MostFrequentThirdPartiesDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    CurrentMonth = other.CurrentMonth;
    CurrentYear = other.CurrentYear;
    ExerciseBaseFile = other.ExerciseBaseFile;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    ShortlistToTrim = other.ShortlistToTrim;
    Shortlist = other.Shortlist;
}

MostFrequentThirdPartiesDTX& MostFrequentThirdPartiesDTX::operator=(const MostFrequentThirdPartiesDTX& other)
{
    Copy(other);
    return *this;
}

bool MostFrequentThirdPartiesDTX::operator==(const MostFrequentThirdPartiesDTX& other) const
{
    return Database == other.Database && CurrentMonth == other.CurrentMonth && CurrentYear == other.CurrentYear &&
           ExerciseBaseFile == other.ExerciseBaseFile && Font == other.Font &&
           GlobalDatabase == other.GlobalDatabase && ShortlistToTrim == other.ShortlistToTrim &&
           Shortlist == other.Shortlist;
}
