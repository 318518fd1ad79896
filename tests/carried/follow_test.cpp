// Carried opening balances over three year files written by the program,
// every later year carried from the one before by Generation, then one write
// to an old year as the program makes it (each writer of rows and balances):
// the writer answers as it should and its write is in the file, and
// afterwards every carried opening balance is the year before's closing
// balance worked out here from the rows of every file (the last valuation
// row deciding where there is one), a typed one stays as typed, carrying the
// years again from the rows changes nothing, and no write went around the
// watch. For a January-December and a September-August year.

#include "chain.h"

#include "accounts/account_order.h"
#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "database/carried.h"
#include "database/nextyear.h"
#include "database/transaction.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "database/yearwatch.h"
#include "dbhelpers.h"
#include "diskfaults.h"
#include "entry/entry_recording.h"
#include "foundation/dberror.h"
#include "harness.h"
#include "listactions/deletion.h"
#include "listactions/moves.h"
#include "messages.h"
#include "pending/pendingactions.h"
#include "recorder.h"
#include "securities/securities_recording.h"
#include "securitiesentry.h"

#include <wx/filefn.h>

#include <functional>
#include <string>
#include <vector>

using namespace testsupport;
using namespace carriedtests;

namespace
{

// The form opened on a booked row of year k, as the list opens it.
entry::ModifiedTransaction Modification(Chain& c, wxSQLite3Database& db, long k, const wxString& ordinal)
{
    // The columns are read back by position as f[0] to f[7], so a change to this list must be made
    // in the same order below. The note is fetched through IFNULL, so a row without one gives an
    // empty last field.
    const std::vector<std::string> found =
        Rows(db, "SELECT Compte, DateOperation, Instrument, Tier, DebitCredit, Montant, Categorie, IFNULL(Note, '') "
                 "FROM Mouvements WHERE Ordinal = " + ordinal);
    EXPECT_EQ(found.size(), 1u);
    // The '\0' turns off wxSplit's escape character, so a backslash in a payee or a note stays as
    // it is. A '|' inside one of the texts would still shift the fields after it.
    const wxArrayString f = wxSplit(wxString::FromUTF8(found.front().c_str()), '|', '\0');
    entry::ModifiedTransaction t;
    t.ordinal = ordinal;
    t.compte = f[0];
    // The initial values and the current ones start equal, so the form counts as untouched until a
    // test sets a field. A test that changes the date also sets dateChanged itself.
    t.initialDateOperation = t.dateOperation = f[1];
    t.initialInstrument = t.instrument = f[2];
    t.initialTier = t.tier = f[3];
    t.debitCredit = f[4];
    t.initialMontant = t.montant = f[5];
    t.initialCategorie = t.categorie = f[6];
    t.initialNote = t.note = f[7];
    t.numGrandLivre = "0";
    // Year k starts in 2024 + k. With month 9 and k = 1 the year runs from 9/2025 to 8/2026; with
    // month 1 it begins and ends in 2025, in months 1 and 12.
    t.exercise.startYear = 2024 + k;
    t.exercise.startMonth = c.month;
    t.exercise.endYear = c.month == 1 ? 2024 + k : 2025 + k;
    t.exercise.endMonth = c.month == 1 ? 12 : c.month - 1;
    t.exercise.label = c.Label(k);
    // The last of the three years has no file after it, so its form gets an empty path; reading
    // files[k + 1] there would run past the end.
    t.nextYearFile = k < 2 ? c.files[k + 1] : wxString();
    return t;
}

// The rows of every file that a condition picks, in both tables.
long RowsEverywhere(const Chain& c, const wxString& where)
{
    // A write may move a row to another year's file or between the booked and the pending table.
    // Summing over all of them gives 1 wherever a moved row lands, 2 if it was copied without
    // being removed, and 0 if it was lost.
    long count = 0;
    for (const wxString& file : c.files)
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            count += Count(file, wxString("SELECT COUNT(*) FROM ") + table + " WHERE " + where);
    return count;
}

// Makes an SQL string literal: each quote inside is doubled, so O'Brien becomes 'O''Brien' and
// does not end the literal early.
wxString Quoted(const wxString& text)
{
    wxString doubled = text;
    doubled.Replace("'", "''");
    return "'" + doubled + "'";
}

// The account form's change of name (and of nothing else unless asked).
accounts::RecordResult Rename(wxSQLite3Database& db, const wxString& from, const wxString& to,
                              const wxString& balance = wxString())
{
    // The form is filled from the stored account, and the same stored account is handed to
    // RecordAccount, so the two differ in nothing but the fields set below.
    const accounts::StoredAccount stored = accounts::LoadStoredAccount(&db, from, "Savings");
    accounts::AccountForm form = accounts::FormOfStored(stored);
    form.name = to;
    // An empty balance means the form keeps the one it was filled with. A typed one is written as
    // a user would, with a decimal comma: "1000,00" stands for 100000 cents.
    if (!balance.empty())
        form.balance = balance;
    // Titres is among all the accounts but not among the current ones, being a securities account.
    // The lists hold the names as they are before the change.
    wxArrayString all = wxSplit("Main,Livret,Assurance,Empty,Titres", ','),
                  current = wxSplit("Main,Livret,Assurance,Empty", ',');
    // AccountLists is given the addresses of the two local arrays, so they have to live until
    // RecordAccount has returned.
    accounts::AccountLists lists;
    lists.all = &all;
    lists.current = &current;
    // The true marks a change to an existing account; the case that makes an account anew passes
    // false and a blank StoredAccount.
    return accounts::RecordAccount(&db, true, form, stored, lists, {});
}

// One case of the table in All: a write to run on freshly made files, and the balances the check
// afterwards must take as typed instead of carried.
struct Write
{
    // Names the case in the trace of a failure, as all the cases run inside one test.
    const char* what;
    // The write, with its answer and what it left in the files checked.
    std::function<void(Chain&)> run;
    // Balances typed by the write.
    Typed typed = {};
};

// Runs the table of writes over the chain of three files. The table is static: each entry receives
// the chain as an argument, so nothing in it is tied to one test object.
class Writes : public Chain
{
public:
    static std::vector<Write> All();
};

// Each entry may count on untouched files, because the test makes them again before it. Amounts
// such as 12345 or 50000 are chosen so that a count by amount finds the rows of that case alone.
// An entry without a third part expects the typed balances to be those of the setup.
std::vector<Write> Writes::All()
{
    return {
        {"a row recorded",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 // Row answers with the new row's ordinal, and the count asks for that ordinal
                 // together with the amount, so it is this very row that must be in the file.
                 const wxString ordinal =
                     YearRecorder(db, g, 2024, c.month).Row("Main", c.Day(0, 3, 7), "Check", "Shop", "D", 12345, "Food");
                 EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Mouvements WHERE Montant = 12345 AND Ordinal = " + ordinal), 1);
             });
         }},
        {"a row's new amount",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 // The rent is 80000 before the change, so year 0's closing balance has to move by
                 // 11000, and the opening balances of both later years with it.
                 entry::ModifiedTransaction t = Modification(c, db, 0, c.rent[0]);
                 t.montant = "91000";
                 EXPECT_FALSE(entry::RecordModification(&db, t).notStored);
                 EXPECT_EQ(Scalar(db, "SELECT Montant FROM Mouvements WHERE Ordinal = " + c.rent[0]), "91000");
             });
         }},
        {"a row dated into the next year",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = Modification(c, db, 0, c.rent[0]);
                 // The 20th of the next year's first month: 20 January 2025 for a calendar year,
                 // 20 September 2025 for one that starts in September. The row leaves year 0's
                 // closing balance.
                 t.dateOperation = c.Day(1, 0, 20);
                 t.dateChanged = true;
                 EXPECT_FALSE(entry::RecordModification(&db, t).notStored);
             });
             // Counted over every file, as the row need not be in year 0's file any more. Exactly
             // one means it was neither lost nor left behind as a second copy.
             EXPECT_EQ(RowsEverywhere(c, "Compte = 'Main' AND Montant = 80000 AND DateOperation = " +
                                             Quoted(c.Day(1, 0, 20))),
                       1);
         }},
        {"a transfer deleted",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 // The ordinal names one side of the transfer, and the other side has to go with
                 // it. Both accounts' closing balances change, so both must be followed.
                 EXPECT_EQ(DeleteTransaction(&db, &g, c.transfer[0]).outcome, DeletionOutcome::Deleted);
             });
             EXPECT_EQ(RowsEverywhere(c, "Montant = 50000"), 0) << "both sides go";
         }},
        {"a deletion undone",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 const DeletionResult deleted = DeleteTransaction(&db, &g, c.transfer[0]);
                 // Inside a lambda a failed ASSERT leaves that lambda alone; the checks after In
                 // still run. It stands here because the restore below needs the record of a
                 // deletion that took place.
                 ASSERT_EQ(deleted.outcome, DeletionOutcome::Deleted);
                 // Checked between the two steps: without it, a deletion that did nothing would
                 // pass, since the rows would be there at the end anyway.
                 EXPECT_EQ(RowsEverywhere(c, "Montant = 50000"), 0);
                 EXPECT_EQ(RestoreDeletion(&db, &g, deleted.record), RestoreOutcome::Restored);
             });
             EXPECT_EQ(RowsEverywhere(c, "Montant = 50000"), 2) << "both sides come back";
         }},
        {"a series' new amount",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 // The lowest ordinal is the first row of the pending series. Starting from it,
                 // the change has to reach all three rows of the year.
                 const wxString first =
                     Scalar(db, "SELECT MIN(Ordinal) FROM MouvementsEnAttente WHERE Tier = 'Phone'");
                 const PendingChange changed = ModifyPendingAmount(&db, ReadPendingRow(&db, first), false, "4000");
                 EXPECT_EQ(changed.rows, 3);
                 // The answer's row count and the file's own content are checked apart, so a wrong
                 // count and an unwritten change each show.
                 EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Tier = 'Phone' AND Montant = 4000"),
                           3);
             });
         }},
        {"a series deleted",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 const wxString first =
                     Scalar(db, "SELECT MIN(Ordinal) FROM MouvementsEnAttente WHERE Tier = 'Phone'");
                 // The three rows are read through the first one before they go; the count below
                 // then confirms that the table holds none of them.
                 EXPECT_EQ(DeletePendingSeries(&db, ReadPendingRow(&db, first), false).rows, 3);
                 EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Tier = 'Phone'"), 0);
             });
         }},
        {"a repetition",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 const long copies = YearRecorder(db, g, 2024, c.month)
                                         .Repeat("Livret", c.Day(0, 2, 20), "Bank", "C", 1500, "Interest", 4, c.Day(0, 0, 1));
                 EXPECT_EQ(copies, 4);
             });
             // The four copies are looked for in both tables, since a copy may be booked or still
             // pending, and either kind counts in the balance.
             EXPECT_EQ(RowsEverywhere(c, "Compte = 'Livret' AND Categorie = 'Interest' AND Montant = 1500"), 4);
         }},
        {"a balance typed in the account form",
         [](Chain& c) { c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) { Chain::TypeBalance(db, "Livret", 100000); }); },
         {{{0, "Livret"}, 100000}}},
        {"a carried balance typed in the account form",
         [](Chain& c) { c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database&) { Chain::TypeBalance(db, "Livret", 70000); }); },
         {{{1, "Livret"}, 70000}}},
        {"an account renamed with its balance typed, then a row the year before",
         [](Chain& c) {
             // The new name is given in year 1, yet the row below is recorded under it in year 0,
             // so the rename must have reached the earlier file before that second write.
             c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 ASSERT_EQ(Rename(db, "Livret", "Epargne", "1000,00").outcome, accounts::RecordOutcome::Recorded);
             });
             // This adds 6300 to year 0's closing balance. Year 1 must not take it up, because its
             // 100000 was typed; year 2 is carried from year 1 and its rows.
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 EXPECT_FALSE(YearRecorder(db, g, 2024, c.month)
                                  .Row("Epargne", c.Day(0, 5, 2), "Deposit", "Me", "C", 6300, "Gift")
                                  .empty());
             });
         },
         {{{1, "Epargne"}, 100000}}},
        // The rename is seen by the watch: what the rows left under the old
        // name they brought to the new one.
        {"an account with rows renamed",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 ASSERT_EQ(Rename(db, "Livret", "Epargne").outcome, accounts::RecordOutcome::Recorded);
             });
             // Each file must hold the new name exactly once: 0 would mean a year the rename did
             // not reach, 2 a second account made beside the renamed one.
             for (const wxString& file : c.files)
                 EXPECT_EQ(Count(file, "SELECT COUNT(*) FROM ComptesCourants WHERE Compte = 'Epargne'"), 1) << file;
         }},
        // The account had no rows: it may go, and the years after it follow
        // the balance it took away.
        {"an account without rows deleted",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 // The typed 50000 gives the later years an amount to lose when the account goes;
                 // otherwise the deletion would give little to follow.
                 Chain::TypeBalance(db, "Empty", 50000);
                 EXPECT_EQ(accounts::DeleteAccount(&db, "Empty", accounts::AccountLists()),
                           accounts::DeleteOutcome::Deleted);
                 EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM ComptesCourants WHERE Compte = 'Empty'"), 0);
             });
         }},
        {"an account without rows deleted and made again under its name",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 // The first account's 50000 must leave no trace: after the new one is made, the
                 // later years have to start from its 30000.
                 Chain::TypeBalance(db, "Empty", 50000);
                 ASSERT_EQ(accounts::DeleteAccount(&db, "Empty", accounts::AccountLists()),
                           accounts::DeleteOutcome::Deleted);
                 // Main serves as a filled-in form to start from; the name, type and balance are
                 // then replaced. "300,00" becomes the 30000 cents listed as typed below.
                 accounts::AccountForm form =
                     accounts::FormOfStored(accounts::LoadStoredAccount(&db, "Main", "Checking"));
                 form.name = "Empty";
                 form.type = "Savings";
                 form.balance = "300,00";
                 EXPECT_EQ(
                     accounts::RecordAccount(&db, false, form, accounts::StoredAccount(), accounts::AccountLists(), {})
                         .outcome,
                     accounts::RecordOutcome::Recorded);
             });
         },
         {{{0, "Empty"}, 30000}}},
        {"a QIF import into an empty account",
         [](Chain& c) {
             // The first record, a transfer from the account to itself named "Opening balance",
             // gives the balance and is not a row, so one row is recorded. 500.00 is typed as
             // 50000 and the row adds 20000: year 0 closes, and year 1 opens, at 70000.
             const QifImportOutcome outcome =
                 c.Import(0, "Empty", "!Type:Bank\nD" + c.QifDay(0, 0, 1) + "\nT500.00\nPOpening balance\nL[Empty]\n^\nD" +
                                          c.QifDay(0, 3, 4) + "\nT200.00\nPBank\nLInterest\n^\n");
             EXPECT_EQ(outcome.recorded, 1);
             EXPECT_FALSE(outcome.fileBalanceUnused);
         },
         {{{0, "Empty"}, 50000}}},
        // The file's opening balance over one carried from the year before
        // is the user's: carried again from the rows, it stays.
        {"a QIF opening balance imported into a carried year's account without rows",
         [](Chain& c) {
             // Here year 1 holds the typed 50000 and its row adds 20000, so year 2 opens at 70000
             // while year 0 is left as it was.
             const QifImportOutcome outcome =
                 c.Import(1, "Empty", "!Type:Bank\nD" + c.QifDay(1, 0, 1) + "\nT500.00\nPOpening balance\nL[Empty]\n^\nD" +
                                          c.QifDay(1, 3, 4) + "\nT200.00\nPBank\nLInterest\n^\n");
             EXPECT_EQ(outcome.recorded, 1);
             EXPECT_FALSE(outcome.fileBalanceUnused);
         },
         {{{1, "Empty"}, 50000}}},
        {"a QIF import into a carried year's account with rows",
         [](Chain& c) {
             // The two rows take 30.00 and 12.50, together 4250 cents. The opening balance moves
             // the other way by as much, so the closing balance stays. Year 1's opening balance is
             // carried, so the change is made where it was typed, in year 0: 100000 becomes
             // 104250.
             const QifImportOutcome outcome = c.Import(
                 1, "Main", "!Type:Bank\nD" + c.QifDay(1, 1, 4) + "\nT-30.00\nPShop\nLFood\n^\nD" + c.QifDay(1, 2, 4) +
                                "\nT-12.50\nPShop\nLFood\n^\n");
             EXPECT_EQ(outcome.recorded, 2);
             EXPECT_TRUE(outcome.balanceLowered);
             // Not deferred means the change to year 0 was written during the import itself and
             // does not wait for a later start.
             EXPECT_FALSE(outcome.earlierYearsDeferred);
         },
         {{{0, "Main"}, 100000 + 4250}}},
        // The year between is carried: the import writes the oldest year
        // alone, which carries its change through the middle one at once.
        {"a QIF import into the latest of three years, its file's opening balance left aside",
         [](Chain& c) {
             const QifImportOutcome outcome = c.Import(
                 2, "Main", "!Type:Bank\nD" + c.QifDay(2, 0, 1) + "\nT999.00\nPOpening balance\nL[Main]\n^\nD" +
                                c.QifDay(2, 1, 4) + "\nT-30.00\nPShop\nLFood\n^\nD" + c.QifDay(2, 2, 4) +
                                "\nT-12.50\nPShop\nLFood\n^\n");
             // Three records are read but two recorded: the account already has rows, so the
             // file's 999.00 is neither a row nor a new balance, and fileBalanceUnused reports it.
             // Year 0 again ends at 104250.
             EXPECT_EQ(outcome.recorded, 2);
             EXPECT_TRUE(outcome.balanceLowered);
             EXPECT_TRUE(outcome.fileBalanceUnused);
             EXPECT_FALSE(outcome.earlierYearsDeferred);
         },
         {{{0, "Main"}, 100000 + 4250}}},
        {"a valuation re-dated before another",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = Modification(c, db, 0, c.value[0]);
                 // Moved to the year's first day, this valuation no longer comes last, so another
                 // one decides the closing balance although no amount changed.
                 t.dateOperation = c.Day(0, 0, 1);
                 t.dateChanged = true;
                 EXPECT_FALSE(entry::RecordModification(&db, t).notStored);
                 EXPECT_EQ(Scalar(db, "SELECT DateOperation FROM Mouvements WHERE Ordinal = " + c.value[0]), c.Day(0, 0, 1));
             });
         }},
        {"a deposit changed into a valuation",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = Modification(c, db, 0, c.deposit[0]);
                 t.dateOperation = c.Day(0, 10, 1);
                 t.dateChanged = true;
                 // The instrument is what makes a row a valuation. From then on its amount states
                 // the account's value at that date instead of adding to it.
                 t.instrument = "Update value";
                 t.categorie = "Update value";
                 EXPECT_FALSE(entry::RecordModification(&db, t).notStored);
                 EXPECT_EQ(Scalar(db, "SELECT Instrument FROM Mouvements WHERE Ordinal = " + c.deposit[0]),
                           "Update value");
             });
         }},
        {"a deposit changed into a valuation on its own date",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = Modification(c, db, 0, c.deposit[0]);
                 // Neither the date nor the category changes here, so the follow has to notice the
                 // instrument alone.
                 t.instrument = "Update value";
                 EXPECT_FALSE(entry::RecordModification(&db, t).notStored);
                 EXPECT_EQ(Scalar(db, "SELECT Instrument FROM Mouvements WHERE Ordinal = " + c.deposit[0]),
                           "Update value");
             });
         }},
        // A card statement of the second year's first days whose purchases
        // were made in the first year's last: ungrouped, they count in the
        // first year.
        {"a composite ungrouped across the year's end",
         [](Chain& c) {
             c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 // The bank's row is in year 1's first month, its two parts in year 0's last.
                 // Ungrouping moves 4000 + 2500 = 6500 from one year to the other, so year 1's
                 // opening balance changes although the write was made to year 1's own file.
                 const wxString bank = YearRecorder(db, g, 2025, c.month)
                                           .Composite("Main", c.Day(1, 0, 5), "C", "REM-1",
                                                      {{"Alice", 4000, "Gifts", c.Day(0, 11, 28)},
                                                       {"Bob", 2500, "Gifts", c.Day(0, 11, 30)}});
                 ASSERT_FALSE(bank.empty());
                 EXPECT_EQ(UngroupComposite(&db, bank), 2);
                 // Neither the bank's row nor a part may stay in year 1; a part left there would
                 // be counted in both years.
                 EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Mouvements WHERE Note = 'REM-1' OR Ordinal = " + bank), 0);
             });
             // The rows must now stand on their own, with no Nature set; IFNULL makes a null one
             // count as empty.
             EXPECT_EQ(RowsEverywhere(c, "Compte = 'Main' AND IFNULL(Nature, '') = '' AND DateOperation BETWEEN " +
                                             Quoted(c.Day(0, 11, 28)) + " AND " + Quoted(c.LastDay(0))),
                       2);
         }},
        {"a share bought, then its securities account paying through another account",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 EXPECT_FALSE(RecordSecuritiesEntry(&db, &g,
                                                    SecuritiesOperation("Titres", "Main", c.Day(0, 3, 2), "Buy", "ACME",
                                                                        10, 51000, 0, "Buy"))
                                  .ordinal.empty());
                 // Loaded after the purchase, so that the change of associated account is made
                 // with a share operation already stored.
                 const accounts::StoredAccount stored = accounts::LoadStoredAccount(&db, "Titres", "Stocks");
                 accounts::AccountForm form = accounts::FormOfStored(stored);
                 form.associatedAccount = "Livret";
                 accounts::ShareCategories categories{"Shares bought", "Shares sold", "Revenues:Dividends"};
                 ASSERT_EQ(accounts::RecordAccount(&db, true, form, stored, accounts::AccountLists(), categories).outcome,
                           accounts::RecordOutcome::Recorded);
                 // The 51000 paid from Main now has to stand in Livret. Two accounts' closing
                 // balances change at once, one up and one down, and both are followed.
                 EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Mouvements WHERE Compte = 'Livret' AND Montant = 51000"), 1);
             });
         }},
        {"Generation of the middle year again, after its typed balance",
         [](Chain& c) {
             c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database&) { Chain::TypeBalance(db, "Main", 77700); });
             // Makes sure the balance was really marked as typed; without that mark the case would
             // not show that Generation replaces a typed balance.
             EXPECT_EQ(Scalar(c.files[1], "SELECT SoldeReel FROM ComptesCourants WHERE Compte = 'Main'"), "Y");
             // No typed balance is listed for this case: after Generation, year 1's Main is
             // carried again, so 77700 must have given way to year 0's closing balance.
             c.Generate(1);
         }},
    };
}

