#include "reports/reportparametersdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportParametersDTX, wxObject);

void ReportParametersDTX::Init()
{
    ListCheckingAccounts = BudgetMode = ShowCategories = ShowThirdParties = false;
}

void ReportParametersDTX::Copy(const ReportParametersDTX& other)
{
    Database = other.Database;
    ThirdPartySelection = other.ThirdPartySelection;
    Title = other.Title;
    ListCheckingAccounts = other.ListCheckingAccounts;
    Font = other.Font;
    AccountList = other.AccountList;
    CategoryList = other.CategoryList;
    CompositeAccountList = other.CompositeAccountList;
    CompositeCategoryList = other.CompositeCategoryList;
    CompositeTierList = other.CompositeTierList;
    ThirdPartyList = other.ThirdPartyList;
    GroupCaptions = other.GroupCaptions;
    BudgetMode = other.BudgetMode;
    ShowCategories = other.ShowCategories;
    ShowThirdParties = other.ShowThirdParties;
    AccountGroupName = other.AccountGroupName;
    AccountSelection = other.AccountSelection;
    CategorySelection = other.CategorySelection;
    AccountChoice = other.AccountChoice;
    ThirdPartyChoice = other.ThirdPartyChoice;
    CategoryChoice = other.CategoryChoice;
}

bool ReportParametersDTX::operator==(const ReportParametersDTX& other) const
{
    return Database == other.Database && ThirdPartySelection == other.ThirdPartySelection &&
           Title == other.Title && ListCheckingAccounts == other.ListCheckingAccounts && Font == other.Font &&
           AccountList == other.AccountList && CategoryList == other.CategoryList &&
           CompositeAccountList == other.CompositeAccountList &&
           CompositeCategoryList == other.CompositeCategoryList && CompositeTierList == other.CompositeTierList &&
           ThirdPartyList == other.ThirdPartyList && GroupCaptions == other.GroupCaptions &&
           BudgetMode == other.BudgetMode && ShowCategories == other.ShowCategories &&
           ShowThirdParties == other.ShowThirdParties && AccountGroupName == other.AccountGroupName &&
           AccountSelection == other.AccountSelection && CategorySelection == other.CategorySelection &&
           AccountChoice == other.AccountChoice && ThirdPartyChoice == other.ThirdPartyChoice &&
           CategoryChoice == other.CategoryChoice;
}
