/*
 * Helpers that put linked rows into the year's database, act on them through the main frame's own
 * handlers, and read back what became of them. Writing goes through one YearRecorder made in SetUp
 * over the frame's two databases, so nothing here can record before SetUp has run. A row is known
 * by its Ordinal, and since it can sit in Mouvements or in MouvementsEnAttente, the readers look
 * in both tables. The list and pending list helpers send the events a user's clicks would send and
 * answer the dialogs that open.
 */
#include "fixture.h"

#include "composite/composite_recording.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/stattext.h>

namespace linkedtest
{

void LinkedTest::SetUp()
{
    // Must come first: the recorder below is built on the frame's databases.
    ListActionsTest::SetUp();
    recorder = std::make_unique<testsupport::YearRecorder>(*frame->db, *frame->globalDb, 2025);
    AddAccount("Main", "Checking", 100000);
    AddAccount("Savings", "Savings", 50000, "15", true, "2000");
    LoadLists();
    // Each account has a row, so that showing it lists something, and the
    // pending list keeps a row whatever a test takes from it.
    Record("Main", "2025-01-15", 200000, "C", "Employer");
    Record("Savings", "2025-01-20", 10000, "C", "Interest");
    // Dated after the recorder's year, 2025, so this is the row that waits in the pending list;
    // InPendingList needs at least one there.
    Record("Main", "2026-01-10", 1500, "D", "Shop", "next year");
    frame->LoadTables(frame->db);
}

// Any sense other than "D" takes the deposit instrument, while the sense itself is stored as
// given.
wxString LinkedTest::Record(const wxString& account, const wxString& date, long cents, const wxString& sense,
                            const wxString& tier, const wxString& note, const wxString& category)
{
    return recorder->Row(account, date, sense == "D" ? "Check" : "Check deposit", tier, sense, cents, category,
                         note);
}

wxString LinkedTest::Transfer(const wxString& from, const wxString& to, const wxString& date, long cents,
                              const wxString& note, wxString* twin)
{
    return recorder->Transfer(from, to, date, cents, "Account to account transfer", note, twin);
}

// The number goes unquoted into the SQL, so it must not be empty. For a number found in neither
// table, Where gives "", the query falls to Mouvements and finds nothing, and a default
// MouvementCCDTX comes back.
MouvementCCDTX LinkedTest::Entered(const wxString& ordinal)
{
    wxSQLite3Database& db = *frame->db;
    const wxString table = Where(ordinal) == "pending" ? "MouvementsEnAttente" : "Mouvements";
    wxSQLite3ResultSet row = db.ExecuteQuery("SELECT Compte, DateOperation, DateComptabilisation, Instrument, Tier, "
                                             "DebitCredit, Montant, Categorie, Note, Rapprochement FROM " +
                                             table + " WHERE Ordinal = " + ordinal);
    MouvementCCDTX d;
    if (!row.NextRow())
        return d;
    d.Ordinal = ordinal;
    d.Compte = row.GetAsString(0);
    d.DateOperation = row.GetAsString(1);
    d.DateComptabilisation = row.GetAsString(2);
    d.Instrument = row.GetAsString(3);
    d.Tier = row.GetAsString(4);
    d.DebitCredit = row.GetAsString(5);
    d.Montant = row.GetAsString(6);
    d.Categorie = row.GetAsString(7);
    d.Note = row.GetAsString(8);
    d.Rapprochement = row.GetAsString(9);
    d.TableName = table;
    return d;
}

// Parts with the same date get the same note, for example "element 2025-03-01", so tell them apart
// by number or amount.
wxString LinkedTest::Composite(const wxString& account, const wxString& date, const wxString& reference,
                               const std::vector<Part>& parts, const wxString& sense)
{
    std::vector<testsupport::YearRecorder::Part> recorded;
    for (const Part& part : parts)
        recorded.push_back({part.tier, part.cents, "Food", part.date, "element " + part.date});
    return recorder->Composite(account, date, sense, reference, recorded);
}

// The element is a zero-based index in the order ReadElements gives; an index past the end throws
// from at(). The context is filled from the stored bank line so that the update carries the
// group's present values.
void LinkedTest::MarkMulti(const wxString& line, std::size_t element)
{
    wxSQLite3ResultSet bank = frame->db->ExecuteQuery(
        "SELECT Compte, DebitCredit, Note, Categorie, DateOperation FROM Mouvements WHERE Ordinal = " + line +
        " UNION ALL SELECT Compte, DebitCredit, Note, Categorie, DateOperation FROM MouvementsEnAttente "
        "WHERE Ordinal = " + line);
    ASSERT_TRUE(bank.NextRow());
    composite::GroupContext context;
    context.compte = bank.GetAsString(0);
    context.debitCredit = bank.GetAsString(1);
    // The bank line's Note holds the group's reference, which is the key its elements are read by.
    context.reference = bank.GetAsString(2);
    context.groupCategory = bank.GetAsString(3);
    context.dateOperation = bank.GetAsString(4);
    // Closes the SELECT before ApplyGroupChanges writes through the same connection; the values
    // needed are already in context.
    bank.Finalize();
    composite::GroupChanges changes;
    composite::Element multi = composite::ReadElements(*frame->db, context.reference).at(element);
    multi.nature = "Multi";
    changes.modified.push_back(multi);
    ASSERT_TRUE(composite::ApplyGroupChanges(frame->db, frame->globalDb, context, line, changes).written);
}

// The sense comes from the instrument: "Transfer received" is recorded as "C", anything else as
// "D". The frame's todayIso is passed along, so a test that needs another day sets it before
// calling.
void LinkedTest::Repeat(const wxString& account, const wxString& date, const wxString& tier,
                        const wxString& instrument, long cents, const wxString& category, const wxString& note,
                        long count)
{
    recorder->Repeat(account, date, tier, instrument == "Transfer received" ? "C" : "D", cents, category, count,
                     frame->todayIso, note, instrument);
}

// Mouvements is asked first, so a number present in both tables counts as booked.
wxString LinkedTest::Where(const wxString& ordinal)
{
    if (testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal = " + ordinal) > 0)
        return "booked";
    if (testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal = " + ordinal) > 0)
        return "pending";
    return wxString();
}

// Ordinary rows that happen to carry the same note are left out by the test on Nature. The outer
// SELECT lets one ORDER BY sort booked and pending rows together.
Strings LinkedTest::GroupRows(const wxString& reference)
{
    return testsupport::Rows(*frame->db, "SELECT * FROM (SELECT 'booked', Nature, Montant, Ordinal FROM Mouvements "
                                         "WHERE Note = '" + reference +
                                             "' AND Nature <> '' UNION ALL SELECT 'pending', Nature, Montant, "
                                             "Ordinal FROM MouvementsEnAttente WHERE Note = '" +
                                             reference + "' AND Nature <> '') ORDER BY Ordinal");
}

std::vector<wxString> LinkedTest::Elements(const wxString& reference)
{
    std::vector<wxString> numbers;
    for (const composite::Element& e : composite::ReadElements(*frame->db, reference))
        numbers.push_back(e.ordinal);
    return numbers;
}

// Gives the stored text in cents: an amount of 75,00 reads "7500".
wxString LinkedTest::Montant(const wxString& ordinal)
{
    return testsupport::Scalar(*frame->db, "SELECT Montant FROM Mouvements WHERE Ordinal = " + ordinal +
                                               " UNION ALL SELECT Montant FROM MouvementsEnAttente WHERE Ordinal = " +
                                               ordinal);
}

void LinkedTest::ClickRow(const wxString& ordinal)
{
    const long row = RowOf(ordinal);
    ASSERT_GE(row, 0) << ordinal << " is not listed";
    Click(row);
}

void LinkedTest::DeleteFromList(const wxString& ordinal, const wxString& alsoDeleted)
{
    ClickRow(ordinal);
    wxCommandEvent event;
    // A bank line, whose Nature is "Global", goes through the delete/ungroup command; other rows
    // take the move-or-delete command.
    if (testsupport::Scalar(*frame->db, "SELECT Nature FROM Mouvements WHERE Ordinal = " + ordinal) == "Global")
    {
        wxTEST_DIALOG(frame->OnLISTCTRLDeleteUngroup(event), listtest::AnswerMoveDelete(kResultDelete));
    }
    else if (alsoDeleted.empty())
    {
        wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultDelete));
    }
    else
    {
        // Two dialogs are expected in this order, the choice and then the message; wxTEST_DIALOG
        // fails if either does not appear.
        wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultDelete),
                      testsupport::ExpectMessage(alsoDeleted));
    }
}

