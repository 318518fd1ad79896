#include "listactions/moveordeletemovementdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MoveOrDeleteMovementDTX, wxObject);

MoveOrDeleteMovementDTX::MoveOrDeleteMovementDTX() = default;

MoveOrDeleteMovementDTX::MoveOrDeleteMovementDTX(const MoveOrDeleteMovementDTX& other) : wxObject()
{
    Copy(other);
}

MoveOrDeleteMovementDTX& MoveOrDeleteMovementDTX::operator=(const MoveOrDeleteMovementDTX& other)
{
    Copy(other);
    return *this;
}

bool MoveOrDeleteMovementDTX::operator==(const MoveOrDeleteMovementDTX& other) const
{
    return Database == other.Database && Amount == other.Amount && Account == other.Account &&
           Instrument == other.Instrument && Party == other.Party && AccountType == other.AccountType &&
           Grouped == other.Grouped && PositionX == other.PositionX && PositionY == other.PositionY &&
           AmountLabel == other.AmountLabel && InstrumentLabel == other.InstrumentLabel &&
           SeparatorComma == other.SeparatorComma && Date == other.Date && TargetAccount == other.TargetAccount &&
           Font == other.Font && ShareName == other.ShareName && Category == other.Category &&
           PartyLabel == other.PartyLabel && RowHeight == other.RowHeight && AccountList == other.AccountList &&
           Note == other.Note && Quantity == other.Quantity;
}

void MoveOrDeleteMovementDTX::Copy(const MoveOrDeleteMovementDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    Amount = other.Amount;
    Account = other.Account;
    Instrument = other.Instrument;
    Party = other.Party;
    AccountType = other.AccountType;
    Grouped = other.Grouped;
    PositionX = other.PositionX;
    PositionY = other.PositionY;
    AmountLabel = other.AmountLabel;
    InstrumentLabel = other.InstrumentLabel;
    SeparatorComma = other.SeparatorComma;
    Date = other.Date;
    TargetAccount = other.TargetAccount;
    Font = other.Font;
    ShareName = other.ShareName;
    Category = other.Category;
    PartyLabel = other.PartyLabel;
    RowHeight = other.RowHeight;
    AccountList = other.AccountList;
    Note = other.Note;
    Quantity = other.Quantity;
}

void MoveOrDeleteMovementDTX::Init()
{
}