TEST_P(Writes, EveryCarriedBalanceFollowsEveryWriteToAnOldYear)
{
    // Checked once before any write, so that a fault in the making of the files is not taken for
    // one in a writer.
    ExpectCarriedBalancesFollow();
    for (const Write& write : All())
    {
        SCOPED_TRACE(write.what);
        // The cases share their accounts and amounts, and several delete or rename what others
        // need, so none may see the files left by the one before.
        MakeAgain();
        write.run(*this);
        ExpectCarriedBalancesFollow(write.typed);
    }
}

// A year from September spans two calendar years, so the second value catches code that takes a
// row's year from its date alone.
INSTANTIATE_TEST_SUITE_P(FiscalYears, Writes, ::testing::Values(1L, 9L),
                         [](const ::testing::TestParamInfo<long>& info) {
                             // gtest accepts letters, digits and underscores in these names, hence
                             // no hyphen between the months.
                             return info.param == 1 ? "JanuaryDecember" : "SeptemberAugust";
                         });

// Adds nothing to the chain; gtest needs a class of its own for each suite, with its own
// parameters.
class Watch : public Chain
{
};

// The watch sees what changed whoever writes: each column that moves a
// balance, changed alone in an old year's file through a transaction (as
// any writer of the program might, one written next year included), is
// carried into the later years.
TEST_P(Watch, EachColumnThatMovesABalanceIsFollowedWhenItAloneChanges)
{
    struct Change
    {
        const char* column;
        // A function instead of a ready text, because it is called after MakeAgain and so uses the
        // ordinals of the files just made.
        std::function<wxString(Chain&)> sql;
    };
    // The same six columns are tried in the booked and in the pending table, then the opening
    // balance itself. A new column that counts in a balance needs an entry here.
    const std::vector<Change> changes = {
        {"Mouvements.Compte", [](Chain& c) { return "UPDATE Mouvements SET Compte = 'Livret' WHERE Ordinal = " + c.rent[0]; }},
        {"Mouvements.DateOperation",
         [](Chain& c) { return "UPDATE Mouvements SET DateOperation = " + Quoted(c.Day(1, 0, 20)) + " WHERE Ordinal = " + c.rent[0]; }},
        {"Mouvements.Montant", [](Chain& c) { return "UPDATE Mouvements SET Montant = 91000 WHERE Ordinal = " + c.rent[0]; }},
        {"Mouvements.DebitCredit",
         [](Chain& c) { return "UPDATE Mouvements SET DebitCredit = 'C' WHERE Ordinal = " + c.rent[0]; }},
        {"Mouvements.Nature", [](Chain& c) { return "UPDATE Mouvements SET Nature = 'Detail' WHERE Ordinal = " + c.rent[0]; }},
        {"Mouvements.Instrument",
         [](Chain& c) { return "UPDATE Mouvements SET Instrument = 'Update value' WHERE Ordinal = " + c.deposit[0]; }},
        {"MouvementsEnAttente.Compte",
         [](Chain&) { return wxString("UPDATE MouvementsEnAttente SET Compte = 'Livret' WHERE Tier = 'Phone'"); }},
        {"MouvementsEnAttente.DateOperation",
         [](Chain& c) { return "UPDATE MouvementsEnAttente SET DateOperation = " + Quoted(c.Day(1, 0, 20)) + " WHERE Tier = 'Phone'"; }},
        {"MouvementsEnAttente.Montant",
         [](Chain&) { return wxString("UPDATE MouvementsEnAttente SET Montant = 4000 WHERE Tier = 'Phone'"); }},
        {"MouvementsEnAttente.DebitCredit",
         [](Chain&) { return wxString("UPDATE MouvementsEnAttente SET DebitCredit = 'C' WHERE Tier = 'Phone'"); }},
        {"MouvementsEnAttente.Nature",
         [](Chain&) { return wxString("UPDATE MouvementsEnAttente SET Nature = 'Detail' WHERE Tier = 'Phone'"); }},
        {"MouvementsEnAttente.Instrument",
         [](Chain&) { return wxString("UPDATE MouvementsEnAttente SET Instrument = 'Update value' WHERE Tier = 'Phone'"); }},
        {"ComptesCourants.SoldeInitial",
         [](Chain&) { return wxString("UPDATE ComptesCourants SET SoldeInitial = 123400 WHERE Compte = 'Main'"); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.column);
        MakeAgain();
        In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
            DbTransaction transaction(&db);
            // An UPDATE that matches no row would change no balance and the check below would pass
            // for nothing, so at least one row must be touched.
            EXPECT_GT(db.ExecuteUpdate(change.sql(*this)), 0);
            transaction.Commit();
        });
        // Main's typed balance is read back from the file, which fits every case: 123400 after the
        // last one, the setup's amount after the others. Count serves here to read a single
        // number.
        ExpectCarriedBalancesFollow({{{0, "Main"}, Count(files[0], "SELECT SoldeInitial FROM ComptesCourants WHERE "
                                                                  "Compte = 'Main'")}});
    }
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, Watch, ::testing::Values(1L, 9L),
                         [](const ::testing::TestParamInfo<long>& info) {
                             return info.param == 1 ? "JanuaryDecember" : "SeptemberAugust";
                         });

