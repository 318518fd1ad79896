#pragma once
// Data carried between the composite amount dialog and its opener. The
// lists and the opener's grid are the opener's own, changed in place.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class wxGrid;

class CompositeAmountDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CompositeAmountDTX);

public:
    wxSQLite3Database* Database = nullptr; // read only
    wxString Mode;                         // "New", "Modify" or "DisplayOnly"
    wxString TransactionDate;              // "YYYY-MM-DD" of the bank line
    wxString Note;                         // the reference shared by the group's rows
    wxString Montant;                      // total as shown; "0.00" when a deletion emptied it
    wxString Categorie;                    // in: the bank line's; out: computed at OK
    wxString DebitCredit;                  // "D" or "C": the sense offered
    bool CreditSelected = false;
    bool Modified = false;
    wxString TableName;                    // the table holding the elements
    wxGrid* OpenerGrid = nullptr;          // the opener's elements, kept row for row with the dialog's
    wxArrayInt* NewRows = nullptr;
    wxArrayInt* ModifiedRows = nullptr;
    wxArrayString* DeletedOrdinals = nullptr;
    wxString ShowAssociationColumns;       // not empty: card and ledger columns shown
    wxFont Font;
    wxArrayString* ThirdPartyList = nullptr;
    wxArrayString* CategoryList = nullptr;
    wxArrayString* InstrumentList = nullptr;
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* DbTermsLocal = nullptr;
    wxArrayString* LedgerNumberList = nullptr;
    wxArrayString* CardNumberList = nullptr;
    wxString* NewTier = nullptr;
    bool SeparatorComma = false;
    bool AssociationMode = false;
    wxString MembershipCategory;           // the association's fee category (preferences)
    long FirstYear = 0;                    // first year of the fiscal year, for card numbers
};
