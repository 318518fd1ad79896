/*
 * Turns a click on the main list into facts for choosing an action, and keeps the list and the
 * frame's running figures in step once rows are gone or changed. Removing a row updates the
 * visible lines first, then the balances and mark counts, and last the kept rows, which a later
 * relisting fills the list from. The totals, the marker's place, the kept rows and their order
 * live in the frame, so each removal must adjust them together.
 */
#include "listactions/listrows.h"

#include "app/accounts.h"
#include "foundation/amounts.h"
#include "foundation/utf8.h"
#include "listactions/moves.h"
#include "view/columnsets.h"
#include "view/viewsteps.h"

#include <wx/intl.h>

#include <algorithm>

bool IsToDateLine(const TransactionList* list, long row)
{
    // Other summary lines have no transaction number either, so the translated caption tells this
    // one apart.
    return row >= 0 && row < list->RowCount() && list->RowOrdinal(row).empty() &&
           list->Cell(row, colDate) == _("Totals to-date");
}

bool AccountModifiable(Accounts& frame, const wxString& account)
{
    const std::vector<SavedRow> rows = ReadRows(frame.db, "main", "ComptesCourants", "Compte = ?", {account});
    // Only "N" locks an account; an empty flag leaves it modifiable.
    return rows.empty() ? frame.accountModifiable : rows.front().Text("Modifiable") != "N";
}

ClickFacts GatherClickFacts(Accounts& frame, long row, int x)
{
    TransactionList* list = frame.listCtrlMouvements;
    ClickFacts facts;
    facts.x = x;
    facts.recStart = frame.recColumnStart;
    facts.recEnd = frame.recColumnEnd;
    facts.categoryEnd = frame.categoryColumnEnd;
    facts.selected = list->GetSelectedItemCount();
    facts.modifiable = frame.accountModifiable;
    facts.securities = frame.stocksAccountShown;
    facts.onRow = row >= 0 && row < list->RowCount();
    // Off the rows, the remaining facts keep their defaults, and no cell or stored row is read.
    if (!facts.onRow)
        return facts;
    facts.toDateLine = IsToDateLine(list, row);
    const wxString ordinal = list->Cell(row, colOrdinal);
    facts.transaction = !ordinal.empty();
    if (facts.transaction && !facts.securities)
    {
        // A failed read does not stop the click: the row then passes for a plain one, and the
        // shown account's own modifiable flag stands.
        try
        {
            facts.composite = IsStoredCompositeLine(frame.db, ordinal);
            // A consolidated view lists several accounts: the row's own decides.
            SavedRow stored;
            if (frame.viewKind == Accounts::ViewKind::consolidated &&
                ReadRowByOrdinal(frame.db, "Mouvements", ordinal, &stored))
                facts.modifiable = AccountModifiable(frame, stored.Text("Compte"));
        }
        catch (const wxSQLite3Exception&)
        {
            facts.composite = false;
        }
    }
    return facts;
}

namespace
{

// The rows kept for re-sorting lose this one. Their place in the vector
// means nothing (the order says where each is shown), so the last one takes
// its place.
void ForgetKeptRow(Accounts& frame, const wxString& ordinal)
{
    // Example with four kept rows and order {2, 0, 3, 1}, forgetting index 1: row 3 is swapped
    // into place 1 and the tail dropped. In the order the entry 1 goes and the entry 3 becomes 1,
    // leaving {2, 0, 1}. Without that renumbering the order would point past the end of the
    // vector.
    Movements& kept = frame.listedMovements;
    const std::string number = Utf8Of(ordinal);
    std::size_t at = kept.size();
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].Is(Movement::ordinal, number))
        {
            at = i;
            break;
        }
    if (at == kept.size())
        return;
    const std::size_t last = kept.size() - 1;
    if (at != last)
        kept[at].Swap(kept[last]);
    kept.pop_back();
    std::vector<std::size_t>& order = frame.listedOrder;
    std::size_t out = 0;
    // Compacts in place: the write position never overtakes the one being read.
    for (std::size_t index : order)
        if (index != at)
            order[out++] = index == last ? at : index;
    order.resize(out);
}

} // namespace