class Told : public Chain
{
};

// Another program holds the middle year while a row of the oldest is
// recorded: the row is recorded, the user is told that the balances carried
// into the later years wait for the next start (and again by a start while
// the year is still held), and the next start sets them.
TEST_P(Told, AFollowThatCannotBeWrittenIsToldAndFinishedByTheNextStart)
{
    wxSQLite3Database other; // that program
    other.Open(files[1]);
    // An immediate transaction takes the write lock at once, without writing anything. It has to
    // be held before the row is recorded, so that the follow into year 1 meets it.
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
        EXPECT_FALSE(
            YearRecorder(db, g, 2024, month).Row("Main", Day(0, 3, 7), "Check", "Shop", "D", 12345, "Food").empty());
    });
    // The message is shown from the event queue and not during the write, so it appears once the
    // pending events are run.
    SeenMessage said;
    wxTEST_DIALOG(RunPendingEvents(), AnswerMessage(wxOK, &said));
    EXPECT_EQ(said.count, 1);
    EXPECT_EQ(said.caption, "Message");
    // Year 2 is named too, though nobody holds it: its balance is carried from year 1, which could
    // not be set.
    EXPECT_TRUE(said.text.Contains(Label(1)) && said.text.Contains(Label(2))) << said.text;
    EXPECT_TRUE(said.text.Contains("next start")) << said.text;
    EXPECT_NE(carried::DeferredFiles().Index(files[1]), wxNOT_FOUND);
    EXPECT_EQ(Count(files[0], "SELECT COUNT(*) FROM Mouvements WHERE Montant = 12345"), 1) << "the row stays recorded";

    // A start while the other program still holds it says so again.
    StartFindings findings;
    // This order matters: FinishYearCreations fills the findings, and the follows in them are what
    // FinishCarriedBalances works on.
    FinishYearCreations(Folder(), &findings);
    carried::FinishCarriedBalances(findings.follows);
    SeenMessage again;
    wxTEST_DIALOG(RunPendingEvents(), AnswerMessage(wxOK, &again));
    EXPECT_EQ(again.text, said.text);
    // Nothing was written under this transaction, so the rollback does no more than release the
    // lock.
    other.Rollback();
    other.Close();

    // The findings are emptied so that this start works from what the files say now and not from
    // what the held start had found.
    findings = StartFindings();
    FinishYearCreations(Folder(), &findings);
    carried::FinishCarriedBalances(findings.follows);
    // The follows put off above were meant. Their number is noted before the check that none was
    // left to the next start.
    deferred = carried::DeferredFiles().GetCount();
    ExpectCarriedBalancesFollow();
    // This table in a year file is the sign of a follow still owed, so once the follow is finished
    // no file may have it.
    for (const wxString& file : files)
        EXPECT_EQ(Count(file, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'CarriedBalancesToFollow'"), 0) << file;
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, Told, ::testing::Values(1L, 9L),
                         [](const ::testing::TestParamInfo<long>& info) {
                             return info.param == 1 ? "JanuaryDecember" : "SeptemberAugust";
                         });

class Stops : public Chain
{
};

// A row recorded in the oldest year, stopped at each sync in turn (a crash,
// then a power cut that loses what was not synced): after the next start
// every carried balance agrees with the rows, the row recorded or not.
TEST_P(Stops, AFollowCutShortIsFinishedByTheNextStart)
{
    // The stopped runs each need the same starting files; the copies are taken once, before the
    // first write.
    std::vector<wxString> copies;
    for (const wxString& file : files)
    {
        copies.push_back(file + ".copy");
        ASSERT_TRUE(wxCopyFile(file, copies.back()));
    }
    ASSERT_TRUE(wxCopyFile(global, global + ".copy"));
    // Puts back the three years and the global file together, as a run stopped halfway may have
    // left some of them written and others not.
    const auto prepare = [&] {
        for (std::size_t k = 0; k < files.size(); ++k)
            wxCopyFile(copies[k], files[k]);
        wxCopyFile(global + ".copy", global);
    };
    const auto work = [&] {
        In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
            YearRecorder(db, g, 2024, month).Row("Main", Day(0, 3, 7), "Check", "Shop", "D", 12345, "Food");
        });
    };
    // For each stop the files are put back, the row is recorded up to the cut, and this function
    // plays the next start and checks the result.
    const int syncs = AtEverySync(prepare, work, [&](int n) {
        SCOPED_TRACE(n);
        StartFindings findings;
        FinishYearCreations(Folder(), &findings);
        carried::FinishCarriedBalances(findings.follows);
        for (const wxString& file : files)
            EXPECT_FALSE(Scalar(file, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'CarriedBalancesToFollow'") ==
                         "1")
                << file << " still owes a follow";
        // The expected balances are worked out from the rows found in the files, so the check
        // holds whether the cut came before or after the row was stored.
        ExpectCarriedBalancesFollow();
        // For the other values of n the row may or may not be there; in this one it must be.
        if (n == 0)
        {
            EXPECT_EQ(Count(files[0], "SELECT COUNT(*) FROM Mouvements WHERE Montant = 12345"), 1)
                << "the row recorded before the power cut is there";
        }
    });
    // Guards the test itself: with fewer syncs the cuts would not have reached the follow into the
    // later years.
    EXPECT_GT(syncs, 4) << "the follow into two later years syncs each";
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, Stops, ::testing::Values(1L));

