// Each account view on real year files and the real main frame: rows moved
// across the horizon, card use, headers, menus, balances, consolidated and
// securities views.

#include "viewfixture.h"

#include "foundation/ordinal.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"
#include "view/viewsteps.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using testsupport::AnswerMessage;
using testsupport::SeenMessage;
using viewtest::ViewTest;

namespace
{

// Writes accounts and rows into real year files, loads an account into the main frame with Show,
// then checks the frame's fields, labels, menus and tables. Amounts go in as whole cents and come
// out in labels as units with decimals, so 99000 reads "990,00". Tests often change the frame's
// settings or the tables between two loads, because the second load must work everything out again
// and keep nothing of the first. Refreshing and clicking a column header are further ways to
// rebuild the list and must give the same balances as a load. One test loads nothing and asks
// SQLite for its query plans instead.
TEST_F(ViewTest, RowsMoveAcrossTheHorizonKeepingTheirNumbers)
{
    AddAccount("Current", "Checking", 100000);
    AddAccount("Savings", "Savings", 0);
    // The horizon is inclusive: the row dated on it stays in Mouvements, while the one a day later
    // goes to the waiting table.
    const wxString onHorizon = AddRow("Current", "2025-03-27", "Check", "D", 1000);
    const wxString dayAfter = AddRow("Current", "2025-03-28", "Check", "D", 2000, "Shop", "Food", "", "kept note");
    AddRow("Savings", "2025-01-02", "Deposit", "C", 500);

    Show("Current");
    EXPECT_EQ(frame->cutoffDate, "2025-03-27");
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal=" + onHorizon), 1);
    // The waiting row is found by its old ordinal and still has its note, so a move carries over
    // the number and the texts.
    EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT Note FROM MouvementsEnAttente WHERE Ordinal=" + dayAfter),
              "kept note");
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal=" + dayAfter), 0);
    EXPECT_EQ(frame->listCtrlMouvements->FindOrdinal(onHorizon), 0);
    // The waiting row's 2000 is left out: 100000 - 1000 = 99000.
    EXPECT_EQ(frame->soldeProjected, 100000 - 1000);

    // A savings account shows everything; the checking account loaded after
    // it takes its own horizon again.
    Show("Savings");
    // Dates are compared as text, and this one sorts after every real date, so no row is held
    // back.
    EXPECT_EQ(frame->cutoffDate, "9999-99-99");
    // One more day in advance shifts the horizon from the 27th to the 28th, just enough to let the
    // waiting row in.
    frame->daysInAdvance = 16;
    Show("Current");
    EXPECT_EQ(frame->cutoffDate, "2025-03-28");
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal=" + dayAfter), 1);
    // Empty, because the row was moved back and not copied; left in both tables it would exist
    // twice under one number.
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsEnAttente"), 0);
    EXPECT_EQ(frame->soldeProjected, 100000 - 3000);
    EXPECT_EQ(frame->soldeToDate, 100000) << "rows after today count in the projected balance only";

    // Another year's file shows everything and moves nothing back.
    frame->daysInAdvance = 15;
    // Only the file name is changed by the test. Fifteen days would send the row of the 28th back
    // to waiting, but a file of another year has no horizon.
    frame->exerciseBaseFile = temp.File("Tallora2026.db");
    Show("Current");
    EXPECT_EQ(frame->cutoffDate, "9999-99-99");
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsEnAttente"), 0);
}

