#include "accounts/compositesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositesDTX, wxObject);

CompositesDTX::CompositesDTX() = default;

CompositesDTX::CompositesDTX(const CompositesDTX& other) : wxObject()
{
    Copy(other);
}

CompositesDTX::~CompositesDTX() = default;

void CompositesDTX::Init() {}

void CompositesDTX::Copy(const CompositesDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    MembersCaption = other.MembersCaption;
    GroupList = other.GroupList;
    GroupKind = other.GroupKind;
    GroupCaptions = other.GroupCaptions;
    AllAccountList = other.AllAccountList;
    NameCaption = other.NameCaption;
    ConsolidatedAccount = other.ConsolidatedAccount;
    CurrencyList = other.CurrencyList;
    Font = other.Font;
    GroupsCaption = other.GroupsCaption;
    MemberList = other.MemberList;
    AccountTypeList = other.AccountTypeList;
    AccountGroupList = other.AccountGroupList;
}

CompositesDTX& CompositesDTX::operator=(const CompositesDTX& other)
{
    Copy(other);
    return *this;
}

bool CompositesDTX::operator==(const CompositesDTX& other) const
{
    return Database == other.Database && MembersCaption == other.MembersCaption && GroupList == other.GroupList &&
           GroupKind == other.GroupKind && GroupCaptions == other.GroupCaptions &&
           AllAccountList == other.AllAccountList && NameCaption == other.NameCaption &&
           ConsolidatedAccount == other.ConsolidatedAccount && CurrencyList == other.CurrencyList &&
           Font == other.Font && GroupsCaption == other.GroupsCaption && MemberList == other.MemberList &&
           AccountTypeList == other.AccountTypeList && AccountGroupList == other.AccountGroupList;
}
