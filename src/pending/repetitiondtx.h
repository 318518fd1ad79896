#pragma once
// The transaction the repetition dialog copies, as the transaction form
// holds it.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class RepetitionDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(RepetitionDTX);

public:
    wxSQLite3Database* Database = nullptr;       // the open year: searched, and written on OK
    wxSQLite3Database* GlobalDatabase = nullptr; // transaction numbers
    wxSQLite3Database* NextYearDatabase = nullptr; // kept for the form; copies go to the open year
    wxFont Font;
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* DbTermsLocal = nullptr;
    wxString Compte;
    wxString DateOperation;       // ISO
    wxString DateComptabilisation; // ISO
    wxString Tier;                // for a transfer, the other account
    wxString Instrument;          // stored (English) form
    wxString Montant;             // as the form shows it ("," or ".")
    wxString DebitCredit;         // "D" or "C"
    wxString Categorie;
    wxString Note;
    int DateDisplayMode = 1;       // how the date is shown
};