// A long account opens on the rows it shows: their numbers come from the
// index of the account's rows alone, then the rows in the table's order,
// neither reading the other accounts' rows nor sorting; a list whose order
// cannot be sorted in memory is read in that order through the same index.
TEST_F(ViewTest, AnAccountsListIsReadThroughItsIndex)
{
    AddAccount("Current", "Checking", 0);
    AddAccount("Other", "Checking", 0);
    AddRow("Current", "2025-01-05", "Check", "D", 100);
    AddRow("Other", "2025-01-06", "Check", "D", 200);
    // Joins the steps of the plan into one text, so each check below can search the whole plan and
    // print it on failure.
    const auto plan = [&](const wxString& sql) {
        std::string text;
        for (const std::string& row : testsupport::Rows(*frame->db, "EXPLAIN QUERY PLAN " + sql))
            text += row + "\n";
        return text;
    };
    // The plan must have two steps: the ordinals from the index without touching the table, then
    // each row by its primary key.
    const std::string byNumber = plan(AccountRowsQuery(frame->baseQuery, "Current", "2025-03-27"));
    // SQLite prints "<?" for any upper bound, "<=" included, so this text doesn't tell whether the
    // horizon's own day is in.
    EXPECT_NE(byNumber.find("USING COVERING INDEX MouvementsByAccount (Compte=? AND DateOperation<?)"),
              std::string::npos)
        << byNumber;
    EXPECT_NE(byNumber.find("SEARCH Mouvements USING INTEGER PRIMARY KEY (rowid=?)"), std::string::npos) << byNumber;
    // SQLite reports a separate sort as a temporary B-tree, so its absence means the rows already
    // come out in the wanted order.
    EXPECT_EQ(byNumber.find("TEMP B-TREE"), std::string::npos) << byNumber;

    const std::string inOrder =
        plan(AccountListQuery(frame->baseQuery, "Current", "2025-03-27", " DateOperation ASC, Montant ASC"));
    // The index is not a covering one here, as whole rows are read in a single pass. It also
    // supplies the order by date and amount, which is why no sort step may appear.
    EXPECT_NE(inOrder.find("USING INDEX MouvementsByAccount (Compte=? AND DateOperation<?)"), std::string::npos)
        << inOrder;
    EXPECT_EQ(inOrder.find("TEMP B-TREE"), std::string::npos) << inOrder;

    // Both give the account's rows, and only them.
    for (const wxString& sql : {AccountRowsQuery(frame->baseQuery, "Current", "2025-03-27"),
                                AccountListQuery(frame->baseQuery, "Current", "2025-03-27", " Ordinal")})
        EXPECT_EQ(testsupport::Rows(*frame->db, "SELECT Compte, DateOperation FROM (" + sql + ")"),
                  std::vector<std::string>{"Current|2025-01-05"});
}

// The list keeps a row's texts as the file's bytes: what it shows, and shows
// again after a sort, is what the file holds, for every kind of character
// and for a note longer than a row's packed texts can hold.
TEST_F(ViewTest, ListedTextsAreTheStoredOnes)
{
    AddAccount("Current", "Checking", 0);
    const wxString accents = wxString::FromUTF8("Caf\xC3\xA9 cr\xC3\xA8me \xE2\x80\x94 3 \xE2\x82\xAC, \xC3\xA9t\xC3\xA9");
    const wxString beyondPlane = wxString::FromUTF8("Clef \xF0\x9D\x84\x9E fin");
    // Some literals are cut after \x89 because a hex escape takes in every hex digit that follows,
    // and the d of "ducation" or the c of "cole" would become part of it. The 400 accented letters
    // take 800 bytes in UTF-8, so lengths in characters and in bytes differ.
    const struct
    {
        wxString tier, category, note;
    } cases[] = {
        {wxString::FromUTF8("L'\xC3\x89picerie"), wxString::FromUTF8("\xC3\x89" "ducation:\xC3\x89" "cole"), accents},
        {"Shop", "Food", beyondPlane},
        {"Shop", "Food", wxString(wxUniChar(0xE9), 400) + "|" + accents},
        {"Shop", "Food", wxString('x', 70000) + accents},
        {"", "", ""},
    };
    std::vector<wxString> ordinals;
    int day = 0;
    for (const auto& c : cases)
    {
        // Gives the rows different dates and amounts: 2025-01-01 with 100 up to 2025-01-05 with
        // 500.
        ++day;
        ordinals.push_back(AddRow("Current", wxString::Format("2025-01-%02d", day), "Check", "D", 100 * day, c.tier,
                                  c.category, "", c.note));
    }

    // Compares three cells of every row with a fresh read of the table. A failed ASSERT leaves
    // only this lambda, so the test itself goes on to its next step.
    const auto sameAsStored = [&](const char* when) {
        for (const wxString& ordinal : ordinals)
        {
            // Looked up anew on each call, since a sort changes the line a row is on.
            const long line = frame->listCtrlMouvements->FindOrdinal(ordinal);
            ASSERT_GE(line, 0) << when;
            for (const auto& [column, field] : {std::pair<long, const char*>{colTier, "Tier"},
                                                {colCategory, "Categorie"},
                                                {colNote, "Note"}})
                EXPECT_EQ(frame->listCtrlMouvements->Cell(line, column),
                          testsupport::Scalar(*frame->db,
                                              wxString("SELECT ") + field + " FROM Mouvements WHERE Ordinal=" + ordinal))
                    << when << ", row " << ordinal << ", " << field;
        }
    };
    Show("Current");
    sameAsStored("listed");
    // ResortListedMovements takes no argument, so the order has to be in sortOrder before the
    // call.
    frame->sortOrder = " Note DESC";
    ASSERT_TRUE(frame->ResortListedMovements());
    sameAsStored("sorted by note");
}

