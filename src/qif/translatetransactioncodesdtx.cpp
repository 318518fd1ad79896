#include "qif/translatetransactioncodesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(TranslateTransactionCodesDTX, wxObject);

TranslateTransactionCodesDTX::TranslateTransactionCodesDTX() = default;

TranslateTransactionCodesDTX::TranslateTransactionCodesDTX(const TranslateTransactionCodesDTX& other) : wxObject()
{
    Copy(other);
}

TranslateTransactionCodesDTX::~TranslateTransactionCodesDTX() = default;

void TranslateTransactionCodesDTX::Init() {}

void TranslateTransactionCodesDTX::Copy(const TranslateTransactionCodesDTX& other)
{
    if (&other == this)
        return;
    Font = other.Font;
    QuickenCode = other.QuickenCode;
    TranslatedCode = other.TranslatedCode;
    InstrumentList = other.InstrumentList;
    Caption = other.Caption;
}

TranslateTransactionCodesDTX& TranslateTransactionCodesDTX::operator=(const TranslateTransactionCodesDTX& other)
{
    Copy(other);
    return *this;
}

bool TranslateTransactionCodesDTX::operator==(const TranslateTransactionCodesDTX& other) const
{
    return Font == other.Font && QuickenCode == other.QuickenCode && TranslatedCode == other.TranslatedCode &&
           InstrumentList == other.InstrumentList && Caption == other.Caption;
}
