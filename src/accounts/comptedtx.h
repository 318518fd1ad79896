#pragma once
// Data carried between the account form and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class CompteDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CompteDTX);

public:
    wxSQLite3Database* Database = nullptr;       // the fiscal-year base
    wxSQLite3Database* GlobalDatabase = nullptr; // Currencies and ExerciseDates
    bool ModifyMode = false;                     // edit the account named in Compte
    wxString Compte;                             // in: the account to edit; out: the name recorded
    wxString Type;                               // the English type
    wxArrayString* AllAccountList = nullptr;     // all accounts, display order
    wxArrayString* AccountTypeList = nullptr;    // their types, parallel
    wxArrayString* CurrentAccountList = nullptr;
    wxArrayString* StockAccountList = nullptr;
    wxArrayString* ConsolidatedAccountList = nullptr; // rows of ComptesConsolides
    wxArrayString* AccountGroupList = nullptr;        // the frame's account groups (rows renamed with an account)
    wxArrayString* GroupCaptions = nullptr;
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* DbTermsLocal = nullptr;
    bool SeparatorComma = false;
    wxFont Font;
    wxFont SecondFont;
    bool Active = false; // out: the "Active" choice
};