TEST_F(ViewTest, CardUseReachesLastYearsFileAndKeepsItsSign)
{
    // Last year's file must be there, with its card row, before the first load looks for it.
    testsupport::MakeYearFile(temp.File("Tallora2024.db"));
    testsupport::Exec(temp.File("Tallora2024.db"),
                      CreateSQLMouvement(false, "Mouvements", "900", "Current", "2024-12-20", "2024-12-20",
                                         "Card debit", "Garage", "D", "3000", "Car", "", "", "0", "", ""));
    SetToday("2025-01-10");
    AddAccount("Current", "Checking", 0);
    AddRow("Current", "2025-01-05", "Card credit", "C", 500);
    AddRow("Current", "2025-01-06", "Card debit", "D", 12000);
    // The second load must find the same total; one that added to the first would double it.
    for (int load = 0; load < 2; ++load)
    {
        Show("Current");
        // Credits count as plus and debits as minus, last year's 3000 included: 500 - 3000 - 12000
        // = -14500. The button shows this without sign or cents, "145".
        EXPECT_EQ(frame->encoursCarte, 500 - 3000 - 12000) << "load " << load;
        EXPECT_EQ(frame->buttonEncoursCarte->GetLabel(), "145");
        EXPECT_TRUE(frame->buttonEncoursCarte->IsShown());
    }
    // A further card debit raises the use shown, never lowers it.
    frame->UpdateEncoursCarte(frame->buttonEncoursCarte, "D", 1000);
    // The debit takes the total from -14500 to -15500. Adding 1000 to the negative total instead
    // would give "135".
    EXPECT_EQ(frame->buttonEncoursCarte->GetLabel(), "155");

    AddAccount("Other", "Checking", 0);
    AddRow("Other", "2025-01-05", "Check", "D", 100);
    Show("Other");
    EXPECT_FALSE(frame->buttonEncoursCarte->IsShown());
    // An account without card rows must reset the total, or the -14500 of the account shown before
    // would remain.
    EXPECT_EQ(frame->encoursCarte, 0);
}

