#pragma once
// Data carried to the transaction-details window by its five openers. The
// lists are the opener's own (pointers copied); the window gives nothing back.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class DetailDesOperationsDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(DetailDesOperationsDTX);

public:
    wxString TitleSubject;              // "*" of plain titles and of "for account '*'"
    wxArrayString* DbTermsLocal = nullptr;
    bool SeparatorComma = false;
    wxString StartDate;                 // card use: put for "Start" in the header
    wxColour ColourDarkGreen;           // fourth row colour
    wxString FutureTransactions;        // "Yes": the pending list
    wxString EndDate;                   // card use: put for "End"
    wxString CategoryClause;            // SQL condition on Categorie, made by the opener
    wxString Title;                     // header pattern
    wxString Titre;                     // a share: the securities list
    wxString TimeClause;                // SQL condition on DateOperation, made by the opener
    int DateDisplayMode = 0;            // 0 YYYY-MM-DD, 1 DD-MM-YYYY, 2 MM-DD-YYYY
    wxArrayString* DbTermsEnglish = nullptr;
    wxFont Font;
    wxArrayString* ThirdPartyList = nullptr;
    wxString ThirdParty;                // the third party listed (plain name; bound)
    wxArrayString* InstrumentList = nullptr;
    wxColour ColourLightBlue;           // first row colour
    wxColour ColourLightGreen;          // third row colour
    wxArrayString* CategoryList = nullptr;
    wxArrayString* InstrumentSenseList = nullptr;
    wxArrayString* YearFiles = nullptr; // securities list: the files searched
    wxSQLite3Database* Database = nullptr;
    wxString ShareDetail;               // not empty: header cut before "(CD)"
    wxSQLite3ResultSet* CardResultSet = nullptr; // card use: its rows, listed as they come
    bool IncludePending = false;        // also the matching pending rows
    wxString AccountQuery;              // one account's rows after its opening balance
    wxString YearText;                  // "%" of plain titles
    wxString ListKind;                  // "Pending transactions", "Card limit check", "Detail of report element"
    wxString PeriodLabel;               // "$" of drill-down titles
    wxColour ColourDarkBlue;            // second row colour
    long OpeningBalance = 0;            // cents, before the rows of AccountQuery
    wxString CategoryLabel;             // "*" of drill-down titles by category
    wxString TableName;                 // "Mouvements" or "MouvementsEnAttente"
    wxArrayString* AccountList = nullptr; // accounts listed; "__AllAccounts__" first: all
    // A drill-down's whole list query, made by the opener from its own
    // conditions (in place of the one built from the clauses above), and the
    // values bound in order to its "?" or to those of AccountQuery.
    wxString ListQuery;
    wxArrayString QueryValues;
    // The global base: numbers for the elements a group modification adds.
    wxSQLite3Database* GlobalDatabase = nullptr;
};