// The list's lines come first, then the four figures in a fixed order, so two snapshots can be
// compared element by element.
Strings LinkedTest::Screen()
{
    Strings screen;
    for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
        screen.push_back(Line(i).utf8_string());
    for (wxStaticText* figure : {frame->staticSoldeToDate, frame->staticSoldeProjected, frame->staticSoldeToCome,
                                 frame->staticSoldeReconciled})
        screen.push_back(("figure " + figure->GetLabel()).utf8_string());
    return screen;
}

// Both lists are replaced, not added to; an empty vector leaves no target of that sort.
void LinkedTest::MoveTargets(const std::vector<wxString>& current, const std::vector<wxString>& securities)
{
    frame->currentAccounts.Clear();
    for (const wxString& account : current)
        frame->currentAccounts.Add(account);
    frame->stockAccounts.Clear();
    for (const wxString& account : securities)
        frame->stockAccounts.Add(account);
}

// Made of letters only, as GoogleTest requires of the parts of a parameterized test's name.
std::string LanguagesName(bool writtenInFrench, bool readInFrench)
{
    return std::string(writtenInFrench ? "WrittenInFrench" : "WrittenInEnglish") +
           (readInFrench ? "ReadInFrench" : "ReadInEnglish");
}

void LinkedTest::InPendingList(const std::function<void(DetailDesOperations&)>& steps)
{
    bool ran = false;
    // Queued before the menu event because that event does not return while the modal window is
    // open; the window's own event loop runs this function.
    frame->CallAfter([&] {
        auto* window = dynamic_cast<DetailDesOperations*>(wxWindow::FindWindowById(ID_DETAILDESOPERATIONS));
        ASSERT_NE(window, nullptr);
        // Waits up to 20 seconds for a first row, so an empty pending list fails here before any
        // step runs.
        ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return window->listCtrlMouvments->RowCount() > 0; }, 20000))
            << "filled once shown";
        ran = true;
        steps(*window);
        // Ends the modal loop, which lets ProcessEvent below return.
        window->EndModal(5100);
    });
    wxCommandEvent event(wxEVT_MENU, ID_MENUITEM_GESTION_TRANSACTIONS_FUTURES);
    frame->GetEventHandler()->ProcessEvent(event);
    // Catches a window that never opened or never filled; it says nothing about the steps' own
    // results.
    EXPECT_TRUE(ran);
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a missing row is
// reported and its negative index still returned.
long LinkedTest::PendingRowOf(DetailDesOperations& window, const wxString& ordinal)
{
    const long row = window.listCtrlMouvments->FindOrdinal(ordinal);
    EXPECT_GE(row, 0) << ordinal << " is not in the pending list";
    return row;
}

// ProcessEvent runs the handler at once, so any dialogs it opens are over on return and callers
// can wrap the call in wxTEST_DIALOG. Only x varies, for handlers that look at where the click
// fell.
void LinkedTest::RightClick(DetailDesOperations& window, long row, int x)
{
    wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, window.listCtrlMouvments->GetId());
    click.SetEventObject(window.listCtrlMouvments);
    click.m_itemIndex = row;
    click.m_pointDrag = wxPoint(x, 5);
    window.listCtrlMouvments->GetEventHandler()->ProcessEvent(click);
}

} // namespace linkedtest
