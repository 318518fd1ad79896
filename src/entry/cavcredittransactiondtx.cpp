#include "entry/cavcredittransactiondtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAVCreditTransactionDTX, wxObject);

CAVCreditTransactionDTX::CAVCreditTransactionDTX() = default;

CAVCreditTransactionDTX::CAVCreditTransactionDTX(const CAVCreditTransactionDTX& other) : wxObject()
{
    Copy(other);
}

CAVCreditTransactionDTX::~CAVCreditTransactionDTX() = default;

void CAVCreditTransactionDTX::Init()
{
}

void CAVCreditTransactionDTX::Copy(const CAVCreditTransactionDTX& other)
{
    if (&other == this)
        return;
    CreditKind = other.CreditKind;
    Font = other.Font;
}

CAVCreditTransactionDTX& CAVCreditTransactionDTX::operator=(const CAVCreditTransactionDTX& other)
{
    Copy(other);
    return *this;
}

bool CAVCreditTransactionDTX::operator==(const CAVCreditTransactionDTX& other) const
{
    return CreditKind == other.CreditKind && Font == other.Font;
}
