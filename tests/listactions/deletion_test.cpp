// Deleting from the main list over real files: each case deletes one row
// through the pop-up command, then checks the files, the list and the
// balances against a fresh load of the same account, and that Undo leaves
// both files as they were.

#include "fixture.h"
#include "frenchcatalogue.h"

#include "listactions/listrows.h"
#include "reconciliation/shownmarks.h"
#include "view/columnsets.h"

#include <wx/button.h>

#include <functional>

namespace listtest
{
namespace
{

// What the list and the balances show, for comparing with a fresh load.
struct Shown
{
    // One text per listed row, from top to bottom, so a row in the wrong place counts as a
    // difference as much as a wrong cell does.
    std::vector<std::string> lines;
    long toDate, projected, reconciled;
    int ticked, open, other;
    // Row index of the to-date line, -1 when the list has none.
    long toDateLine;

    // Compares all the fields above. A field added to Shown must be added here too, or a
    // difference in it would pass unseen.
    bool operator==(const Shown& o) const
    {
        return lines == o.lines && toDate == o.toDate && projected == o.projected && reconciled == o.reconciled &&
               ticked == o.ticked && open == o.open && other == o.other && toDateLine == o.toDateLine;
    }
};

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator, so a mismatch shows
// the rows and balances instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    for (const std::string& line : s.lines)
        out << line << "\n";
    return out << "balances " << s.toDate << "/" << s.projected << "/" << s.reconciled << " counts " << s.ticked
               << "/" << s.open << "/" << s.other << " to-date line " << s.toDateLine;
}


} // namespace

// The using declarations make these members public because the cases are functions that take a
// DeletionTest&. C++ refuses protected access through a reference to the base from the class
// TEST_F derives, and from code outside the classes.
class DeletionTest : public ListActionsTest
{
public:
    using ListActionsTest::AddComposite;
    using ListActionsTest::AddRow;
    using ListActionsTest::AddShare;
    using ListActionsTest::AddTrade;
    using ListActionsTest::AddTransfer;
    using ViewTest::frame;

protected:
    // Runs once before each test body, and again for each case of the table test, so it must build
    // the whole starting state from nothing.
    void SetUp() override
    {
        ListActionsTest::SetUp();
        AddAccount("Bank", "Checking", 100000);
        AddAccount("Savings", "Checking", 5000);
        AddAccount("Flat", "Savings", 0);
        AddSecurities("Broker", "Bank");
        AddConsolidated("Everything", {"Bank", "Savings"});
        AddShare("ACME", 0, 0, 0);
        LoadLists();
        // Replaces whatever LoadLists left here, so it has to come after that call. Broker and the
        // consolidated view Everything are not in the list.
        frame->currentAccounts.Clear();
        for (const char* name : {"Bank", "Savings", "Flat"})
            frame->currentAccounts.Add(name);
        // A few rows around the ones each case adds.
        AddRow("Bank", "2025-01-05", "Card debit", "D", 1250, "Bakery", "Food", "r");
        AddRow("Bank", "2025-02-10", "Check deposit", "C", 40000, "Employer", "Salary", "R-01");
        AddRow("Bank", "2025-03-20", "Direct debit", "D", 3000, "Power", "Energy");
        // A row in Savings gives the consolidated view something from both of its accounts before
        // a case adds anything.
        AddRow("Savings", "2025-01-15", "Check deposit", "C", 2000, "Gift", "Gifts");
    }

    // Redraws the account already shown with the last flag set. The caller fills totalsToDateText
    // first, then reads the line's place from totalsToDateOrdinal.
    void RefreshDisplayWithToDate()
    {
        frame->RefreshDisplay(frame->compte, frame->cutoffDate, false, true);
    }

    // Reads what is on screen and in the frame's fields without refreshing anything, so that a
    // stale value left by an action is caught and not repaired.
    Shown Capture()
    {
        Shown s;
        TransactionList* list = frame->listCtrlMouvements;
        for (long i = 0; i < list->RowCount(); ++i)
        {
            // The colour is added just for rows that have a number; a row without one is compared
            // by its text alone.
            std::string line = Line(i).utf8_string();
            if (!list->RowOrdinal(i).empty())
                line += " bg " + list->GetItemBackgroundColour(i).GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
            s.lines.push_back(line);
        }
        s.toDate = frame->soldeToDate;
        s.projected = frame->soldeProjected;
        s.reconciled = frame->soldeReconciled;
        s.ticked = frame->nbRapprochesNonValides;
        s.open = frame->nbNonRapproches;
        s.other = frame->nbMouvementsListed;
        s.toDateLine = frame->totalsToDateOrdinal;
        return s;
    }

