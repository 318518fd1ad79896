/*
 * Carries composite elements between stored rows, Element values and grid rows. ReadElements gives
 * them in the form shown on screen, PutElement and AppendElement lay them in a grid, and
 * ElementOfRow takes them out again. An Element therefore holds display texts throughout, and code
 * that writes one to the base has to convert date, instrument, amount, card and ledger first.
 */
#include "composite/composite_store.h"

#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/yearline.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"

#include <wx/grid.h>
#include <wx/intl.h>

namespace composite
{

// The mirror of PutElement: a column added to one must be added to the other, or its text is lost
// when elements pass from grid to grid.
Element ElementOfRow(const wxGrid* grid, int row)
{
    Element e;
    e.date = grid->GetCellValue(row, ColDate);
    e.tier = grid->GetCellValue(row, ColTier);
    e.instrument = grid->GetCellValue(row, ColInstrument);
    e.amount = grid->GetCellValue(row, ColAmount);
    e.category = grid->GetCellValue(row, ColCategory);
    e.note = grid->GetCellValue(row, ColNote);
    e.editedNote = grid->GetCellValue(row, ColEditedNote);
    e.nature = grid->GetCellValue(row, ColNature);
    e.card = grid->GetCellValue(row, ColCard);
    e.ledger = grid->GetCellValue(row, ColLedger);
    e.ordinal = grid->GetCellValue(row, ColOrdinal);
    return e;
}

void PutElement(wxGrid* grid, int row, const Element& e)
{
    grid->SetCellValue(row, ColDate, e.date);
    grid->SetCellValue(row, ColTier, e.tier);
    grid->SetCellValue(row, ColInstrument, e.instrument);
    grid->SetCellValue(row, ColAmount, e.amount);
    grid->SetCellValue(row, ColCategory, e.category);
    grid->SetCellValue(row, ColNote, e.note);
    grid->SetCellValue(row, ColEditedNote, e.editedNote);
    grid->SetCellValue(row, ColNature, e.nature);
    grid->SetCellValue(row, ColCard, e.card);
    grid->SetCellValue(row, ColLedger, e.ledger);
    grid->SetCellValue(row, ColOrdinal, e.ordinal);
}

void AppendElement(wxGrid* grid, const Element& element)
{
    grid->AppendRows(1);
    PutElement(grid, grid->GetNumberRows() - 1, element);
}

std::vector<Element> ReadElements(wxSQLite3Database& db, const wxString& reference)
{
    // Both tables: the horizon or an older version may have parted a group.
    const wxString columns = "m.DateOperation, rtrim(m.Tier) AS Tier, m.Instrument, m.Montant, m.Categorie, "
                             "m.NoteDetail, m.Nature, m.NumGrandLivre, m.Ordinal";
    // ?1 stands in both halves of the union, so one Bind serves both tables.
    const wxString where = " m WHERE m.Note = ?1 AND m.Nature IN " + wxString(nature::kElementsSql);
    // The trimmed Tier lets the join match despite trailing blanks. LEFT JOIN keeps an element
    // whose third party is not in Tiers; its card number is then empty.
    wxSQLite3Statement statement =
        db.PrepareStatement("SELECT e.*, t.NCarte FROM (SELECT " + columns + " FROM Mouvements" + where +
                            " UNION ALL SELECT " + columns + " FROM MouvementsEnAttente" + where +
                            ") e LEFT JOIN Tiers t ON t.Tier = e.Tier ORDER BY e.Ordinal");
    statement.Bind(1, reference);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<Element> elements;
    while (rows.NextRow())
    {
        Element e;
        e.date = ConvertFromYMD(rows.GetAsString(0), 1);
        e.tier = rows.GetAsString(1);
        // Shown in the user's language; the recording code turns it back into the stored term.
        e.instrument = wxGetTranslation(rows.GetAsString(2));
        e.amount = MontantToEurosToString(rows.GetAsString(3), true);
        e.category = rows.GetAsString(4);
        e.note = rows.GetAsString(5);
        e.nature = rows.GetAsString(6);
        e.ledger = rows.GetAsString(7);
        // Undoes the "0" that is stored for no ledger number.
        if (e.ledger == "0")
            e.ledger.clear();
        e.ordinal = rows.GetAsString(8);
        // "2024-007" shows as "007"
        e.card = rows.GetAsString(9).Mid(5);
        elements.push_back(e);
    }
    return elements;
}

bool ReferenceInUse(wxSQLite3Database& db, const wxString& reference)
{
    return yearline::ReferenceInUse(db, reference);
}

// Compares every category with the first, and one difference is enough for the general wording.
// The list should not be empty, as the name is built from its first entry; CompositeAmount calls
// this only when its grid has rows.
wxString CompositeCategory(const wxArrayString& categories, bool credit)
{
    const wxString first = categories.empty() ? wxString() : categories[0];
    for (const wxString& category : categories)
        if (category != first)
            return credit ? _("Grouped credits") : _("Grouped debits");
    // A short prefix ("6 Frais", "60 Achats") stays in front of the word.
    int prefix = first.Find(' ');
    // In "60 Achats" the blank is at 2, so "60" counts as a prefix. In "Bank fee" it is at 4, so
    // there is none.
    if (prefix == wxNOT_FOUND || prefix > 2)
        prefix = 0;
    // "Bank fee" becomes "Grouped Bank fees".
    if (prefix == 0)
        return wxString::Format("%s %ss", _("Grouped"), first);
    return wxString::Format("%s %s %ss", first.Left(prefix), _("Grouped"), first.Mid(prefix));
}

// "12,50" gives 1250; sums are made on these whole cents and not on the texts.
long ElementCents(const wxString& amount)
{
    return EurosToLong(amount);
}

wxString ElementAmount(long cents)
{
    return MontantToEurosToString(wxString::Format("%ld", cents), true);
}

} // namespace composite