TEST_F(ViewTest, FiscalYearHeaderAndAssociationMenu)
{
    AddAccount("Club", "Checking", 0);
    AddRow("Club", "2025-01-05", "Check", "D", 100);
    frame->exerciseStartMonth = 9;
    frame->exerciseEndMonth = 8;
    frame->exerciseStartYear = 2024;
    frame->exerciseEndYear = 2025;
    frame->exerciseLabel = "2024-2025";
    // Names the category that marks a membership fee; the row added at the end of the test uses
    // it.
    testsupport::Exec(*frame->globalDb, "UPDATE Preferences SET CategorieCotisation = 'Fees'");
    // Counted while the Association menu is in the bar, so the later checks can expect this number
    // with the menu and one less without it.
    const size_t menus = frame->menuBar->GetMenuCount();
    Show("Club");
    EXPECT_EQ(frame->staticAccountName->GetLabel(), "September 2024 - August 2025");
    EXPECT_EQ(frame->menuBar->GetMenuCount(), menus);
    EXPECT_EQ(frame->menuBar->GetMenuLabelText(3), "Association");
    EXPECT_FALSE(frame->menuBar->IsEnabled(ID_MENUITEM_ASSOCIATION_MEMBERSHIP)) << "no fee row";
    EXPECT_TRUE(frame->messageOtherYear.Contains("exercise"));

    frame->exerciseStartMonth = 1;
    frame->exerciseEndMonth = 12;
    frame->exerciseStartYear = frame->exerciseEndYear = 2025;
    frame->exerciseLabel = "2025";
    Show("Club");
    EXPECT_EQ(frame->staticAccountName->GetLabel(), "2025");
    // A calendar year takes the menu out, and the menus after it move up one place, so position 3
    // then holds another.
    EXPECT_EQ(frame->menuBar->GetMenuCount(), menus - 1);
    EXPECT_NE(frame->menuBar->GetMenuLabelText(3), "Association");
    Show("Club");
    EXPECT_EQ(frame->menuBar->GetMenuCount(), menus - 1) << "left alone without the menu";

    // Both years stay at 2025 from the step above; the months and the label are enough to bring
    // the menu back.
    frame->exerciseStartMonth = 9;
    frame->exerciseEndMonth = 8;
    frame->exerciseLabel = "2024-2025";
    AddRow("Club", "2025-01-06", "Deposit", "C", 2500, "Member", "Fees");
    Show("Club");
    EXPECT_EQ(frame->menuBar->GetMenuLabelText(3), "Association");
    EXPECT_TRUE(frame->menuBar->IsEnabled(ID_MENUITEM_ASSOCIATION_MEMBERSHIP));
}

TEST_F(ViewTest, LoanLimitAvailableAndLifeInsurance)
{
    // The loan stands at -40000,00 with a limit of 50000,00, which leaves 10000,00 available. The
    // two rows of 100 cancel out and so don't change that figure.
    AddAccount("Mortgage", "Loan", -4000000, "15", true, "50000,00");
    AddRow("Mortgage", "2025-01-05", "Transfer received", "C", 100);
    AddRow("Mortgage", "2025-01-06", "Transfer sent", "D", 100);
    Show("Mortgage");
    EXPECT_EQ(frame->staticCaptionToCome->GetLabel(), "Limit");
    EXPECT_EQ(frame->staticCaptionProjected->GetLabel(), "Available");
    EXPECT_EQ(frame->staticSoldeToCome->GetLabel(), "50000,00");
    EXPECT_EQ(frame->staticSoldeProjected->GetLabel(), "10000,00");
    // Refreshed and sorted, "Available" is still the limit plus the balance.
    frame->RefreshDisplay(frame->compte, wxString(), false, false);
    EXPECT_EQ(frame->staticSoldeProjected->GetLabel(), "10000,00");
    // The event is built by hand and given straight to the handler, which needs the column number
    // to know what to sort by.
    wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVEMENTS);
    click.m_col = colTier;
    frame->OnLISTCTRLColClick(click);
    EXPECT_EQ(frame->staticSoldeProjected->GetLabel(), "10000,00");

    AddAccount("Life", "Life Insurance", 500000);
    AddRow("Life", "2025-01-05", "Deposit", "C", 1000);
    Show("Life");
    // Life insurance has no projected or coming balance, so the loan's texts must be cleared from
    // both labels.
    EXPECT_EQ(frame->staticSoldeProjected->GetLabel(), "");
    EXPECT_EQ(frame->staticSoldeToCome->GetLabel(), "");
    EXPECT_FALSE(frame->staticCaptionProjected->IsEnabled());
    // 5000,00 at the opening plus the deposit of 10,00.
    EXPECT_EQ(frame->staticSoldeToDate->GetLabel(), "5010,00");
}

