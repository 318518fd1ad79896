#pragma once
// Data carried between the main window and the QIF import dialog.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class ImportQuickenFileDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ImportQuickenFileDTX);

public:
    wxSQLite3Database* Database = nullptr; // the year open in the main window
    long ImportedTotal = 0;    // out: signed total of the last run that lowered an existing account's opening balance
    bool SeparatorComma = false;
    wxString OpenYearLabel;    // label of the open year ("2025", "2024-2025")
    wxString ImportYear;       // out: the year of that run
    wxString AppName;          // prefix of every base file name
    wxString DataFolder;
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxString ImportAccount;    // out: the account of the last committed run
    wxString NextYearLabel;    // label of the year after the open one
    wxString PrincipalCurrency; // given to accounts without currency when a base is brought up to date
    bool NextYearCreated = false; // out: next year's base was made by an import
};
