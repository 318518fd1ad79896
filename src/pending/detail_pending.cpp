// The pending list's right click: delete or re-price a pending transaction,
// its following copies or a composite group, or look at a group's elements.

#include "reports/detaildesoperations.h"

#include "composite/composite_recording.h"
#include "composite/compositeamount.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "listactions/deletion.h"
#include "pending/modifyamount.h"
#include "pending/modifyordeletefuturetransactions.h"
#include "pending/pendingactions.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/msgdlg.h>

namespace
{

// "$" of a count: "s" from 2 on.
wxString Plural(wxString text, long count)
{
    // The message is looked up in the catalogue before this runs, so one translated text serves
    // each count. With "* transaction$ deleted", 1 gives "1 transaction deleted" and 3 gives "3
    // transactions deleted".
    text.Replace("*", wxString::Format("%ld", count));
    text.Replace("$", count > 1 ? "s" : "");
    return text;
}

// Deletes a securities operation from one of its cash rows, as the account
// list does: the securities rows and every cash row of the operation, the
// shares recounted. Gives the report, empty when nothing was deleted.
wxString DeleteSecuritiesOperation(wxWindow* parent, wxSQLite3Database* db, wxSQLite3Database* globalDb,
                                   const wxString& cashOrdinal)
{
    // Filled inside the guarded call. The report is built only when the guard succeeds and the
    // outcome is Deleted, otherwise the caller gets an empty text, which it takes as a failure.
    DeletionResult result;
    if (!GuardDatabase(parent, {db}, [&] { result = DeleteTransaction(db, globalDb, cashOrdinal); },
                       _("Delete failed")) ||
        result.outcome != DeletionOutcome::Deleted)
        return wxString();
    // The count is a fixed 1: the operation is reported as one transaction, however many rows it
    // had.
    wxString report = Plural(_("* transaction$ deleted\n"), 1);
    for (const wxString& account : result.otherAccounts)
    {
        // The same message as for a pending series. Each line names a single account, so the
        // plural mark is simply dropped.
        wxString line = _("including the corresponding transaction$ in account '*'.");
        line.Replace("$", "");
        line.Replace("*", account);
        report += line + "\n";
    }
    // Trim takes off the line break that the last part of the report ends with.
    return report.Trim();
}

} // namespace

// Loads the clicked row into detailRow, detailOperation and detailAmount, which the dialogs and
// the write calls then work from. The list only supplies the number and the operation text; the
// rest is read again from the database, so a change is based on the stored row and not on what the
// list displays.
bool DetailDesOperations::GetTransactionDataFromBase(long row)
{
    // Cleared before any test, so that a click which finds nothing cannot leave the previous row's
    // data to be deleted or changed.
    detailRow = PendingRow();
    detailOperation.clear();
    detailAmount.clear();
    if (row < 0 || row >= listCtrlMouvments->RowCount())
        return false;
    const wxString ordinal = listCtrlMouvments->Cell(row, colOrdinal);
    if (ordinal.empty())
        return false; // a totals line
    detailRow = ReadPendingRow(database, ordinal);
    if (!detailRow.found)
        return false;
    detailOperation = listCtrlMouvments->Cell(row, colOperation);
    detailAmount = MontantToEurosToString(detailRow.montant, dtx.SeparatorComma);
    return true;
}

// Deletes a pending row, with its following copies unless thisOnly is set, and gives the number of
// rows, 0 on failure. The sentence about the other account comes back separately in
// counterpartMessage, which the caller must read before the next deletion clears it.
long DetailDesOperations::DeleteTransaction(bool thisOnly, const PendingRow& row)
{
    counterpartMessage.clear();
    PendingChange change;
    // One transaction: a failure deletes nothing.
    if (!GuardDatabase(this, {database}, [&] { change = DeletePendingSeries(database, row, thisOnly); },
                       _("Delete failed")))
        return 0;
    if (change.counterparts > 0)
    {
        counterpartMessage = _("including the corresponding transaction$ in account '*'.");
        counterpartMessage.Replace("$", change.counterparts > 1 ? "s" : "");
        counterpartMessage.Replace("*", row.tier);
    }
    return change.rows;
}