    // Deletes a listed row through the handler and the answered dialog. The ASSERT below leaves
    // this helper alone, not the calling test, so a caller goes on with its own checks after a row
    // was not found.
    void Delete(const wxString& ordinal, const wxString& message)
    {
        const long row = RowOf(ordinal);
        ASSERT_GE(row, 0) << "row not listed";
        Click(row);
        wxCommandEvent event;
        // An empty message means that no message box may follow: wxTEST_DIALOG fails on a dialog
        // it was not told to expect. Otherwise the two expectations are met in order, first the
        // move-or-delete dialog, then the message with this text.
        if (message.empty())
        {
            wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), AnswerMoveDelete(kResultDelete));
        }
        else
        {
            wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), AnswerMoveDelete(kResultDelete),
                          testsupport::ExpectMessage(message));
        }
    }
};

namespace
{

// One deletion to try. The function makes its rows at run time because their numbers do not exist
// until they are recorded.
struct Case
{
    const char* name;
    // Makes the rows and gives the number of the row to delete.
    std::function<wxString(DeletionTest&)> make;
    const char* account;       // the account shown
    const char* message;       // the message after the deletion ("" for none)
    // Counted over Mouvements and MouvementsTitres together, so a cash row and its securities row
    // make 2.
    long rowsTaken;            // year rows the deletion takes
};

} // namespace