bool RemoveListedTransaction(Accounts& frame, const SavedRow& stored, bool* valuation)
{
    TransactionList* list = frame.listCtrlMouvements;
    const wxString ordinal = stored.Text("Ordinal");
    const long row = list->FindOrdinal(ordinal);
    if (row < 0)
        return false;

    const wxString sense = stored.Text("DebitCredit") == "D" ? "D" : "C";
    const long cents = static_cast<long>(stored.Number("Montant"));
    // Signed as the balances count it: a debit stored as 1250 becomes -1250, so subtracting it
    // below raises the balances by 1250.
    const long signedCents = sense == "D" ? -cents : cents;
    const wxString instrument = stored.Text("Instrument");
    const wxString mark = stored.Text("Rapprochement");
    // The flag is only ever raised, so a caller removing several rows with one variable learns
    // whether any was a valuation; it must start out set.
    const bool isValuation = instrument == "Update value" || instrument == "Year-end value";
    *valuation = *valuation || isValuation;

    {
        TransactionList::Batch batch(list);
        list->RemoveRow(row);
        // With no to-date line the place is -1, which is never greater than row, so it stays -1.
        if (frame.totalsToDateOrdinal > row)
            --frame.totalsToDateOrdinal;
        --frame.listRowCount;
        // The sense must be set before the call below, which reads it to choose the debit or
        // credit column. The row is already out of the list by then, so the index passed is that
        // of the line that followed it.
        frame.deletedMouvement.debitCredit = sense;
        frame.LineRemovalPostProcessing(static_cast<int>(row), signedCents);
    }

    if (!isValuation)
    {
        frame.soldeProjected -= signedCents;
        // Compared as text, which follows the calendar only because both dates are written year
        // first.
        if (stored.Text("DateOperation") <= frame.todayIso)
            frame.soldeToDate -= signedCents;
        // Any mark counts towards the reconciled balance, "r" included.
        if (!mark.empty())
            frame.soldeReconciled -= signedCents;
        // A loan's projected balance is derived from the to-date one, replacing the subtraction
        // made above, so this has to come last.
        if (frame.viewKind == Accounts::ViewKind::loan)
            frame.soldeProjected = frame.authorizedLimit + frame.soldeToDate;
    }
    if (mark.empty())
        --frame.nbNonRapproches;
    else if (mark == "r")
        --frame.nbRapprochesNonValides;
    else
        --frame.nbMouvementsListed;
    ForgetKeptRow(frame, ordinal);
    return true;
}

bool RelistKeptRows(Accounts& frame)
{
    if (!frame.listedValid || frame.listedMovements.empty())
        return false;
    TransactionList* list = frame.listCtrlMouvements;
    const long top = list->GetTopItem();
    // The fill works from the opening balance, so all three balances go back to it first.
    frame.soldeToDate = frame.soldeProjected = frame.soldeReconciled = frame.listedOpening;
    wxString marker = frame.totalsToDateText;
    const FillRequest request = MainListRequest(frame, frame.listedOpening, frame.totalsToDateOrdinal != -1);
    const FillOutputs outputs = MainListOutputs(frame, &marker);
    frame.listRowCount =
        FillTransactionList(list, frame.listedMovements, request, outputs, &frame.listedOrder);
    // The marker goes in holding the caption and comes back holding a row number if the line was
    // placed. Still the caption, or not a number, means no such line, recorded as -1.
    long placed = -1;
    if (!request.showTotalsToDate || marker == frame.totalsToDateText || !marker.ToLong(&placed))
        placed = -1;
    frame.totalsToDateOrdinal = placed;
    if (frame.viewKind == Accounts::ViewKind::loan)
        frame.soldeProjected = frame.authorizedLimit + frame.soldeToDate;
    frame.SetSoldes(frame.compteType, frame.soldeToDate, frame.soldeProjected, frame.soldeReconciled);
    if (top >= 0 && top < list->RowCount())
    {
        // Showing the page's last row first and then its top row brings back the earlier scroll
        // position. With top 40 and 20 rows a page, row 59 is shown, then row 40.
        list->EnsureVisible(std::min(list->RowCount() - 1, top + list->GetCountPerPage() - 1));
        list->EnsureVisible(top);
    }
    return true;
}