// Opens a composite group's elements read-only when its line is activated. A line that is not a
// group does nothing, without a message.
void DetailDesOperations::OnLISTCTRLMouvmentsActivated(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (SecuritiesMode() || row < 0 || row >= listCtrlMouvments->RowCount())
        return;
    const wxString ordinal = listCtrlMouvments->Cell(row, colOrdinal);
    if (ordinal.empty())
        return;
    // Only the pending list reads the pending table; a drill-down with
    // pending rows shows no bank line.
    const bool booked = !PendingMode();
    bool found = false;
    // The guard gets an empty database list here, as in the other calls that only read; those that
    // write name the database. A failed read leaves found false.
    if (!GuardDatabase(this, {}, [&] {
            detailRow = ReadPendingRow(database, ordinal, booked);
            found = detailRow.found && IsGroupRow(detailRow);
        }) ||
        !found)
        return;
    // GroupData takes the amount from detailAmount, so it has to be set before ShowGroup. The
    // table passed next must be the one the row was just read from.
    detailAmount = MontantToEurosToString(detailRow.montant, dtx.SeparatorComma);
    ShowGroup(booked ? "Mouvements" : "MouvementsEnAttente");
}

// Gathers what the composite dialog needs from detailRow and detailAmount, so both must already
// describe the group's bank line.
CompositeAmountDTX DetailDesOperations::GroupData(const wxString& mode, const wxString& table) const
{
    CompositeAmountDTX data;
    data.Database = database;
    data.Font = dtx.Font;
    data.DbTermsEnglish = dtx.DbTermsEnglish;
    data.DbTermsLocal = dtx.DbTermsLocal;
    data.InstrumentList = dtx.InstrumentList;
    data.Mode = mode;
    data.Montant = detailAmount;
    data.Note = detailRow.note;
    // Translated for display only. ModifyGroup hands the stored category to the write calls.
    data.Categorie = wxGetTranslation(detailRow.categorie);
    // Anything but "C" counts as a debit, so the dialog gets one of two values.
    data.DebitCredit = detailRow.debitCredit == "C" ? "C" : "D";
    data.CreditSelected = data.DebitCredit == "C";
    data.TableName = table;
    data.SeparatorComma = dtx.SeparatorComma;
    return data;
}

void DetailDesOperations::ShowGroup(const wxString& table)
{
    CompositeAmountDTX data = GroupData("DisplayOnly", table);
    CompositeAmount dialog(this, ID_COMPOSITEAMOUNT,
                           data.CreditSelected ? _("Details composite credit") : _("Details composite debit"));
    dialog.dtx = data;
    dialog.ShowModal();
}

