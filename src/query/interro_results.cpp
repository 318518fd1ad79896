// The query window's query and results: OK runs the query over the period's
// files, the list shows, sorts and totals its rows, Excel exports them.

#include "query/interro.h"

#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/keyboard.h"
#include "foundation/uihelpers.h"
#include "printing/exportfiles.h"
#include "view/columnsets.h"
#include "view/listsort.h"
#include "view/transactionlist.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// OK is disabled first and enabled at the very end, so each early return after that point leaves
// it disabled. While buttonOk is null or loading is set, nothing is touched.
void Interro::CheckOk()
{
    if (buttonOk == nullptr || loading)
        return;
    buttonOk->Disable();
    // With grouped accounts ticked, either a plain account or an item of the group tree must be
    // selected.
    if (listBoxAccounts->GetSelection() == wxNOT_FOUND && checkBoxGroupedAccounts->IsChecked() &&
        !treeCtrlGroupedAccounts->GetSelection().IsOk())
        return;
    // Accounts and the reconciled choice do not count as criteria of their own: at least one tier,
    // instrument, category, amount or note is required.
    if (selectedTiers.empty() && selectedTier.empty() && selectedInstrument.empty() && selectedCategories.empty() &&
        textCtrlMontant->IsEmpty() && textCtrlQueryNote->IsEmpty())
        return;
    // A complete pair of dates or mode 2 needs no list row. Mode 0 needs a filled month list, and
    // mode 1 a selected year.
    const bool dates = !textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty();
    if (dates || periodMode == 2 || (periodMode == 0 && listBoxMonthsOrYears->GetCount() > 0) ||
        (periodMode == 1 && listBoxMonthsOrYears->GetSelection() != wxNOT_FOUND))
        buttonOk->Enable();
}

void Interro::OnOkClick(wxCommandEvent&)
{
    EmptyResults();
    // The button stays disabled while the query runs; CheckOk then decides again from the
    // criteria, whether or not rows were found.
    buttonOk->Disable();
    LaunchQuery();
    bitmapButtonExcel->Enable();
    CheckOk();
}

// Collects the controls into a Criteria, has BuildWhere turn it into SQL with bound values, and
// runs that over the files of PeriodFiles. A bad amount is refused before a file is opened.
void Interro::LaunchQuery()
{
    query::Criteria criteria;
    criteria.accounts = selectedAccounts;
    criteria.tiers = selectedTiers;
    // The single tier counts when there is no list of tiers and grouping is off; otherwise the
    // list, even an empty one, is used as it stands.
    if (criteria.tiers.empty() && !selectedTier.empty() && !checkBoxGroupedTiers->IsChecked())
        criteria.tiers.Add(selectedTier);
    criteria.instrument = selectedInstrument;
    criteria.categories = selectedCategories;
    wxString amount = textCtrlMontant->GetValue();
    // Blanks used to group digits are dropped, so "1 250,00" is read as "1250,00".
    amount.Replace(" ", "");
    if (!amount.empty())
    {
        // ChangeValue sends no text event, unlike SetValue, so writing the cleaned amount back
        // does not trigger a handler in the middle of the query.
        textCtrlMontant->ChangeValue(amount);
        criteria.amountCents = MontantToCentimesToString(amount, dtxInterro.SeparatorComma);
        if (criteria.amountCents.empty())
            criteria.amountCents = amount; // refused below as no amount
        criteria.amountOperator = radioButtonEqual->GetValue()      ? "="
                                  : radioButtonMoreThan->GetValue() ? ">"
                                                                    : "<";
    }
    // BuildWhere reads 1 as rows with a filled Rapprochement, 2 as rows with an empty one, and 0
    // as no condition.
    criteria.reconciled = radioButtonReconciled->GetValue() ? 1 : radioButtonNotReconciled->GetValue() ? 2 : 0;
    criteria.note = textCtrlQueryNote->GetValue();

    query::BoundWhere where;
    if (!query::BuildWhere(criteria, QueryPeriod(), &where))
    {
        ShowMessage(this, _("The amount is not valid"));
        return;
    }
    const wxArrayString files = PeriodFiles();
    // Rows are sorted by date and amount except for a whole chosen year without a pair of dates,
    // which is read without ORDER BY.
    lastQueryOrdered = periodMode != 1 || (!textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty());
    const bool ran = GuardDatabase(
        this, {}, [&] { results = query::RunQuery(files, where, lastQueryOrdered); },
        periodMode == 2 ? _("Error attaching databases. Abandon") : wxString());
    if (!ran)
        return;
    if (results.empty())
    {
        ShowMessage(this, _("No data corresponding to this query"));
        return;
    }
    ShowResults(nullptr);
}

