#pragma once
// The frame's settings going into the preferences dialog, and what OK
// returns to the frame.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class wxSQLite3Database;

class PreferencesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(PreferencesDTX);

public:
    wxString DaysInAdvance; // "-1": to the end of the current month
    bool DisplayAntiVirusMessage = false;
    bool DisplayPageSetupDialog = false;
    wxFont Font; // the list font; its size is the list font size
    bool DisplayTotalsToDate = false;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxString IniFile;
    wxArrayString* CategoryList = nullptr; // read only
    wxString FolderPrompt;
    wxString FolderHint;
    int PrintFontSize = 0;
    wxString PrincipalCurrency;
    bool SeparatorComma = false;
    bool CalendarExercise = false;
    wxString CardPaymentSystem;
    wxString CategorieCotisation;
    // In: the folder in use. Out: the folder picked, empty when none was.
    wxString DataFolder;
    int DateYYYYMMDD = 0;
    // Out: the original files are to be removed after a move.
    bool RemoveOriginalFiles = false;
};