// Lets the user edit a group's elements in the dialog, then writes the difference. The dialog
// reports its edits as grid rows (modifiedRows, newRows) and as numbers of deleted elements; the
// database is written only after OK. Gives true only when something was written.
bool DetailDesOperations::ModifyGroup()
{
    // modifiedRows and elementGrid are members that outlive one call, so what an earlier group
    // left in them has to go first.
    modifiedRows.Clear();
    wxArrayInt newRows;
    wxArrayString deletedOrdinals;
    elementGrid->ClearGrid();
    if (elementGrid->GetNumberRows() > 0)
        elementGrid->DeleteRows(0, elementGrid->GetNumberRows());
    // Columns are only added when some are missing; a grid that already has enough keeps its own.
    if (elementGrid->GetNumberCols() < composite::ElementColumns)
        elementGrid->AppendCols(composite::ElementColumns - elementGrid->GetNumberCols());
    if (!GuardDatabase(this, {}, [&] {
            for (const composite::Element& element :
                 composite::ReadElements(*database, detailRow.note))
                composite::AppendElement(elementGrid, element);
        }))
        return false;

    CompositeAmountDTX data = GroupData("Modify", "MouvementsEnAttente");
    data.ThirdPartyList = dtx.ThirdPartyList;
    data.CategoryList = dtx.CategoryList;
    // The dialog works on these objects through pointers. The lists are locals of this function,
    // which is sound because ShowModal returns before they go out of scope.
    data.OpenerGrid = elementGrid;
    data.ModifiedRows = &modifiedRows;
    data.NewRows = &newRows;
    data.DeletedOrdinals = &deletedOrdinals;
    CompositeAmount dialog(this, ID_COMPOSITEAMOUNT, _("Composite amount"));
    dialog.dtx = data;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // OK without any edit writes nothing and opens no transaction.
    if (modifiedRows.IsEmpty() && newRows.IsEmpty() && deletedOrdinals.IsEmpty())
        return false;

    composite::GroupContext context;
    context.table = "MouvementsEnAttente";
    context.compte = detailRow.compte;
    context.debitCredit = data.DebitCredit;
    context.reference = detailRow.note;
    context.groupCategory = detailRow.categorie;
    context.dateOperation = detailRow.dateOperation;
    if (dtx.DbTermsLocal != nullptr && dtx.DbTermsEnglish != nullptr)
    {
        context.termsLocal = *dtx.DbTermsLocal;
        context.termsEnglish = *dtx.DbTermsEnglish;
    }
    // Leaves out rows that are also in newRows: an element added and then edited has no stored row
    // to update, and is inserted with its final content instead. With modifiedRows 2, 5, 5 and
    // newRows 5, changed holds 2 and 5, only row 2 is updated, and row 5 is inserted once.
    auto elementsAt = [&](const wxArrayInt& rows) {
        std::vector<composite::Element> elements;
        for (int row : rows)
            if (row >= 0 && row < elementGrid->GetNumberRows() && newRows.Index(row) == wxNOT_FOUND)
                elements.push_back(composite::ElementOfRow(elementGrid, row));
        return elements;
    };
    std::vector<composite::Element> added;
    for (int row : newRows)
        if (row >= 0 && row < elementGrid->GetNumberRows())
            added.push_back(composite::ElementOfRow(elementGrid, row));
    // An element changed twice is written once.
    wxArrayInt changed;
    for (int row : modifiedRows)
        if (changed.Index(row) == wxNOT_FOUND)
            changed.Add(row);
    // Everything in one transaction: the elements and the bank line's amount.
    return GuardDatabase(this, {database}, [&] {
        // Numbers for the added elements are reserved before the transaction on this database
        // opens. Without a global database, or with a negative result, the exception leaves the
        // group as it was.
        long first = 0;
        if (!added.empty())
        {
            if (dtx.GlobalDatabase == nullptr)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction number");
            first = composite::ReserveElementOrdinals(database, dtx.GlobalDatabase, context, added);
            if (first < 0)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction number");
        }
        DbTransaction transaction(database);
        for (const composite::Element& element : elementsAt(changed))
            composite::UpdateElement(*database, context, element);
        if (!added.empty())
            composite::InsertElements(*database, context, added, first);
        composite::DeleteElements(*database, context, deletedOrdinals);
        // Comes last, once the elements are updated, inserted and deleted, since it brings the
        // bank line in step with them.
        composite::FinishGroup(*database, context, detailRow.ordinal, wxString());
        transaction.Commit();
    });
}