TEST_F(ViewTest, ConsolidatedViewOfItsOwnMembersOnly)
{
    AddAccount("Current", "Checking", 100000);
    AddAccount("Joe's", "Checking", 20000);
    AddAccount("Other", "Checking", 5000000);
    AddAccount("CORPORATE", "Checking", 0);
    AddConsolidated("Home", {"Current", "Joe's"});
    // "Home2" starts with "Home", so a lookup by prefix would wrongly bring the account Other into
    // the first view.
    AddConsolidated("Home2", {"Other"});
    AddRow("Current", "2025-03-01", "Check", "D", 1000);
    AddRow("Joe's", "2025-03-02", "Deposit", "C", 3000);
    AddRow("Other", "2025-03-02", "Deposit", "C", 777);
    AddRow("Joe's", "2025-04-02", "Deposit", "C", 9000); // next month

    Show("Home");
    // The text is made to stand between the quotes of Compte='...', where it becomes a condition
    // on both accounts. That is why it lacks its outer quotes and why the apostrophe in the name
    // is doubled.
    EXPECT_EQ(frame->compte, "Current' OR Compte='Joe''s");
    // The members' opening balances together: 100000 + 20000. The 5000000 of Other must not be in
    // it.
    EXPECT_EQ(frame->consolidatedOpeningBalance, 120000);
    EXPECT_EQ(frame->listCtrlMouvements->RowCount(), 4) << "two rows, totals and net";
    // Gives 122000; neither the April deposit nor the row of Other counts.
    EXPECT_EQ(frame->soldeProjected, 120000 - 1000 + 3000);
    EXPECT_EQ(frame->consolidatedMembers.size(), 2u);
    EXPECT_EQ(frame->listCtrlMouvements->GetColumnCount(), 12);

    // Refreshed and sorted: the same opening balance and the same balances.
    const long projected = frame->soldeProjected;
    frame->RefreshDisplay(frame->compte, wxString(), false, false);
    EXPECT_EQ(frame->soldeProjected, projected);
    wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVEMENTS);
    // Sorting rebuilds the list by another path than loading, so the balance is checked again
    // after it.
    click.m_col = colDebit;
    frame->OnLISTCTRLColClick(click);
    EXPECT_EQ(frame->soldeProjected, projected);

    // A name holding "OR" is an account like any other.
    AddRow("CORPORATE", "2025-03-03", "Check", "D", 100);
    AddRow("CORPORATE", "2025-03-20", "Check", "D", 200);
    Show("CORPORATE");
    frame->RefreshDisplay(frame->compte, wxString(), false, false);
    // A name taken for a consolidated view because of the letters "OR" would not get the checking
    // account's own horizon.
    EXPECT_EQ(frame->cutoffDate, "2025-03-27");
    // Both rows are before the horizon: -100 - 200 = -300.
    EXPECT_EQ(frame->soldeProjected, -300);
}

TEST_F(ViewTest, EmptiedListShowsTheOpeningBalance)
{
    AddAccount("Current", "Checking", 100000);
    const wxString only = AddRow("Current", "2025-03-01", "Check", "D", 1000);
    Show("Current");
    EXPECT_EQ(frame->staticSoldeToDate->GetLabel(), "990,00");
    // Deleted behind the frame's back, so only a refresh that reads the table again can see that
    // the list is now empty.
    frame->db->ExecuteUpdate("DELETE FROM Mouvements WHERE Ordinal=" + only);
    frame->RefreshDisplay(frame->compte, wxString(), false, false);
    EXPECT_EQ(frame->listCtrlMouvements->RowCount(), 0);
    EXPECT_EQ(frame->staticSoldeToDate->GetLabel(), "1000,00");
    EXPECT_EQ(frame->staticSoldeProjected->GetLabel(), "1000,00");

    // A new account without rows: the message, an empty list, the opening balance.
    AddAccount("Empty", "Checking", 2500);
    SeenMessage seen;
    // The load opens a modal message, which has to be answered from here or the test would wait
    // for a user.
    wxTEST_DIALOG(Show("Empty"), AnswerMessage(wxOK, &seen));
    EXPECT_TRUE(seen.text.StartsWith("No transactions recorded for the period"));
    EXPECT_EQ(frame->staticSoldeToDate->GetLabel(), "25,00");
}

