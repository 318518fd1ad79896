// The pending mode of the transaction-details window and its right-click
// actions.

#include "reports/detaildesoperations.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "pending/modifyamount.h"
#include "pending/modifyordeletefuturetransactions.h"
#include "pending/pendingactions.h"
#include "view/transactionlist.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

enum PendingColumn
{
    dateColumn = 0,
    accountColumn,
    instrumentColumn,
    thirdPartyColumn,
};

TransactionRows PreparePendingRows(wxSQLite3ResultSet& rows, bool separatorComma, int dateDisplayMode,
                                   const wxColour& first, const wxColour& second)
{
    TransactionRows prepared;
    while (rows.NextRow())
    {
        const long amount = static_cast<long>(rows.GetInt64("Montant").GetValue());
        const wxString text = MontantToEurosToString(amount < 0 ? -amount : amount, separatorComma);
        const bool credit = rows.GetAsString("DebitCredit") == "C";
        TransactionRow row({ConvertFromYMD(rows.GetAsString("DateOperation"), dateDisplayMode),
                            rows.GetAsString("Compte"), wxGetTranslation(rows.GetAsString("Instrument")),
                            rows.GetAsString("Tier"), credit ? wxString() : text, credit ? text : wxString(),
                            rows.GetAsString("Categorie"), rows.GetAsString("Note")},
                           rows.GetAsString("Ordinal"));
        row.background = prepared.Count() % 2 == 0 ? first : second;
        prepared.Append(std::move(row));
    }
    return prepared;
}

// "$" of a count: "s" from 2 on.
wxString Plural(wxString text, long count)
{
    text.Replace("*", wxString::Format("%ld", count));
    text.Replace("$", count > 1 ? "s" : "");
    return text;
}

} // namespace

bool DetailDesOperations::PendingMode() const
{
    return dtx.Compte == _("Pending transactions");
}

void DetailDesOperations::SetUpPendingMode()
{
    staticHeading->SetLabel(dtx.Title);
    listDetail->DeleteAllColumns();
    const wxString captions[] = {_("Date"),  _("Account"), _("Instrument"), _("Third party"),
                                 _("Debit"), _("Credit"),  _("Category"),   _("Note")};
    for (const wxString& caption : captions)
        listDetail->AppendColumn(caption);
    if (dtx.Font.IsOk())
    {
        staticHeading->SetFont(dtx.Font);
        listDetail->SetFont(dtx.Font);
    }
    listDetail->Bind(wxEVT_LIST_COL_CLICK, &DetailDesOperations::OnPendingColumnClick, this);
    listDetail->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &DetailDesOperations::OnPendingRightClick, this);
    if (!FillPendingList())
    {
        CallAfter([this] {
            wxMessageBox(_("No data for this query"), _("Message"), wxOK | wxCENTRE, this);
            EndModal(5101);
        });
        return;
    }
    for (int column = 0; column < listDetail->GetColumnCount(); ++column)
        listDetail->FitColumn(column);
    staticHeading->Wrap(std::max(listDetail->GetSize().x, 600));
    GetSizer()->Fit(this);
}

bool DetailDesOperations::FillPendingList()
{
    bool any = false;
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = dtx.Database->ExecuteQuery(
            pendingByThirdParty
                ? "SELECT * FROM MouvementsEnAttente WHERE Nature != 'Detail' ORDER BY Tier, DateOperation ASC"
                : "SELECT * FROM MouvementsEnAttente WHERE Nature != 'Detail' ORDER BY DateOperation, Tier ASC");
        TransactionRows prepared =
            PreparePendingRows(rows, dtx.SeparatorComma, dtx.DateDisplayMode, dtx.Colour1, dtx.Colour2);
        any = !prepared.Empty();
        listDetail->SetRows(std::move(prepared));
    });
    return any;
}

void DetailDesOperations::OnPendingColumnClick(wxListEvent& event)
{
    if (event.GetColumn() != dateColumn && event.GetColumn() != thirdPartyColumn)
        return;
    pendingByThirdParty = event.GetColumn() == thirdPartyColumn;
    FillPendingList();
}

void DetailDesOperations::OnPendingRightClick(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (index < 0 || index >= listDetail->RowCount())
        return;
    PendingRow row;
    if (!GuardDatabase(this, {}, [&] { row = ReadPendingRow(dtx.Database, listDetail->RowOrdinal(index)); }) ||
        !row.found)
        return;

    ModifyOrDeleteFutureTransactions question(this);
    question.dtx.Font = dtx.Font;
    question.dtx.Instrument = listDetail->Cell(index, instrumentColumn);
    question.dtx.Amount = MontantToEurosToString(row.montant, dtx.SeparatorComma);
    question.dtx.ThirdParty = row.tier;
    const int answer = question.ShowModal();
    if (answer == 5101)
        return;
    const bool thisOnly = question.dtx.ThisOnly;

    wxString report;
    const bool group = IsGroupRow(row);
    bool done = false;
    if (answer == 5038)
    {
        done = GuardDatabase(this, {dtx.Database}, [&] {
            if (group)
            {
                DeletePendingGroup(dtx.Database, row.note);
                report = _("Group '*' was deleted");
                report.Replace("*", row.note);
                return;
            }
            const PendingChange change = DeletePendingSeries(dtx.Database, row, thisOnly);
            if (change.rows < 1)
                return;
            report = Plural(_("* transaction$ deleted\n"), change.rows);
            if (change.counterparts > 0)
            {
                wxString other = _("including the corresponding transaction$ in account '*'.");
                other.Replace("$", change.counterparts > 1 ? "s" : "");
                other.Replace("*", row.tier);
                report += other;
            }
        });
        if (done && report.empty())
        {
            wxMessageBox(_("Technical problem. Abandon"), _("Message"), wxOK | wxCENTRE, this);
            return;
        }
    }
    else if (group)
    {
        wxMessageBox(_("A composite group is changed through its elements, not here"), _("Message"),
                     wxOK | wxCENTRE, this);
        return;
    }
    else
    {
        ModifyAmount amount(this);
        amount.dtx.Amount = question.dtx.Amount;
        amount.dtx.SeparatorComma = dtx.SeparatorComma;
        amount.dtx.Font = dtx.Font;
        if (amount.ShowModal() != 5100)
            return;
        const wxString cents = MontantToCentimesToString(amount.dtx.Amount, dtx.SeparatorComma);
        done = GuardDatabase(this, {dtx.Database}, [&] {
            const PendingChange change = ModifyPendingAmount(dtx.Database, row, thisOnly, cents);
            report = Plural(_("* transaction$ modified"), change.rows);
        });
    }
    FillPendingList();
    if (done && !report.empty())
        wxMessageBox(report, _("Message"), wxOK | wxCENTRE, this);
}
