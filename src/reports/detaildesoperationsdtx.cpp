#include "reports/detaildesoperationsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(DetailDesOperationsDTX, wxObject);

DetailDesOperationsDTX::DetailDesOperationsDTX() = default;

DetailDesOperationsDTX::DetailDesOperationsDTX(const DetailDesOperationsDTX& other) : wxObject()
{
    Copy(other);
}

DetailDesOperationsDTX::~DetailDesOperationsDTX() = default;

void DetailDesOperationsDTX::Init() {}

void DetailDesOperationsDTX::Copy(const DetailDesOperationsDTX& other)
{
    if (&other == this)
        return;
    TitleSubject = other.TitleSubject;
    DbTermsLocal = other.DbTermsLocal;
    SeparatorComma = other.SeparatorComma;
    StartDate = other.StartDate;
    ColourDarkGreen = other.ColourDarkGreen;
    FutureTransactions = other.FutureTransactions;
    EndDate = other.EndDate;
    CategoryClause = other.CategoryClause;
    Title = other.Title;
    Titre = other.Titre;
    TimeClause = other.TimeClause;
    DateDisplayMode = other.DateDisplayMode;
    DbTermsEnglish = other.DbTermsEnglish;
    Font = other.Font;
    ThirdPartyList = other.ThirdPartyList;
    ThirdParty = other.ThirdParty;
    InstrumentList = other.InstrumentList;
    ColourLightBlue = other.ColourLightBlue;
    ColourLightGreen = other.ColourLightGreen;
    CategoryList = other.CategoryList;
    InstrumentSenseList = other.InstrumentSenseList;
    YearFiles = other.YearFiles;
    Database = other.Database;
    ShareDetail = other.ShareDetail;
    CardResultSet = other.CardResultSet;
    IncludePending = other.IncludePending;
    AccountQuery = other.AccountQuery;
    YearText = other.YearText;
    ListKind = other.ListKind;
    PeriodLabel = other.PeriodLabel;
    ColourDarkBlue = other.ColourDarkBlue;
    OpeningBalance = other.OpeningBalance;
    CategoryLabel = other.CategoryLabel;
    TableName = other.TableName;
    AccountList = other.AccountList;
    ListQuery = other.ListQuery;
    QueryValues = other.QueryValues;
    GlobalDatabase = other.GlobalDatabase;
}

DetailDesOperationsDTX& DetailDesOperationsDTX::operator=(const DetailDesOperationsDTX& other)
{
    Copy(other);
    return *this;
}

bool DetailDesOperationsDTX::operator==(const DetailDesOperationsDTX& other) const
{
    return TitleSubject == other.TitleSubject &&
           DbTermsLocal == other.DbTermsLocal &&
           SeparatorComma == other.SeparatorComma &&
           StartDate == other.StartDate &&
           ColourDarkGreen == other.ColourDarkGreen &&
           FutureTransactions == other.FutureTransactions &&
           EndDate == other.EndDate &&
           CategoryClause == other.CategoryClause &&
           Title == other.Title &&
           Titre == other.Titre &&
           TimeClause == other.TimeClause &&
           DateDisplayMode == other.DateDisplayMode &&
           DbTermsEnglish == other.DbTermsEnglish &&
           Font == other.Font &&
           ThirdPartyList == other.ThirdPartyList &&
           ThirdParty == other.ThirdParty &&
           InstrumentList == other.InstrumentList &&
           ColourLightBlue == other.ColourLightBlue &&
           ColourLightGreen == other.ColourLightGreen &&
           CategoryList == other.CategoryList &&
           InstrumentSenseList == other.InstrumentSenseList &&
           YearFiles == other.YearFiles &&
           Database == other.Database &&
           ShareDetail == other.ShareDetail &&
           CardResultSet == other.CardResultSet &&
           IncludePending == other.IncludePending &&
           AccountQuery == other.AccountQuery &&
           YearText == other.YearText &&
           ListKind == other.ListKind &&
           PeriodLabel == other.PeriodLabel &&
           ColourDarkBlue == other.ColourDarkBlue &&
           OpeningBalance == other.OpeningBalance &&
           CategoryLabel == other.CategoryLabel &&
           TableName == other.TableName &&
           AccountList == other.AccountList &&
           ListQuery == other.ListQuery &&
           QueryValues == other.QueryValues &&
           GlobalDatabase == other.GlobalDatabase;
}
