#include "app/preferencesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreferencesDTX, wxObject);

PreferencesDTX::PreferencesDTX() = default;

PreferencesDTX::PreferencesDTX(const PreferencesDTX& other) : wxObject()
{
    Copy(other);
}

PreferencesDTX& PreferencesDTX::operator=(const PreferencesDTX& other)
{
    Copy(other);
    return *this;
}

bool PreferencesDTX::operator==(const PreferencesDTX& other) const
{
    return DaysInAdvance == other.DaysInAdvance
           && DisplayAntiVirusMessage == other.DisplayAntiVirusMessage
           && DisplayPageSetupDialog == other.DisplayPageSetupDialog && Font == other.Font
           && DisplayTotalsToDate == other.DisplayTotalsToDate
           && GlobalDatabase == other.GlobalDatabase && IniFile == other.IniFile
           && CategoryList == other.CategoryList && FolderPrompt == other.FolderPrompt
           && FolderHint == other.FolderHint && PrintFontSize == other.PrintFontSize
           && PrincipalCurrency == other.PrincipalCurrency
           && SeparatorComma == other.SeparatorComma
           && CalendarExercise == other.CalendarExercise
           && CardPaymentSystem == other.CardPaymentSystem
           && CategorieCotisation == other.CategorieCotisation && DataFolder == other.DataFolder
           && DateYYYYMMDD == other.DateYYYYMMDD
           && RemoveOriginalFiles == other.RemoveOriginalFiles;
}

void PreferencesDTX::Copy(const PreferencesDTX& other)
{
    if (&other == this)
        return;
    DaysInAdvance = other.DaysInAdvance;
    DisplayAntiVirusMessage = other.DisplayAntiVirusMessage;
    DisplayPageSetupDialog = other.DisplayPageSetupDialog;
    Font = other.Font;
    DisplayTotalsToDate = other.DisplayTotalsToDate;
    GlobalDatabase = other.GlobalDatabase;
    IniFile = other.IniFile;
    CategoryList = other.CategoryList;
    FolderPrompt = other.FolderPrompt;
    FolderHint = other.FolderHint;
    PrintFontSize = other.PrintFontSize;
    PrincipalCurrency = other.PrincipalCurrency;
    SeparatorComma = other.SeparatorComma;
    CalendarExercise = other.CalendarExercise;
    CardPaymentSystem = other.CardPaymentSystem;
    CategorieCotisation = other.CategorieCotisation;
    DataFolder = other.DataFolder;
    DateYYYYMMDD = other.DateYYYYMMDD;
    RemoveOriginalFiles = other.RemoveOriginalFiles;
}

void PreferencesDTX::Init()
{
}
