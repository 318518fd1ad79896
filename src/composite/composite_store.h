#pragma once
// The stored form of a composite amount: one bank line (Nature 'Global') and
// its elements (Nature 'Detail' or 'Multi'), all under the same Note, the
// group's reference. The dialogs hold the elements in grids of eleven text
// columns; these functions read and write the rows behind them.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

class wxGrid;

namespace composite
{

// Columns of every element grid.
enum ElementColumn
{
    ColDate = 0,    // "DD-MM-YYYY"
    ColTier,
    ColInstrument,  // as shown (translated)
    ColAmount,      // "12,50": always a comma
    ColCategory,
    ColNote,        // the element's own note
    ColEditedNote,  // the note as edited, in the opener's grid
    ColNature,      // "Detail", "Multi" or "Split"
    ColCard,        // member card number without its year
    ColLedger,      // general-ledger number, empty for none
    ColOrdinal,     // the stored row's number, empty for an element not stored yet
    ElementColumns
};

// One element as the grids show it.
struct Element
{
    wxString date, tier, instrument, amount, category, note, editedNote, nature, card, ledger, ordinal;
};

Element ElementOfRow(const wxGrid* grid, int row);
void PutElement(wxGrid* grid, int row, const Element& element);
// Appends a row and fills it.
void AppendElement(wxGrid* grid, const Element& element);

// The elements of the group, in the order they were recorded, with their
// third party's card number, in one query over both tables (a group may
// have rows booked and rows pending).
std::vector<Element> ReadElements(wxSQLite3Database& db, const wxString& reference);

// Whether a row of the year file (either table) or of next year's file has
// that note: a new composite's reference must be free in all of them.
bool ReferenceInUse(wxSQLite3Database& db, const wxString& reference);

// The bank line's category from its elements' categories (translated):
// one category gives its grouped form, different ones the grouped debits or
// credits.
wxString CompositeCategory(const wxArrayString& categories, bool credit);

// Cents of an element amount as the grids show it ("12,50" or "12.50").
long ElementCents(const wxString& amount);
// The grid form of cents: "12,50" (a comma whatever the preference).
wxString ElementAmount(long cents);

} // namespace composite
