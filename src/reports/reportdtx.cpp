#include "reports/reportdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportDTX, wxObject);

void ReportDTX::Copy(const ReportDTX& other)
{
    AccountList = other.AccountList;
    Font = other.Font;
    ByCategory = other.ByCategory;
    RowHeight = other.RowHeight;
    RowLabelWidth = other.RowLabelWidth;
    AccountSelection = other.AccountSelection;
    ByThirdParty = other.ByThirdParty;
    CategorySelection = other.CategorySelection;
    SeparatorComma = other.SeparatorComma;
    ThirdPartySelection = other.ThirdPartySelection;
    DbTermsLocal = other.DbTermsLocal;
    ExerciseEndYear = other.ExerciseEndYear;
    ExerciseStartYear = other.ExerciseStartYear;
    Title = other.Title;
    Database = other.Database;
    LabelIndent = other.LabelIndent;
    ColumnWidth = other.ColumnWidth;
    DarkBlue = other.DarkBlue;
    DarkGreen = other.DarkGreen;
    DateDisplayMode = other.DateDisplayMode;
    DbTermsEnglish = other.DbTermsEnglish;
    LightBlue = other.LightBlue;
    LightGreen = other.LightGreen;
    ExerciseEndMonth = other.ExerciseEndMonth;
    ExerciseStartMonth = other.ExerciseStartMonth;
    BudgetReport = other.BudgetReport;
    AccountChoice = other.AccountChoice;
    ThirdPartyChoice = other.ThirdPartyChoice;
    CategoryChoice = other.CategoryChoice;
}

bool ReportDTX::operator==(const ReportDTX& other) const
{
    return AccountList == other.AccountList && Font == other.Font && ByCategory == other.ByCategory &&
           RowHeight == other.RowHeight && RowLabelWidth == other.RowLabelWidth &&
           AccountSelection == other.AccountSelection && ByThirdParty == other.ByThirdParty &&
           CategorySelection == other.CategorySelection && SeparatorComma == other.SeparatorComma &&
           ThirdPartySelection == other.ThirdPartySelection && DbTermsLocal == other.DbTermsLocal &&
           ExerciseEndYear == other.ExerciseEndYear && ExerciseStartYear == other.ExerciseStartYear &&
           Title == other.Title && Database == other.Database && LabelIndent == other.LabelIndent &&
           ColumnWidth == other.ColumnWidth && DarkBlue == other.DarkBlue && DarkGreen == other.DarkGreen &&
           DateDisplayMode == other.DateDisplayMode && DbTermsEnglish == other.DbTermsEnglish &&
           LightBlue == other.LightBlue && LightGreen == other.LightGreen &&
           ExerciseEndMonth == other.ExerciseEndMonth && ExerciseStartMonth == other.ExerciseStartMonth &&
           BudgetReport == other.BudgetReport && AccountChoice == other.AccountChoice &&
           ThirdPartyChoice == other.ThirdPartyChoice && CategoryChoice == other.CategoryChoice;
}
