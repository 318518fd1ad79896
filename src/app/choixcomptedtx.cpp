#include "app/choixcomptedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixCompteDTX, wxObject);

ChoixCompteDTX::ChoixCompteDTX() = default;

ChoixCompteDTX::ChoixCompteDTX(const ChoixCompteDTX& other) : wxObject()
{
    Copy(other);
}

ChoixCompteDTX& ChoixCompteDTX::operator=(const ChoixCompteDTX& other)
{
    Copy(other);
    return *this;
}

bool ChoixCompteDTX::operator==(const ChoixCompteDTX& other) const
{
    return Database == other.Database && TitleSubject == other.TitleSubject
           && SecondFont == other.SecondFont && SelectedAccount == other.SelectedAccount
           && ExcludedAccount == other.ExcludedAccount && Font == other.Font
           && AccountList == other.AccountList && Title == other.Title;
}

void ChoixCompteDTX::Copy(const ChoixCompteDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    TitleSubject = other.TitleSubject;
    SecondFont = other.SecondFont;
    SelectedAccount = other.SelectedAccount;
    ExcludedAccount = other.ExcludedAccount;
    Font = other.Font;
    AccountList = other.AccountList;
    Title = other.Title;
}

void ChoixCompteDTX::Init()
{
}
