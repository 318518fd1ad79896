#include "accounts/updateloanlimitdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(UpdateLoanLimitDTX, wxObject);

UpdateLoanLimitDTX::UpdateLoanLimitDTX() = default;

UpdateLoanLimitDTX::UpdateLoanLimitDTX(const UpdateLoanLimitDTX& other) : wxObject()
{
    Copy(other);
}

UpdateLoanLimitDTX::~UpdateLoanLimitDTX() = default;

void UpdateLoanLimitDTX::Init() {}

void UpdateLoanLimitDTX::Copy(const UpdateLoanLimitDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    LimitText = other.LimitText;
    Account = other.Account;
}

UpdateLoanLimitDTX& UpdateLoanLimitDTX::operator=(const UpdateLoanLimitDTX& other)
{
    Copy(other);
    return *this;
}

bool UpdateLoanLimitDTX::operator==(const UpdateLoanLimitDTX& other) const
{
    return Database == other.Database && LimitText == other.LimitText && Account == other.Account;
}
