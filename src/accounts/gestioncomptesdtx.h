#pragma once
// Data carried between the account list and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class GestionComptesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(GestionComptesDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxArrayString* AllAccountList = nullptr; // all accounts, display order
    wxArrayString* DbTermsLocal = nullptr;
    wxArrayString* AccountTypeList = nullptr; // parallel to AllAccountList
    wxFont SecondFont;
    wxArrayString* GroupCaptions = nullptr;
    wxArrayString* CurrentAccountList = nullptr;
    wxArrayString* ConsolidatedAccountList = nullptr;
    wxArrayString* StockAccountList = nullptr;
    wxArrayString* CurrencyList = nullptr;
    wxString DeletedAccount; // out: the last account deleted
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* AccountGroupList = nullptr; // the frame's account groups
};