// Routes a right click on the pending list. A click on a group's note shows its elements;
// otherwise the user picks delete or modify, and the row's kind decides the way: group first, then
// securities cash row, then plain transaction or series.
void DetailDesOperations::OnLISTCTRLMouvmentsRightClick(wxListEvent& event)
{
    if (!PendingMode())
        return;
    rightClickedRow = event.GetIndex();
    bool found = false;
    if (!GuardDatabase(this, {}, [&] { found = GetTransactionDataFromBase(rightClickedRow); }))
        return;
    const bool group = found && IsGroupRow(detailRow);
    // A securities operation's cash row goes with its securities rows.
    bool cash = false;
    if (found && !GuardDatabase(this, {}, [&] { cash = IsSecuritiesCashRow(database, detailRow); }))
        return;
    // Only the horizontal position tells a click on the note from one on the rest of the line.
    if (group && event.GetPoint().x >= categoryColumnEnd)
    {
        // On the note: the group's elements, to read.
        ShowGroup("MouvementsEnAttente");
        return;
    }

    ModifyOrDeleteFutureTransactions question(this);
    question.dtx.Font = dtx.Font;
    question.dtx.Instrument = detailOperation;
    question.dtx.Amount = detailAmount;
    question.dtx.ThirdParty = detailRow.tier;
    const int answer = question.ShowModal();
    // The dialog's answers: 5101 is cancel, 5038 delete, and what remains is modify.
    if (answer == 5101)
        return;
    // Only the plain transaction branches use this choice. A group or a securities operation is
    // handled whole whichever radio was chosen.
    const bool thisOnly = question.dtx.ThisOnly;

    // Doubles as the success flag of the deletion: still empty afterwards means that nothing was
    // deleted.
    wxString report;
    if (answer == 5038)
    {
        if (group)
        {
            bool done = false;
            if (!GuardDatabase(this, {database}, [&] { done = DeletePendingGroup(database, detailRow.ordinal) > 0; }))
                return;
            if (done)
            {
                report = _("Group '*' was deleted");
                report.Replace("*", detailRow.note);
            }
        }
        else if (cash)
            report = DeleteSecuritiesOperation(this, database, dtx.GlobalDatabase, detailRow.ordinal);
        else
        {
            // When no row was found nothing is tried, and the empty report leads to the message
            // below.
            const long deleted = found ? DeleteTransaction(thisOnly, detailRow) : 0;
            if (deleted > 0)
            {
                report = Plural(_("* transaction$ deleted\n"), deleted);
                if (!counterpartMessage.empty())
                    report += counterpartMessage;
            }
        }
        if (report.empty())
        {
            wxMessageBox(_("Technical problem. Abandon"), _("Message"), wxOK | wxCENTRE, this);
            return;
        }
    }
    else if (group)
    {
        // No message: the list shows what was written.
        ModifyGroup();
        // Run whether or not ModifyGroup wrote anything; its result is not needed.
        LaunchQuery(wxString());
        return;
    }
    else if (cash)
    {
        // Changing the cash row alone would make it differ from its securities rows, so the
        // request is refused and nothing is written.
        wxString refusal = _("This transaction is the cash side of a transaction of securities account '*': its "
                             "amount is changed there.");
        refusal.Replace("*", detailRow.tier);
        wxMessageBox(refusal, _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    else
    {
        ModifyAmount amount(this);
        amount.dtx.Amount = detailAmount;
        amount.dtx.SeparatorComma = dtx.SeparatorComma;
        amount.dtx.Font = dtx.Font;
        // 5100 is the amount dialog's OK. After any other result the typed text is ignored.
        if (amount.ShowModal() != 5100)
            return;
        const wxString cents = MontantToCentimesToString(amount.dtx.Amount, dtx.SeparatorComma);
        long changed = 0;
        if (found && !GuardDatabase(this, {database}, [&] {
                // A series gets the same new amount in each row concerned, and the number of rows
                // goes into the report.
                changed = ModifyPendingAmount(database, detailRow, thisOnly, cents).rows;
            }))
            return;
        report = Plural(_("* transaction$ modified"), changed);
    }
    // The list is refreshed first, so it already shows the result while the message box waits.
    LaunchQuery(wxString());
    wxMessageBox(report, _("Message"), wxOK | wxCENTRE, this);
}