// Each case starts from fresh files, records its rows, deletes one, and compares the screen with a
// reload and the files after Undo with dumps taken before. A new kind of row needs just one more
// entry in the table.
TEST_F(DeletionTest, EachDeletionTakesItsRowsAndUndoPutsThemBack)
{
    // Rows recorded under the French catalogue; the number of the row of
    // this category.
    const auto inFrench = [](DeletionTest& t, const std::function<void()>& record, const char* category) {
        {
            // The catalogue lives for this block alone, so the rows are written in French while
            // the deletion runs after it has gone.
            testsupport::FrenchCatalogue french;
            EXPECT_TRUE(french.loaded);
            record();
        }
        // The category picks the cash row in Mouvements, so it must match one row of the case. An
        // empty answer is stopped by the ASSERT on the number.
        return testsupport::Scalar(*t.frame->db, "SELECT Ordinal FROM Mouvements WHERE Categorie='" +
                                                     wxString::FromUTF8(category) + "'");
    };
    const std::vector<Case> cases = {
        {"ordinary row", [](DeletionTest& t) {
             return t.AddRow("Bank", "2025-03-01", "Card debit", "D", 1999, "Shop");
         }, "Bank", "", 1},
        {"transfer beside a decoy of another third party", [](DeletionTest& t) {
             auto& d = t;
             // Same date, amount, sense and category in the other account, but not from Bank.
             d.AddRow("Savings", "2025-03-02", "Transfer received", "C", 5000, "Neighbour",
                      "Account to account transfer");
             // Three rows now share the date and the amount of 5000, and two must go: the Bank row
             // and the Savings row whose third party is Bank. The neighbour's row has to stay.
             return d.AddTransfer("Bank", "Savings", "2025-03-02", 5000);
         }, "Bank", "The corresponding transaction in account 'Savings' was also deleted.", 2},
        {"composite with Detail and Multi elements", [](DeletionTest& t) {
             auto& d = t;
             // The three rows taken are the line of 3500, Member 1 for 1000 and Member 2 for 2500.
             // The Savings composite and the Member 3 row carry the same note and must stay.
             const wxString line = d.AddComposite("Bank", "2025-03-03", "Remittance 7", {1000, 2500});
             d.AddComposite("Savings", "2025-03-03", "Remittance 7", {700}); // another account, same note
             d.AddRow("Bank", "2025-03-03", "Check", "C", 800, "Member 3", "Dues", wxString(), "Remittance 7");
             // Member 2 becomes Multi while Member 1 keeps the nature it was given, so one
             // composite holds both. The account in the condition keeps the change to Bank.
             t.frame->db->ExecuteUpdate("UPDATE Mouvements SET Nature='Multi' WHERE Tier='Member 2' AND "
                                        "Compte='Bank'");
             return line;
         }, "Bank", "", 3},
        {"a category holding Grouped is an ordinary row", [](DeletionTest& t) {
             auto& d = t;
             // Shares the account, date and note N1 with the deleted row. Were that row taken for
             // a composite because of its category, this one could go with it.
             d.AddRow("Bank", "2025-03-03", "Card debit", "D", 700, "Shop", "Food", wxString(), "N1");
             return d.AddRow("Bank", "2025-03-03", "Card debit", "D", 600, "Shop", "Grouped purchases", wxString(),
                             "N1");
         }, "Bank", "", 1},
        {"dividend cash row", [](DeletionTest& t) {
             auto& d = t;
             d.AddTrade("Broker", "Bank", "2025-03-04", "Dividends", "ACME", 0, 0, 0, 1500);
             return testsupport::Scalar(*t.frame->db,
                                        "SELECT Ordinal FROM Mouvements WHERE Categorie='Revenues:Dividends'");
         }, "Bank", "The corresponding transaction in account 'Broker' was also deleted.", 2},
        {"purchase cash row", [](DeletionTest& t) {
             auto& d = t;
             d.AddTrade("Broker", "Bank", "2025-03-04", "Buy", "ACME", 10, 100000, 1999);
             return testsupport::Scalar(*t.frame->db,
                                        "SELECT Ordinal FROM Mouvements WHERE Categorie='Shares bought'");
         }, "Bank", "The corresponding transaction in account 'Broker' was also deleted.", 2},
        {"sale cash row", [](DeletionTest& t) {
             auto& d = t;
             // Gives ACME the 10 shares from which 4 are sold. The purchase has rows of its own,
             // and the expected count of 2 shows that they stay when the sale goes.
             d.AddTrade("Broker", "Bank", "2025-02-04", "Buy", "ACME", 10, 100000, 1000);
             d.AddTrade("Broker", "Bank", "2025-03-04", "Sell", "ACME", 4, 50000, 1000);
             return testsupport::Scalar(*t.frame->db,
                                        "SELECT Ordinal FROM Mouvements WHERE Categorie='Shares sold'");
         }, "Bank", "The corresponding transaction in account 'Broker' was also deleted.", 2},
        // The cash rows as the securities form writes them in French, deleted
        // in English.
        {"dividend cash row written in French", [&](DeletionTest& t) {
             return inFrench(t, [&] { t.AddTrade("Broker", "Bank", "2025-03-04", "Dividends", "ACME", 0, 0, 0, 1500); },
                             "Revenus:Dividendes");
         }, "Bank", "The corresponding transaction in account 'Broker' was also deleted.", 2},
        {"purchase cash row written in French", [&](DeletionTest& t) {
             return inFrench(t, [&] { t.AddTrade("Broker", "Bank", "2025-03-04", "Buy", "ACME", 10, 100000, 1999); },
                             "Titres achetés");
         }, "Bank", "The corresponding transaction in account 'Broker' was also deleted.", 2},
        {"valuation row", [](DeletionTest& t) {
             auto& d = t;
             // An earlier row of the same account, which must survive the removal of the
             // valuation.
             d.AddRow("Flat", "2025-01-10", "Check deposit", "C", 10000, "Seller", "Savings");
             return d.AddRow("Flat", "2025-02-10", "Update value", "C", 12500, "Bank", "Valuation", wxString(),
                             "Recorded value: 125,00");
         }, "Flat", "", 1},
        {"consolidated view, transfer between two of its accounts", [](DeletionTest& t) {
             // With sense C the first account receives: the row deleted is the one in Savings,
             // marked C, and its twin in Bank is marked D. That is why the message names Bank.
             return t.AddTransfer("Savings", "Bank", "2025-03-06", 2200, "C");
         }, "Everything", "The corresponding transaction in account 'Bank' was also deleted.", 2},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once before this body, so each pass closes that
        // state before opening its own. The last pass is closed by the framework's own TearDown.
        // The files are removed in between, so no rows carry over from the previous case.
        TearDown();
        wxRemoveFile(yearFile);
        wxRemoveFile(globalFile);
        SetUp();
        const wxString ordinal = c.make(*this);
        // The number is pasted into an SQL condition further down, which would not parse if it
        // were empty.
        ASSERT_FALSE(ordinal.empty());
        // Taken once the case's rows are recorded, so Undo is held to the state just before the
        // deletion and not to the bare set-up.
        const auto yearBefore = YearDump();
        const auto globalBefore = GlobalDump();
        Show(c.account);
        const long mouvements = testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements") +
                                testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsTitres");

        Delete(ordinal, c.message);

        EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements") +
                      testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsTitres"),
                  mouvements - c.rowsTaken);
        EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal=" + ordinal), 0);
        EXPECT_EQ(RowOf(ordinal), -1);
        EXPECT_TRUE(frame->buttonUndo->IsEnabled());
        // Captured before the reload, which would hide a row, colour or balance the deletion had
        // left wrong on screen. The reload then gives the reference to compare with.
        const Shown afterDeletion = Capture();
        ReloadShownAccount(*frame);
        EXPECT_EQ(afterDeletion, Capture());

        wxCommandEvent event;
        frame->OnBUTTONUndoClick(event);
        // Undo holds one step here: once used, there is nothing left to take back.
        EXPECT_FALSE(frame->buttonUndo->IsEnabled());
        EXPECT_EQ(YearDump(), yearBefore);
        EXPECT_EQ(GlobalDump(), globalBefore);
        // The row is listed again under its old number, not as a new row.
        EXPECT_GE(RowOf(ordinal), 0);
    }
}

