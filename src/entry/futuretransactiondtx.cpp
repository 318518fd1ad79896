#include "entry/futuretransactiondtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(FutureTransactionDTX, wxObject);

FutureTransactionDTX::FutureTransactionDTX() = default;

FutureTransactionDTX::FutureTransactionDTX(const FutureTransactionDTX& other) : wxObject()
{
    Copy(other);
}

FutureTransactionDTX::~FutureTransactionDTX() = default;

void FutureTransactionDTX::Init()
{
}

void FutureTransactionDTX::Copy(const FutureTransactionDTX& other)
{
    if (&other == this)
        return;
    DisplayWarning = other.DisplayWarning;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    PositionX = other.PositionX;
    PositionY = other.PositionY;
}

FutureTransactionDTX& FutureTransactionDTX::operator=(const FutureTransactionDTX& other)
{
    Copy(other);
    return *this;
}

bool FutureTransactionDTX::operator==(const FutureTransactionDTX& other) const
{
    return DisplayWarning == other.DisplayWarning && Font == other.Font && GlobalDatabase == other.GlobalDatabase &&
           PositionX == other.PositionX && PositionY == other.PositionY;
}
