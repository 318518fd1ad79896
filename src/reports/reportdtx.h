#pragma once
// What a report command hands the report window: the year file, the
// report's kind and selection, the fiscal year, and the frame's look.

#include "reports/report_data.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class ReportDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ReportDTX);

public:
    wxArrayString* AccountList = nullptr;
    wxFont Font;
    bool ByCategory = false;
    int RowHeight = 0;
    int RowLabelWidth = 0;
    wxString AccountSelection; // "__AllAccounts__", an account, or a group's name
    bool ByThirdParty = false;
    wxString CategorySelection;
    bool SeparatorComma = false;
    wxString ThirdPartySelection;
    wxArrayString* DbTermsLocal = nullptr;
    long long ExerciseEndYear = 0;
    long long ExerciseStartYear = 0;
    wxString Title; // the account group's name
    wxSQLite3Database* Database = nullptr;
    wxString LabelIndent;
    int ColumnWidth = 0;
    wxColour DarkBlue;
    wxColour DarkGreen;
    int DateDisplayMode = 0;
    wxArrayString* DbTermsEnglish = nullptr;
    wxColour LightBlue;
    wxColour LightGreen;
    long long ExerciseEndMonth = 0;
    long long ExerciseStartMonth = 0;
    bool BudgetReport = false;
    // The selections with a group's members, as the report reads them.
    report::Choice AccountChoice;
    report::Choice ThirdPartyChoice;
    report::Choice CategoryChoice;
};
