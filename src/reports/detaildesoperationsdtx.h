#pragma once
// Data carried to the transaction-details window.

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
    DetailDesOperationsDTX();
    DetailDesOperationsDTX(const DetailDesOperationsDTX& other);
    ~DetailDesOperationsDTX() override;

    void Init();
    void Copy(const DetailDesOperationsDTX& other);
    DetailDesOperationsDTX& operator=(const DetailDesOperationsDTX& other);
    bool operator==(const DetailDesOperationsDTX& other) const;

    wxSQLite3Database* Database = nullptr;
    wxFont Font;
    bool SeparatorComma = false;
    int DateDisplayMode = 0; // 0 YYYY-MM-DD, 1 DD-MM-YYYY, 2 MM-DD-YYYY
    wxColour Colour1;        // row colours, in the order the list uses them
    wxColour Colour2;
    wxColour Colour3;
    wxColour Colour4;
    wxString Compte; // the translated "Card limit check" lists the rows handed in Rows
    wxString Title;  // heading, "Start" and "End" replaced by the two dates
    wxString StartDate;
    wxString EndDate;
    wxSQLite3ResultSet* Rows = nullptr; // rows of Mouvements listed as they come
    wxString TableName;
    wxString CategoryClause;
    wxString DebitCreditClause;
    wxString AccountSelection;
    wxString FutureTransactions;
    bool TimeClauseFlag = false;
    wxArrayString* InstrumentList = nullptr;
    wxArrayString* InstrumentSenseList = nullptr;
    wxArrayString* ThirdPartyList = nullptr;
    wxArrayString* CategoryList = nullptr;
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* DbTermsLocal = nullptr;
    // Securities mode: the rows of this share in AccountList over every year
    // file of BaseFileList; ShortTitle not empty cuts Title before "(CD)".
    wxString Titre;
    wxArrayString* AccountList = nullptr;
    wxArrayString* BaseFileList = nullptr;
    wxString ShortTitle;
};
