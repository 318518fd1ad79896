#include "accounts/gestioncomptesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionComptesDTX, wxObject);

GestionComptesDTX::GestionComptesDTX() = default;

GestionComptesDTX::GestionComptesDTX(const GestionComptesDTX& other) : wxObject()
{
    Copy(other);
}

GestionComptesDTX::~GestionComptesDTX() = default;

void GestionComptesDTX::Init() {}

void GestionComptesDTX::Copy(const GestionComptesDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    AllAccountList = other.AllAccountList;
    DbTermsLocal = other.DbTermsLocal;
    AccountTypeList = other.AccountTypeList;
    SecondFont = other.SecondFont;
    GroupCaptions = other.GroupCaptions;
    CurrentAccountList = other.CurrentAccountList;
    ConsolidatedAccountList = other.ConsolidatedAccountList;
    StockAccountList = other.StockAccountList;
    CurrencyList = other.CurrencyList;
    DeletedAccount = other.DeletedAccount;
    DbTermsEnglish = other.DbTermsEnglish;
    AccountGroupList = other.AccountGroupList;
}

GestionComptesDTX& GestionComptesDTX::operator=(const GestionComptesDTX& other)
{
    Copy(other);
    return *this;
}

bool GestionComptesDTX::operator==(const GestionComptesDTX& other) const
{
    return Database == other.Database && Font == other.Font && GlobalDatabase == other.GlobalDatabase &&
           AllAccountList == other.AllAccountList && DbTermsLocal == other.DbTermsLocal &&
           AccountTypeList == other.AccountTypeList && SecondFont == other.SecondFont &&
           GroupCaptions == other.GroupCaptions && CurrentAccountList == other.CurrentAccountList &&
           ConsolidatedAccountList == other.ConsolidatedAccountList && StockAccountList == other.StockAccountList &&
           CurrencyList == other.CurrencyList && DeletedAccount == other.DeletedAccount &&
           DbTermsEnglish == other.DbTermsEnglish && AccountGroupList == other.AccountGroupList;
}