// LaunchQuery passes null to show the rows as the query returned them. A column click passes
// positions in results, so sorting needs no second query.
void Interro::ShowResults(const std::vector<std::size_t>* order)
{
    greyedRowsShown = false;
    sizerDialog->Show(staticGreyedHint, false);
    FillRequest request;
    request.dateMode = dtxInterro.DateDisplayMode;
    request.comma = dtxInterro.SeparatorComma;
    request.futureColourA = dtxInterro.LightBlue;
    request.futureColourB = dtxInterro.DarkBlue;
    request.pastColourEven = dtxInterro.LightGreen;
    request.pastColourOdd = dtxInterro.DarkGreen;
    request.listMode = true;
    FillOutputs out;
    // The fill reports greyed rows through this pointer. The flag and the hint are therefore reset
    // above, or a former list's state would linger.
    out.greyedShown = &greyedRowsShown;
    FillTransactionList(listCtrlResults, results, request, out, order);
    if (greyedRowsShown)
        sizerDialog->Show(staticGreyedHint, true);
    // Showing or hiding the hint changes the space left for the list, so the layout is redone
    // after that choice.
    Layout();
    listCtrlResults->SetFocus();
    if (listCtrlResults->RowCount() > 0)
        listCtrlResults->EnsureVisible(0);
}

// The null checks allow a call before the controls have been created.
void Interro::EmptyResults()
{
    if (listCtrlResults)
        listCtrlResults->ClearRows();
    if (staticGreyedHint && sizerDialog)
        sizerDialog->Show(staticGreyedHint, false);
}

void Interro::TotalizeSelectedRows(long* debits, long* credits)
{
    query::TotalizeRows(listCtrlResults->Rows(), listCtrlResults->SelectedRows(), debits, credits);
}

void Interro::OnLISTCTRLMouvmentsRightClick(wxListEvent&)
{
    // Adding up needs at least two selected rows, so the menu does not appear for fewer.
    if (listCtrlResults == nullptr || listCtrlResults->GetSelectedItemCount() < 2)
        return;
    wxMenu menu;
    menu.Append(ID_MENU_TOTALIZE, _("Totalize"));
    AddMenuMnemonics(&menu);
    PopupMenu(&menu);
}

void Interro::OnLISTCTRLTotalize(wxCommandEvent&)
{
    long debits = 0, credits = 0;
    TotalizeSelectedRows(&debits, &credits);
    wxString text = _("Total = %1 \n\nTotal debits = %2 \nTotal credits = %3 \n\nClick any line to remove selection");
    // The amounts are in cents: debits of 5000 and credits of 1250 give a total of 37,50, and more
    // credits than debits give a minus sign.
    text.Replace("%1", query::TotalText(debits - credits));
    text.Replace("%2", query::TotalText(debits));
    text.Replace("%3", query::TotalText(credits));
    ShowMessage(this, text);
}

void Interro::OnLISTCTRLColClick(wxListEvent& event)
{
    if (listCtrlResults == nullptr || results.empty() || dtxInterro.ColumnCaptionsTranslated == nullptr ||
        dtxInterro.ColumnSqlNames == nullptr)
        return;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    listCtrlResults->GetColumn(event.GetColumn(), item);
    // The caption, compared with its case, leads to the SQL name at the same index, so
    // ColumnCaptionsTranslated and ColumnSqlNames must stay parallel. Going by caption rather than
    // by column number lets the list show its columns in another order.
    const int at = dtxInterro.ColumnCaptionsTranslated->Index(item.GetText(), true);
    if (at == wxNOT_FOUND || at >= static_cast<int>(dtxInterro.ColumnSqlNames->size()))
        return;
    const wxString clicked = (*dtxInterro.ColumnSqlNames)[at];
    // A new column starts from "DESC", a repeated click from the last direction. SortByColumn
    // receives the address and can change the value, which is why it is stored after the call.
    wxString direction = clicked == sortColumn ? sortDirection : wxString("DESC");
    const wxString body = SortByColumn("Checking", clicked, &direction);
    std::vector<MovementSortKey> keys;
    if (body.empty() || !ParseOrderBy(body, &keys))
        return; // a column with no sort rule: nothing to do
    // Stored after the sort rule has been parsed, so clicking a column without one leaves the
    // current sort as it was.
    sortColumn = clicked;
    sortDirection = direction;
    const std::vector<std::size_t> order = SortedOrder(results, keys);
    ShowResults(&order);
}

void Interro::OnBITMAPBUTTONInterroExcelClick(wxCommandEvent&)
{
    if (listCtrlResults == nullptr)
        return;
    const wxString chosen = Files().saveFile(this, _("Export the list"), dtxInterro.ExportFolder);
    if (chosen.empty())
        return;
    // The ending is added before the replace question, so that the question concerns the file that
    // will really be written.
    const wxString path = query::XlsPath(chosen);
    if (!ConfirmReplace(this, path))
        return;
    // Captions come from the list itself, so the export has the headings on screen, and their
    // number sets the width of each exported row.
    wxArrayString captions;
    for (int c = 0; c < listCtrlResults->GetColumnCount(); ++c)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        listCtrlResults->GetColumn(c, item);
        captions.Add(item.GetText());
    }
    // A failed write is reported there and leaves the older file as it was.
    if (!WriteExportFile(this, path, query::ExportText(captions, listCtrlResults->Rows())))
        return;
    wxString text = _("Excel file created: '*'");
    text.Replace("*", path);
    ShowMessage(this, text);
    // The button is disabled after a successful export; OnOkClick enables it again with the next
    // query.
    bitmapButtonExcel->Disable();
}
