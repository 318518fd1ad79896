#pragma once
// In: the clicked row as the move-or-delete dialog presents it (texts and
// captions), where to place it, and the accounts a move may go to. Out: the
// account chosen by Move.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class wxSQLite3Database;

class MoveOrDeleteMovementDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(MoveOrDeleteMovementDTX);

public:
    wxSQLite3Database* Database = nullptr; // handed on to the account chooser
    wxString Amount;          // current account: unsigned cents; securities dividends: as listed
    wxString Account;         // the shown account; empty: no move offered
    wxString Instrument;      // translated; "Dividends" for a securities dividend
    wxString Party;
    wxString AccountType;     // stored type; "Stocks" selects the securities presentations
    bool Grouped = false;     // a composite's bank line: Ungroup instead of Move
    int PositionX = 0;
    int PositionY = 0;        // top of the clicked row
    wxString AmountLabel;
    wxString InstrumentLabel;
    bool SeparatorComma = false;
    wxString Date;
    wxString TargetAccount;   // out, after Move
    wxFont Font;
    wxString ShareName;
    wxString Category;
    wxString PartyLabel;
    int RowHeight = 0;
    wxArrayString* AccountList = nullptr; // not owned
    wxString Note;
    wxString Quantity;
};
