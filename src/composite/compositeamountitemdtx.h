#pragma once
// Data carried between the composite element dialog and the composite
// amount dialog. The grid and the lists are the caller's own.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class wxGrid;

class CompositeAmountItemDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CompositeAmountItemDTX);

public:
    wxSQLite3Database* Database = nullptr; // read only
    wxGrid* Grid = nullptr;                // the caller's element grid
    int Row = -1;                          // the element's row; -1 for a new element
    wxArrayInt* NewRows = nullptr;
    wxArrayString* InstrumentList = nullptr;
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* DbTermsLocal = nullptr;
    wxArrayString* ThirdPartyList = nullptr;
    wxString* NewTier = nullptr;
    wxArrayString* CategoryList = nullptr;
    wxArrayString* LedgerNumberList = nullptr;
    wxArrayString* CardNumberList = nullptr;
    wxFont Font;
    wxString Title;
    bool SeparatorComma = false;
    bool CreditComposite = false;
    bool UseMemberCards = false;
    wxString MembershipCategory;           // the association's fee category (preferences)
    long FirstYear = 0;                    // first year of the fiscal year, for card numbers
    wxString Date;                         // "DD-MM-YYYY"
    wxString TransactionDate;              // "YYYY-MM-DD": a new element's day
    wxString Tier;
    wxString Instrument;
    wxString Montant;                      // in: as shown; out: cents
    wxString Categorie;
    wxString Note;
    wxString Nature;
    wxString NCarte;
    wxString NumGrandLivre;
    bool NoteModified = false;
};