TEST_F(ViewTest, SecuritiesViewListsTheOpenFilesRows)
{
    AddAccount("Current", "Checking", 100000);
    AddRow("Current", "2025-01-05", "Transfer sent", "D", 20000);
    AddSecurities("Shares", "Current");
    SetToday("2026-02-01"); // a past year's file is open
    frame->exerciseBaseFile = temp.File("Tallora2026.db");
    // Written straight into the table with fixed ordinals: a sale marked "r" and a dividend marked
    // "R-03", so the two kinds of mark can be told apart below.
    frame->db->ExecuteUpdate("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, "
                             "CoutTitres, Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES "
                             "(50, 'Shares', '2025-02-03', 'Sell', 'ACME', -10, 150000, 500, 150.5, 'Shares', 'r', "
                             "'', 0), (51, 'Shares', '2025-03-03', 'Dividends', 'ACME', 0, 0, 0, 0, 'Dividends', "
                             "'R-03', '', 1234)");
    frame->separatorComma = false;
    Show("Shares");
    ASSERT_EQ(frame->listCtrlMouvements->RowCount(), 2);
    EXPECT_EQ(frame->listCtrlMouvements->Cell(0, 3), "-10");
    EXPECT_EQ(frame->listCtrlMouvements->Cell(0, 6), "1500.00");
    // The dividend row has a quantity of 0, which is listed as an empty cell.
    EXPECT_EQ(frame->listCtrlMouvements->Cell(1, 3), "");
    EXPECT_EQ(frame->listCtrlMouvements->Cell(1, 10), "12,34");
    // Only the sale's "r" counts as not yet validated; "R-03" does not. One such row is enough to
    // enable the button.
    EXPECT_EQ(frame->nbRapprochesNonValides, 1);
    EXPECT_EQ(frame->nbMouvementsListed, 1);
    EXPECT_TRUE(frame->buttonValiderSolde->IsEnabled());
    // The balance is that of the current account, not of the shares: 1000,00 less the 200,00 sent.
    EXPECT_EQ(frame->staticCCAssocie->GetLabel(), "(Associated current account: Current - balance: 800,00 (EUR))");
    EXPECT_TRUE(frame->bitmapButtonNouveauMouvement->IsEnabled());

    // The associated account made inactive.
    frame->db->ExecuteUpdate("UPDATE ComptesCourants SET Modifiable='N' WHERE Compte='Current'");
    Show("Shares");
    EXPECT_EQ(frame->staticHeader3->GetLabel(), "Shares (Inactive)");
    // New transactions are refused here because of the associated account, although the securities
    // account itself was not touched.
    EXPECT_FALSE(frame->bitmapButtonNouveauMouvement->IsEnabled());
}

TEST_F(ViewTest, FontSizesStayWithinBounds)
{
    AddAccount("Current", "Checking", 0);
    AddRow("Current", "2025-03-01", "Check", "D", 1000);
    Show("Current");
    // The size is held both in this field and in the list's font, so the two are set together.
    frame->listControlFontSize = 7;
    frame->listFont.SetPointSize(7);
    wxCommandEvent press;
    frame->OnBITMAPBUTTONTransctionsMinusClick(press);
    EXPECT_EQ(frame->listControlFontSize, 6);
    EXPECT_EQ(testsupport::Scalar(*frame->globalDb, "SELECT ListControlFontSize FROM Preferences"), "6");
    frame->OnBITMAPBUTTONTransctionsMinusClick(press);
    // 6 is the lower bound, so a second press changes nothing.
    EXPECT_EQ(frame->listControlFontSize, 6);
    frame->listControlFontSize = 40;
    frame->OnBITMAPBUTTONTransactionsPlusClick(press);
    EXPECT_EQ(frame->listControlFontSize, 40);
    // The field was set to 40 directly, so the stored 6 shows that the refused press did not save
    // it.
    EXPECT_EQ(testsupport::Scalar(*frame->globalDb, "SELECT ListControlFontSize FROM Preferences"), "6")
        << "a refused press stores nothing";
    EXPECT_EQ(frame->listCtrlMouvements->RowCount(), 1);

    // Starts at the lower bound: the minus press is refused, then the plus press goes to 7 and is
    // stored.
    frame->applicationFontSize = 6;
    frame->OnBITMAPBUTTONApplicationMinusClick(press);
    EXPECT_EQ(frame->applicationFontSize, 6);
    frame->OnBITMAPBUTTONApplicationPlusClick(press);
    EXPECT_EQ(frame->applicationFontSize, 7);
    EXPECT_EQ(testsupport::Scalar(*frame->globalDb, "SELECT ApplicationFontSize FROM Preferences"), "7");
}

} // namespace