void Accounts::LineRemovalPostProcessing(int row, long amount)
{
    TransactionList* list = listCtrlMouvements;
    TransactionList::Batch batch(list);
    const wxString totals = _("Totals");
    const wxString net = _("Net");
    long debits = 0;
    long credits = 0;
    long i = row;
    // The colour of the transaction line above the first one looked at.
    wxColour previous;
    // The walk below starts at the removed place, not at the top, so the blue alternation needs
    // the colour it continues from. With no transaction above, it stays unset and the first blue
    // line becomes dark.
    for (long above = row - 1; above >= 0; --above)
    {
        const TransactionRow& line = list->Rows().Row(static_cast<std::size_t>(above));
        if (!line.ordinal.empty())
        {
            previous = line.background;
            break;
        }
    }
    while (i < list->RowCount())
    {
        const TransactionRow& line = list->Rows().Row(static_cast<std::size_t>(i));
        const bool summary = line.ordinal.empty();
        const wxString caption = summary ? list->Cell(i, colDate) : wxString();
        if (summary && caption == totals)
        {
            if (i == 1)
            {
                list->RemoveRow(i);
                continue;
            }
            const wxString text = list->Cell(i, colOperation);
            const int colon = text.Find(':');
            // Keeps the text up to the number: in "abc: 12" the colon is at 3, the number starts
            // at 5, and the result is "abc: 11".
            const size_t start = colon == wxNOT_FOUND ? 1 : static_cast<size_t>(colon) + 2;
            long count = 0;
            text.Mid(start).ToLong(&count);
            list->SetCell(i, colOperation, text.Left(start) + wxString::Format("%ld", count - 1));
            // Both sides are read although one changes, because the Net line further down is
            // worked out from the latest Totals line above it.
            debits = EurosToLong(list->Cell(i, colDebit));
            credits = EurosToLong(list->Cell(i, colCredit));
            if (deletedMouvement.debitCredit == "C")
            {
                credits -= amount;
                list->SetCell(i, colCredit, MontantToEurosToString(credits, separatorComma));
            }
            else
            {
                // The amount is negative for a debit, so adding it lowers the total: 10000 with
                // -1250 gives 8750.
                debits += amount;
                list->SetCell(i, colDebit, MontantToEurosToString(debits, separatorComma));
            }
        }
        else if (summary && caption == net)
        {
            if (i == 1)
            {
                list->RemoveRow(i);
                continue;
            }
            const long balance = credits - debits;
            // A zero balance is shown on the debit side, in red.
            if (balance <= 0)
            {
                list->SetCell(i, colDebit, MontantToEurosToString(balance, separatorComma));
                list->SetCell(i, colCredit, wxString());
                list->SetRowForeground(i, wxColour(255, 0, 0));
            }
            else
            {
                list->SetCell(i, colCredit, MontantToEurosToString(balance, separatorComma));
                list->SetCell(i, colDebit, wxString());
                list->SetRowForeground(i, wxColour(0, 0, 255));
            }
        }
        else if (!summary)
        {
            // The stripes as a fresh fill paints them: past rows by their
            // place, future rows alternating after the line above.
            wxColour background = line.background;
            // Green depends on the index alone, even light and odd dark. Other backgrounds than
            // the greens and blues are left as they are.
            if (background == lightGreen || background == darkGreen)
                background = i % 2 == 0 ? lightGreen : darkGreen;
            else if (background == lightBlue || background == darkBlue)
                background = previous == darkBlue ? lightBlue : darkBlue;
            list->SetRowBackground(i, background);
            previous = background;
        }
        ++i;
    }
}
