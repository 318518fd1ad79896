#pragma once
// In: the accounts to offer, one to leave out, the title. Out: the account
// chosen.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class wxSQLite3Database;

class ChoixCompteDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixCompteDTX);

public:
    wxSQLite3Database* Database = nullptr; // passed by callers, not used
    wxString TitleSubject;                 // "*" of the default title when Title is empty
    wxFont SecondFont;                     // not used
    wxString SelectedAccount;              // out
    wxString ExcludedAccount;              // left out of the list, case ignored
    wxFont Font;
    wxArrayString* AccountList = nullptr;  // the caller's list, not copied
    wxString Title;
};