// The count goes from 10 to 6 with the two trades. Deleting the sale gives back its 4 shares,
// which makes 10, and deleting the purchase takes off 10, which makes 0.
TEST_F(DeletionTest, TradeCashRowLeavesTheShareCountAsTheSecuritiesDeletionDoes)
{
    AddTrade("Broker", "Bank", "2025-02-04", "Buy", "ACME", 10, 100000, 1000);
    AddTrade("Broker", "Bank", "2025-03-04", "Sell", "ACME", 4, 50000, 1000);
    Show("Bank");
    const wxString sale = testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Categorie='Shares sold'");
    Delete(sale, "The corresponding transaction in account 'Broker' was also deleted.");
    EXPECT_EQ(testsupport::Scalar(*frame->globalDb, "SELECT Nombre FROM Titres WHERE Nom='ACME'"), "10");
    const wxString purchase =
        testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Categorie='Shares bought'");
    Delete(purchase, "The corresponding transaction in account 'Broker' was also deleted.");
    EXPECT_EQ(testsupport::Scalar(*frame->globalDb, "SELECT Nombre FROM Titres WHERE Nom='ACME'"), "0");
    // Both securities rows went with their cash rows, though neither was deleted from the Broker
    // account itself.
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsTitres"), 0);
}

// The line is a row of the list but not of the file, so its index must follow deletions above it,
// and deleting it must not touch the data.
TEST_F(DeletionTest, RowBelowTheTotalsToDateLine)
{
    const wxString late = AddRow("Bank", "2025-03-10", "Card debit", "D", 450, "Shop");
    Show("Bank");
    // Must be set before the refresh, which places the line. The row of 10 March then falls below
    // it.
    frame->totalsToDateText = "2025-03-01";
    RefreshDisplayWithToDate();
    const long line = frame->totalsToDateOrdinal;
    ASSERT_GE(line, 0);
    ASSERT_GT(RowOf(late), line);
    // The number of the first row, which stands above the line; taking it away moves the line from
    // index n to n - 1.
    const wxString early = Cell(0, colOrdinal);

    Delete(early, "");
    // The line moved up with the rows: it is still the line.
    EXPECT_EQ(frame->totalsToDateOrdinal, line - 1);
    EXPECT_TRUE(IsToDateLine(frame->listCtrlMouvements, frame->totalsToDateOrdinal));

    // "Delete" on the line takes only the line.
    const auto yearBefore = YearDump();
    // The index has changed since the first deletion, so it is read again here. The handler is
    // then called with no dialog answered, as none is expected for this line.
    Click(frame->totalsToDateOrdinal);
    wxCommandEvent event;
    frame->OnLISTCTRLMoveDelete(event);
    EXPECT_EQ(frame->totalsToDateOrdinal, -1);
    EXPECT_EQ(YearDump(), yearBefore);
    EXPECT_GE(RowOf(late), 0);
}

} // namespace listtest
