#pragma once
// Data carried between the category sense dialog and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class CategorieDebitCreditDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CategorieDebitCreditDTX);

public:
    wxString Categorie;                   // the category asked about
    wxArrayString* AccountList = nullptr; // the accounts listed, sorted in place
    wxFont Font;
    bool HideAllExpenditure = false; // no "all as expenditure" shortcut
    wxString DebitCredit;            // in/out: "D" or "C"
};
