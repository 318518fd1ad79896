/*
 * Builds linked rows for the list-action tests, and lets them click a row, answer its dialog and
 * read a whole file back. Transfers and composites are written row by row, while securities
 * operations go through the program's own RecordSecuritiesEntry. Rows are added through the
 * frame's open databases, but Dump reads a file through a connection of its own. A test adds its
 * rows, shows an account, then calls Click before a handler, since the handler is given an empty
 * event and the clicked row is set in the frame.
 */
#include "fixture.h"

#include "foundation/ordinal.h"
#include "foundation/text.h"
#include "securitiesentry.h"
#include "view/columnsets.h"

namespace listtest
{

void ListActionsTest::SetUp()
{
    ViewTest::SetUp();
}

// Writes two mirrored rows, each naming the other account as third party. With sense D, 5000 from
// Bank to Savings gives a D row in Bank and a C row in Savings; sense C swaps the two. The number
// returned is that of the row in the first account.
wxString ListActionsTest::AddTransfer(const wxString& from, const wxString& to, const wxString& date, long cents,
                                      const wxString& sense)
{
    const wxString category = "Account to account transfer";
    const wxString ordinal = AddRow(from, date, sense == "D" ? "Transfer sent" : "Transfer received", sense, cents,
                                    to, category);
    AddRow(to, date, sense == "D" ? "Transfer received" : "Transfer sent", sense == "D" ? "C" : "D", cents, from,
           category);
    return ordinal;
}

// The line and its elements share account, date and note; no column holds the line's number in the
// elements. For {1000, 2500} the line is 3500, and its number is the one returned.
wxString ListActionsTest::AddComposite(const wxString& account, const wxString& date, const wxString& note,
                                       const std::vector<long>& elements, const wxString& elementNature)
{
    long total = 0;
    for (long cents : elements)
        total += cents;
    const wxString line = GetNewOrdinal(frame->globalDb);
    frame->db->ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", line, account, date, date, "Check deposit",
                                                "Club", "C", wxString::Format("%ld", total), "Grouped credits",
                                                wxString(), note, "0", "Global", wxString()));
    int i = 0;
    for (long cents : elements)
    {
        ++i;
        const wxString ordinal = GetNewOrdinal(frame->globalDb);
        frame->db->ExecuteUpdate(CreateSQLMouvement(
            false, "Mouvements", ordinal, account, date, date, "Check", wxString::Format("Member %d", i), "C",
            wxString::Format("%ld", cents), "Dues", wxString(), note, "0", elementNature,
            wxString::Format("cheque %d", i)));
    }
    return line;
}

void ListActionsTest::AddShare(const wxString& name, long count, long countInAverage, double average)
{
    wxSQLite3Statement statement =
        frame->globalDb->PrepareStatement("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES (?, ?, ?, ?)");
    statement.Bind(1, name);
    // The cast selects the int form of Bind, so counts must fit in an int.
    statement.Bind(2, static_cast<int>(count));
    statement.Bind(3, static_cast<int>(countInAverage));
    statement.Bind(4, average);
    statement.ExecuteUpdate();
}

wxString ListActionsTest::AddTrade(const wxString& account, const wxString& associated, const wxString& date,
                                   const wxString& operation, const wxString& share, long quantity, long cost,
                                   long fees, long dividends)
{
    SecuritiesEntry entry =
        testsupport::SecuritiesOperation(account, associated, date, operation, share, quantity, cost, fees,
                                         operation == kOperationDividends ? "Revenues" : "Investment");
    // Set apart because the call above carries no dividend; it stays 0 for a purchase or sale.
    entry.dividend = dividends;
    return RecordSecuritiesEntry(frame->db, frame->globalDb, entry).ordinal;
}

// Turns a file into lines that can be compared: a heading for each table, then its rows in rowid
// order.
std::vector<std::string> ListActionsTest::Dump(const wxString& file)
{
    wxSQLite3Database db;
    db.Open(file);
    std::vector<std::string> dump;
    for (const std::string& table : testsupport::Tables(db))
    {
        wxString columns;
        wxSQLite3ResultSet info = db.ExecuteQuery("PRAGMA table_info(\"" + wxString(table) + "\")");
        // Columns a and b give quote("a")||'|'||quote("b"). SQLite's quote keeps NULL, the text
        // '1' and the number 1 apart, which plain text would blur.
        while (info.NextRow())
            columns += (columns.empty() ? "quote(\"" : "||'|'||quote(\"") + info.GetAsString(1) + "\")";
        info.Finalize();
        dump.push_back("== " + table);
        for (const std::string& row :
             testsupport::Rows(db, "SELECT " + columns + " FROM \"" + wxString(table) + "\" ORDER BY rowid"))
            dump.push_back(row);
    }
    db.Close();
    return dump;
}

// Clears the earlier selection so that one row is left selected, then sets the frame's fields as a
// real click would. The row must be a valid index, so check RowOf for -1 first.
void ListActionsTest::Click(long row)
{
    TransactionList* list = frame->listCtrlMouvements;
    for (long selected : list->SelectedRows())
        list->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    frame->clickedRow = static_cast<int>(row);
    list->GetItemRect(row, frame->itemRect);
}

long ListActionsTest::RowOf(const wxString& ordinal) const
{
    return frame->listCtrlMouvements->FindOrdinal(ordinal);
}

wxString ListActionsTest::Cell(long row, long column) const
{
    return frame->listCtrlMouvements->Cell(row, column);
}

int AnswerMoveDelete::OnInvoked(MoveOrDeleteMovement* dialog) const
{
    // Copied before the target is written, so the test sees the data as the handler prepared it.
    if (seen != nullptr)
        *seen = dialog->dtx;
    dialog->dtx.TargetAccount = target;
    return code;
}

} // namespace listtest
