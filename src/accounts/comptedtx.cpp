#include "accounts/comptedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompteDTX, wxObject);

CompteDTX::CompteDTX() = default;

CompteDTX::CompteDTX(const CompteDTX& other) : wxObject()
{
    Copy(other);
}

CompteDTX::~CompteDTX() = default;

void CompteDTX::Init() {}

void CompteDTX::Copy(const CompteDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    GlobalDatabase = other.GlobalDatabase;
    ModifyMode = other.ModifyMode;
    Compte = other.Compte;
    Type = other.Type;
    AllAccountList = other.AllAccountList;
    AccountTypeList = other.AccountTypeList;
    CurrentAccountList = other.CurrentAccountList;
    StockAccountList = other.StockAccountList;
    ConsolidatedAccountList = other.ConsolidatedAccountList;
    AccountGroupList = other.AccountGroupList;
    GroupCaptions = other.GroupCaptions;
    DbTermsEnglish = other.DbTermsEnglish;
    DbTermsLocal = other.DbTermsLocal;
    SeparatorComma = other.SeparatorComma;
    Font = other.Font;
    SecondFont = other.SecondFont;
    Active = other.Active;
}

CompteDTX& CompteDTX::operator=(const CompteDTX& other)
{
    Copy(other);
    return *this;
}

bool CompteDTX::operator==(const CompteDTX& other) const
{
    return Database == other.Database && GlobalDatabase == other.GlobalDatabase &&
           ModifyMode == other.ModifyMode && Compte == other.Compte && Type == other.Type &&
           AllAccountList == other.AllAccountList && AccountTypeList == other.AccountTypeList &&
           CurrentAccountList == other.CurrentAccountList && StockAccountList == other.StockAccountList &&
           ConsolidatedAccountList == other.ConsolidatedAccountList &&
           AccountGroupList == other.AccountGroupList && GroupCaptions == other.GroupCaptions &&
           DbTermsEnglish == other.DbTermsEnglish && DbTermsLocal == other.DbTermsLocal &&
           SeparatorComma == other.SeparatorComma && Font == other.Font && SecondFont == other.SecondFont &&
           Active == other.Active;
}