class NewerVersion : public Chain
{
};

// The last year made by a newer version of the program is never written:
// the year between follows, and the user is told once that the last one's
// balances could not.
TEST_P(NewerVersion, AYearOfANewerVersionIsLeftAsItIsAndNamed)
{
    {
        // The block closes this connection before the program's own work starts, so no lock of it
        // can be the reason why the file is not written.
        wxSQLite3Database other; // that version's own program
        other.Open(files[2]);
        // One above the program's own version is the smallest number that counts as newer.
        other.ExecuteUpdate(wxString::Format("PRAGMA user_version = %d", kYearFileVersion + 1));
    }
    // All the columns are kept, so any change to an account row shows at the end, not just one to
    // its balance.
    const std::vector<std::string> before = Rows(files[2], "SELECT * FROM ComptesCourants ORDER BY Compte");
    const auto record = [&](long cents) {
        In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
            YearRecorder(db, g, 2024, month).Row("Main", Day(0, 3, 7), "Check", "Shop", "D", cents, "Food");
        });
    };
    record(12345);
    SeenMessage said;
    wxTEST_DIALOG(RunPendingEvents(), AnswerMessage(wxOK, &said));
    EXPECT_TRUE(said.text.Contains(files[2])) << said.text;
    EXPECT_TRUE(said.text.Contains("newer version")) << said.text;
    EXPECT_EQ(said.caption, "Message");
    EXPECT_NE(carried::UnfollowedFiles().Index(files[2]), wxNOT_FOUND);

    {
        // The events are run while this guard is still in scope; a message left in the queue would
        // otherwise come up after it and go unseen.
        FailOnAnyDialog once; // named once a run
        record(5432);
        RunPendingEvents();
    }
    EXPECT_EQ(Rows(files[2], "SELECT * FROM ComptesCourants ORDER BY Compte"), before);
    // Year 1 must have followed both rows, 12345 + 5432 = 17777 in all, so neither the newer file
    // after it nor the message already given stops the follow.
    EXPECT_EQ(Count(files[1], "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Main'"), Closing("Main", 0));
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, NewerVersion, ::testing::Values(1L));

} // namespace
