// Sorting the list by a column caption, and the "Reorder" button.

#include "app/accounts.h"

#include "foundation/dberror.h"
#include "foundation/text.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>

namespace
{

// The ORDER BY body of a securities list sorted on a MouvementsTitres
// column, after the direction is flipped: ties by date then share.
wxString SecuritiesOrderBy(const wxString& column, wxString* direction)
{
    *direction = *direction == "ASC" ? "DESC" : "ASC";
    // These two columns sort against the stored direction. A first click on "Note" arrives with
    // DESC, stores ASC and yields " Note DESC, DateOperation ASC, Titre ASC"; for "Nombre" the
    // same click yields " Nombre ASC, DateOperation ASC, Titre ASC".
    const bool reversed = column == "Rapprochement" || column == "Note";
    const wxString word = !reversed ? *direction : *direction == "ASC" ? wxString("DESC") : wxString("ASC");
    if (column == "DateOperation")
        return " DateOperation " + word + ", Titre ASC";
    return " " + column + " " + word + ", DateOperation ASC, Titre ASC";
}

} // namespace

// Turns the clicked caption into a column name, then into an ORDER BY body, and redisplays the
// list with it.
void Accounts::OnLISTCTRLColClick(wxListEvent& event)
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    if (!listCtrlMouvements->GetColumn(event.GetColumn(), item))
        return;
    // The caption is looked up as shown, with case, and its position is used in listColumnsSql, so
    // the two arrays must keep the same order.
    const int at = listColumnsTranslated.Index(item.GetText(), true);
    if (at == wxNOT_FOUND)
        return;
    wxString column = listColumnsSql[static_cast<size_t>(at)];
    if (stocksAccountShown)
    {
        // The securities list's captions name columns of MouvementsTitres.
        static const char* const captions[][2] = {
            {"Transaction date", "DateOperation"}, {"Share name", "Titre"},     {"Quantity", "Nombre"},
            {"Quote", "Cours"},                   {"Operation", "Operation"},  {"Shares cost", "CoutTitres"},
            {"Fees", "Frais"},                    {"Category", "Categorie"},   {"Rec", "Rapprochement"},
            {"Dividends", "Dividends"},           {"Note", "Note"},
        };
        column.clear();
        // The loop does not stop at a hit: if two captions had the same translation, the later
        // pair would win.
        for (const auto& caption : captions)
            if (item.GetText() == wxGetTranslation(caption[0]))
                column = caption[1];
    }
    if (column.empty())
        return;
    wxString direction = sortDirection;
    // The direction is flipped while the body is built, so DESC here makes a securities column
    // start ascending. A second click on the same column flips the stored direction.
    if (column != sortColumn)
        direction = "DESC";
    const wxString body = stocksAccountShown ? SecuritiesOrderBy(column, &direction)
                                             : SortByColumn(compteType, column, &direction);
    // The sort members change only once there is a body, so a caption that cannot be sorted leaves
    // the current order in force.
    if (body.empty())
        return;
    sortColumn = column;
    sortDirection = direction;
    sortOrder = body;

    GuardDatabase(this, {db}, [&] {
        // sortOrder has to be set by now, since each branch reads it. The last one sorts the rows
        // in memory, and reads the database again just when ResortListedMovements declines; a
        // totals line already shown is asked for again.
        if (stocksAccountShown)
            SortAndDisplayTransactionsCT(sortOrder);
        else if (checkBoxPresentationReleve->GetValue() && checkBoxPresentationReleve->IsShown())
            SortAndDisplayTransactionsCC(viewKind == ViewKind::consolidated ? compte : OneQuoteToTwo(compte),
                                         compteType, soldeInitial, false, &sortOrder, releveStartDate, false,
                                         baseQuery);
        else if (!ResortListedMovements())
            RefreshDisplay(compte, cutoffDate, false, totalsToDateOrdinal != -1);
    });
    if (listCtrlMouvements->RowCount() > 0)
        listCtrlMouvements->EnsureVisible(0);
}

// Puts the list back in order: by date and share name for securities, otherwise by the current
// sortOrder.
void Accounts::OnBUTTONOrdonnerClick(wxCommandEvent&)
{
    GuardDatabase(this, {db}, [&] {
        if (!currentAccountShown)
        {
            sortOrder = " DateOperation ASC,Titre ASC";
            SortAndDisplayTransactionsCT(sortOrder);
            // This leaves the lambda alone; the lines after the test are for current accounts.
            return;
        }
        // Nothing entered since the list was read: the rows in memory are the
        // account's, in the same order.
        if (!enteredOrdinals.IsEmpty() || !ResortListedMovements())
            RefreshDisplay(compte, cutoffDate, checkBoxPresentationReleve->GetValue(), false);
        // With the date recorded as the sorted column, a click on its caption reverses the stored
        // direction instead of starting over.
        sortColumn = "DateOperation";
        buttonOrdonner->Enable(false);
    });
}
