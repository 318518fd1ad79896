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
    Database = other.Database;
    Font = other.Font;
    SeparatorComma = other.SeparatorComma;
    DateDisplayMode = other.DateDisplayMode;
    Colour1 = other.Colour1;
    Colour2 = other.Colour2;
    Colour3 = other.Colour3;
    Colour4 = other.Colour4;
    Compte = other.Compte;
    Title = other.Title;
    StartDate = other.StartDate;
    EndDate = other.EndDate;
    Rows = other.Rows;
    TableName = other.TableName;
    CategoryClause = other.CategoryClause;
    DebitCreditClause = other.DebitCreditClause;
    AccountSelection = other.AccountSelection;
    FutureTransactions = other.FutureTransactions;
    TimeClauseFlag = other.TimeClauseFlag;
    InstrumentList = other.InstrumentList;
    InstrumentSenseList = other.InstrumentSenseList;
    ThirdPartyList = other.ThirdPartyList;
    CategoryList = other.CategoryList;
    DbTermsEnglish = other.DbTermsEnglish;
    DbTermsLocal = other.DbTermsLocal;
    Titre = other.Titre;
    AccountList = other.AccountList;
    BaseFileList = other.BaseFileList;
    ShortTitle = other.ShortTitle;
}

DetailDesOperationsDTX& DetailDesOperationsDTX::operator=(const DetailDesOperationsDTX& other)
{
    Copy(other);
    return *this;
}

bool DetailDesOperationsDTX::operator==(const DetailDesOperationsDTX& other) const
{
    return Database == other.Database && Font == other.Font && SeparatorComma == other.SeparatorComma &&
           DateDisplayMode == other.DateDisplayMode && Colour1 == other.Colour1 && Colour2 == other.Colour2 &&
           Colour3 == other.Colour3 && Colour4 == other.Colour4 && Compte == other.Compte &&
           Title == other.Title && StartDate == other.StartDate && EndDate == other.EndDate &&
           Rows == other.Rows && TableName == other.TableName && CategoryClause == other.CategoryClause &&
           DebitCreditClause == other.DebitCreditClause && AccountSelection == other.AccountSelection &&
           FutureTransactions == other.FutureTransactions && TimeClauseFlag == other.TimeClauseFlag &&
           InstrumentList == other.InstrumentList && InstrumentSenseList == other.InstrumentSenseList &&
           ThirdPartyList == other.ThirdPartyList && CategoryList == other.CategoryList &&
           DbTermsEnglish == other.DbTermsEnglish && DbTermsLocal == other.DbTermsLocal && Titre == other.Titre &&
           AccountList == other.AccountList && BaseFileList == other.BaseFileList && ShortTitle == other.ShortTitle;
}
