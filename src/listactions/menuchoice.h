#pragma once
// What a right click on the main list means, from where it fell and on
// which row: decided apart from the window so that every case is a line of
// a table.

#include <wx/string.h>

#include <vector>

enum class ClickAction
{
    nothing,
    compositeDisplay,  // the elements of a composite amount, read-only
    toggleMark,        // tick or untick the row at once
    toDateMenu,        // "Delete" for the "Totals to-date" line
    rowMenu,           // "Modify/Repeat", "Move/Delete"
    compositeMenu,     // "Modify", "Delete/Ungroup"
    selectionMenu,     // "Place 'r'" (statement presentation), "Totalize"
    notModifiable,     // no row selected in an account that may not change
    reconcileNoRow,    // no row selected, click in the Rec column
    securitiesCheck,   // no row selected: is the row a securities cash row?
};

struct ClickFacts
{
    int x = 0;                // the click, in list pixels
    int recStart = 0;         // the "Rec" column's pixel span
    int recEnd = 0;
    int categoryEnd = 0;      // the "Category" column's right edge
    int selected = 0;         // rows selected
    bool onRow = false;       // the click fell on a row of the list
    bool toDateLine = false;  // that row is the "Totals to-date" line
    bool transaction = false; // that row shows a transaction (it has a number)
    bool composite = false;   // its stored row is a composite's bank line
    bool modifiable = true;   // the account may be changed
    bool securities = false;  // a securities account is shown
};

ClickAction ChooseClickAction(const ClickFacts& facts);

struct PopupItem
{
    int id;
    wxString label; // translated
};

// The items of the menu an action shows (none for actions without a menu).
std::vector<PopupItem> PopupItems(ClickAction action, bool statementPresentation);

// Cents as the total message writes them: "-7,50", "-0,50", "0,00".
wxString TotalText(long long cents);

// The message of "Totalize".
wxString TotalMessage(long long debits, long long credits);
