#pragma once
// What a report or budget command hands the report parameters dialog, and
// the choice it gets back: all, one, or a group, for the accounts and for
// the third parties or the categories.

#include "reports/report_data.h"

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class ReportParametersDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ReportParametersDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxString ThirdPartySelection; // out: "__AllTiers__", a name, or a group's name and "%"
    wxString Title;
    bool ListCheckingAccounts = false; // budget mode: the checking accounts, not those with a budget
    wxFont Font;
    wxArrayString* AccountList = nullptr;
    wxArrayString* CategoryList = nullptr;
    wxArrayString* CompositeAccountList = nullptr;
    wxArrayString* CompositeCategoryList = nullptr;
    wxArrayString* CompositeTierList = nullptr;
    wxArrayString* ThirdPartyList = nullptr;
    wxArrayString* GroupCaptions = nullptr; // the frame's four group captions, for the groups editor
    bool BudgetMode = false;
    bool ShowCategories = false;
    bool ShowThirdParties = false;
    wxString AccountGroupName;  // out: the chosen account group
    wxString AccountSelection;  // out: "__AllAccounts__", an account, or the chosen group's name
    wxString CategorySelection; // out: "__AllCategories__", a path, or a group's name and "%"
    // out: the same choices with a group's members, as the reports read them
    report::Choice AccountChoice;
    report::Choice ThirdPartyChoice;
    report::Choice CategoryChoice;
};
