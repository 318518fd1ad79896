// The turn of a year as a user goes through it, on files the program writes:
// accounts, transactions, composites, transfers and series recorded by the
// program's own functions, the horizon's moves, then the year operations
// (creation, update, opening balances, closing the books, the start's
// booking) in the orders a user may choose. After every step the linked rows
// are whole across both year files and, once carried, each account's opening
// balance in the new year equals its closing balance in the old one,
// computed here from the old file's rows.

#include "composite/composite_recording.h"
#include "database/closebooks.h"
#include "database/linkedrows.h"
#include "database/nextyear.h"
#include "database/openingbalances.h"
#include "database/sync.h"
#include "entry/entry_recording.h"
#include "fixture.h"
#include "listactions/deletion.h"
#include "foundation/dates.h"
#include "pending/booking.h"
#include "pending/pendingactions.h"
#include "reconciliation/marks.h"
#include "securities/securities_recording.h"
#include "securities/share_list.h"
#include "securities/share_positions.h"
#include "recorder.h"

#include "database/renames.h"

#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace
{

using Lines = std::vector<std::string>;

// A fiscal year starting in January (2025, then 2026) or in September
// (2024-2025, then 2025-2026).
class Years
{
public:
    explicit Years(long startMonth) : startMonth(startMonth)
    {
        const bool calendar = startMonth == 1;
        oldLabel = calendar ? "2025" : "2024-2025";
        newLabel = calendar ? "2026" : "2025-2026";
        oldStart = calendar ? 2025 : 2024;
        newStart = oldStart + 1;
        lastMonth = calendar ? "2025-12" : "2025-08";
        firstMonth = calendar ? "2026-01" : "2025-09";
        oldLastDay = lastMonth + "-31";
        newLastDay = calendar ? "2026-12-31" : "2026-08-31";
        oldFile = temp.File("Tallora" + oldLabel + ".db");
        newFile = temp.File("Tallora" + newLabel + ".db");
        OpenNewGlobalBase(global, temp.File("Tallora.db"));
        OpenNewYearBase(oldDb, oldFile);
        const wxString first = wxString::Format("%ld", startMonth);
        const wxString last = wxString::Format("%ld", calendar ? 12 : startMonth - 1);
        RecordTestAccount(oldDb, "Main", "Checking", "15", "5", first, last);
        RecordTestAccount(oldDb, "Savings", "Savings", "15", "5", first, last);
        old = std::make_unique<YearRecorder>(oldDb, global, oldStart, startMonth);
    }
    ~Years()
    {
        for (wxSQLite3Database* db : {&oldDb, &newDb, &global})
            if (db->IsOpen())
                db->Close();
    }

    // A day of the old year's last month, of the new year's first month.
    wxString Last(int day) const { return lastMonth + wxString::Format("-%02d", day); }
    wxString First(int day) const { return firstMonth + wxString::Format("-%02d", day); }
    wxString FirstDay() const { return First(1); }
    // The old fiscal year as the forms hand it over.
    entry::Exercise OldExercise() const
    {
        entry::Exercise exercise;
        exercise.startYear = oldStart;
        exercise.startMonth = startMonth;
        exercise.endYear = startMonth == 1 ? oldStart : oldStart + 1;
        exercise.endMonth = startMonth == 1 ? 12 : startMonth - 1;
        exercise.label = oldLabel;
        return exercise;
    }
    // A day of the month before the old year's last one.
    wxString Before(int day) const { return (startMonth == 1 ? "2025-11" : "2025-07") + wxString::Format("-%02d", day); }
    // The pending rows of a third party in the old and the new file, "old/new".
    wxString PendingOf(const wxString& tier, const wxString& cents = wxString())
    {
        const wxString where = " WHERE Tier = '" + tier + "'" + (cents.empty() ? wxString() : " AND Montant = " + cents);
        return wxString::Format("%ld/%ld", Count(oldDb, "SELECT COUNT(*) FROM MouvementsEnAttente" + where),
                                Count(newDb, "SELECT COUNT(*) FROM MouvementsEnAttente" + where));
    }

    // ---- The year operations
    void Create()
    {
        ASSERT_EQ(CreateBaseForNextExercise(newFile, oldFile, oldLabel, startMonth), NextYearCreation::Created);
        newDb.Open(newFile);
        next = std::make_unique<YearRecorder>(newDb, global, newStart, startMonth);
    }
    void Update()
    {
        ASSERT_TRUE(SynchronizeNextYear(&oldDb, &global, newFile, newLabel, startMonth, &sync)) << sync.failedStep;
    }
    void Generate()
    {
        wxString blocking;
        ASSERT_EQ(CarryOpeningBalances(&newDb, &oldDb, &blocking), OpeningBalances::Done) << blocking;
        carried = true;
    }
    void CloseTheBooks() { ASSERT_GE(CloseBooks(&newDb, oldFile, FirstDay()), 0); }
    // The old year's horizon, as the account view moves it.
    void Horizon(const wxString& cutoff) { SyncPendingRows(&oldDb, cutoff, oldLastDay); }
    // The start in the new year, its horizon at cutoff.
    void StartInNewYear(const wxString& cutoff)
    {
        DueBooking booking;
        booking.cutoff = cutoff;
        booking.lastDayOfYear = newLastDay;
        BookDuePendingRows(&newDb, &global, booking);
        BookLastYearDueRows(oldFile, oldLastDay, &global);
    }

    // ---- What must hold after every step
    void Check(const wxString& step)
    {
        SCOPED_TRACE(step);
        ExpectLinkedRowsWhole(oldFile, newFile);
        if (!carried)
            return;
        for (const std::string& account : Rows(newDb, "SELECT Compte FROM ComptesCourants ORDER BY Compte"))
            EXPECT_EQ(Count(newDb, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '" + account + "'"),
                      OldClosing(account))
                << account;
    }

    // The old year's closing balance from its rows: its opening balance and
    // every row of the old year, booked or still pending, a composite by its
    // bank line.
    long OldClosing(const std::string& account)
    {
        const wxString name = wxString::FromUTF8(account.c_str());
        long balance = Count(oldDb, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '" + name + "'");
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            balance += Count(oldDb, wxString("SELECT CAST(TOTAL(CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END) AS INTEGER) "
                                             "FROM ") + table + " WHERE Compte = '" + name +
                                        "' AND IFNULL(Nature, '') NOT IN ('Detail', 'Multi') AND DateOperation <= '" +
                                        oldLastDay + "'");
        return balance;
    }

    // Where a row is now: "old booked", "new pending", ... or "".
    wxString Where(const wxString& ordinal)
    {
        for (const auto& [db, year] : {std::pair<wxSQLite3Database*, const char*>{&oldDb, "old"}, {&newDb, "new"}})
        {
            if (!db->IsOpen())
                continue;
            if (Count(*db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal = " + ordinal) > 0)
                return wxString(year) + " booked";
            if (Count(*db, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal = " + ordinal) > 0)
                return wxString(year) + " pending";
        }
        return wxString();
    }
    // The rows of a reference in both files, "year table Nature", in number order.
    Lines GroupPlaces(const wxString& reference)
    {
        Lines places;
        for (const auto& [db, year] : {std::pair<wxSQLite3Database*, const char*>{&oldDb, "old"}, {&newDb, "new"}})
        {
            if (!db->IsOpen())
                continue;
            for (const std::string& row :
                 Rows(*db, "SELECT 'booked ' || Nature FROM Mouvements WHERE Note = '" + reference +
                               "' UNION ALL SELECT 'pending ' || Nature FROM MouvementsEnAttente WHERE Note = '" +
                               reference + "' ORDER BY 1"))
                places.push_back(year + std::string(" ") + row);
        }
        return places;
    }

    TempDir temp;
    long startMonth;
    wxString oldLabel, newLabel, lastMonth, firstMonth, oldLastDay, newLastDay, oldFile, newFile;
    long oldStart = 0, newStart = 0;
    wxSQLite3Database global, oldDb, newDb;
    std::unique_ptr<YearRecorder> old, next;
    bool carried = false;
    NextYearSync sync; // the last update's
};

// One case of the table: its steps, each checked as it ends.
struct Scenario
{
    const char* name;
    std::function<void(Years&)> run;
};

class YearScenarios : public ::testing::TestWithParam<long>
{
};

// A step, then the invariants.
#define STEP(y, what)                                                                                                  \
    do                                                                                                                 \
    {                                                                                                                  \
        what;                                                                                                          \
        (y).Check(#what);                                                                                              \
    } while (0)

// A card purchase of the old year's last days, still open at the turn of the
// year, is counted once: in the new year, where closing the books takes it.
void OpenCardRowCountedOnce(Years& y, bool generateFirst)
{
    STEP(y, y.old->Row("Main", y.Last(2), "Check deposit", "Employer", "C", 100000, "Salary"));
    const wxString card = y.old->Card("Main", y.Last(22), "Shop", 3000, "Food");
    STEP(y, y.Create());
    if (generateFirst)
        STEP(y, y.Generate());
    STEP(y, y.CloseTheBooks());
    if (!generateFirst)
        STEP(y, y.Generate());
    EXPECT_EQ(y.Where(card), "new booked");
    EXPECT_EQ(Scalar(y.newDb, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Main'"), "100000");
}

// The booked side of a transfer of 50,00 from Savings to Main, made on the
// 20th of the year's last month, given a new date in the form.
entry::ModifiedTransaction SentSideRedated(Years& y, const wxString& sent, const wxString& date)
{
    entry::ModifiedTransaction t;
    t.ordinal = sent;
    t.compte = "Savings";
    t.initialDateOperation = y.Last(20);
    t.dateOperation = date;
    t.dateChanged = true;
    t.initialInstrument = t.instrument = "Transfer sent";
    t.debitCredit = "D";
    t.initialTier = t.tier = "Main";
    t.initialMontant = t.montant = "5000";
    t.initialCategorie = t.categorie = "Account to account transfer";
    t.transfer = true;
    t.exercise = y.OldExercise();
    return t;
}

const Scenario scenarios[] = {
    {"a deferred card statement debited in the new year goes whole with its bank line, created after",
     [](Years& y) {
         STEP(y, y.old->Composite("Main", y.First(5), "D", "CB-1",
                                  {{"Shop", 3000, "Food", y.Last(10)}, {"Garage", 2000, "Car", y.Last(12)}}));
         STEP(y, y.Create());
         EXPECT_EQ(y.GroupPlaces("CB-1"), (Lines{"new pending Detail", "new pending Detail", "new pending Global"}));
         STEP(y, y.StartInNewYear(y.First(20)));
         EXPECT_EQ(y.GroupPlaces("CB-1"), (Lines{"new booked Detail", "new booked Detail", "new booked Global"}));
     }},
    {"a deferred card statement debited in the new year goes whole with its bank line, created before",
     [](Years& y) {
         STEP(y, y.Create());
         STEP(y, y.old->Composite("Main", y.First(5), "D", "CB-1",
                                  {{"Shop", 3000, "Food", y.Last(10)}, {"Garage", 2000, "Car", y.Last(12)}}));
         STEP(y, y.Update());
         EXPECT_EQ(y.GroupPlaces("CB-1"), (Lines{"new pending Detail", "new pending Detail", "new pending Global"}));
     }},
    {"a remittance of the old year keeps its cheque of the new year, created after",
     [](Years& y) {
         STEP(y, y.old->Composite("Main", y.Last(28), "C", "REM-1",
                                  {{"Alice", 4000, "Gifts", y.Last(28)}, {"Bob", 6000, "Gifts", y.First(3)}}));
         STEP(y, y.Horizon(y.Last(15)));
         STEP(y, y.Create());
         EXPECT_EQ(y.GroupPlaces("REM-1"), (Lines{"old pending Detail", "old pending Detail", "old pending Global"}));
     }},
    {"a remittance of the old year keeps its cheque of the new year, created before",
     [](Years& y) {
         STEP(y, y.Create());
         STEP(y, y.old->Composite("Main", y.Last(28), "C", "REM-1",
                                  {{"Alice", 4000, "Gifts", y.Last(28)}, {"Bob", 6000, "Gifts", y.First(3)}}));
         STEP(y, y.Horizon(y.Last(15)));
         STEP(y, y.Update());
         EXPECT_EQ(y.GroupPlaces("REM-1"), (Lines{"old pending Detail", "old pending Detail", "old pending Global"}));
     }},
    {"a transfer moved into the new year from its booked side crosses with both sides",
     [](Years& y) {
         wxString twin;
         const wxString sent = y.old->Transfer("Savings", "Main", y.Last(20), 5000, "Account to account transfer",
                                               wxString(), &twin);
         STEP(y, y.Horizon(y.Last(15)));
         // The booked side (Savings shows no horizon) is given a date of the new year.
         entry::ModifiedTransaction t = SentSideRedated(y, sent, y.First(3));
         STEP(y, entry::RecordModification(&y.oldDb, t));
         STEP(y, y.Create());
         EXPECT_EQ(y.Where(sent), "new booked");
         EXPECT_EQ(y.Where(twin), "new pending");
         // A new amount on the booked side in the new year reaches the other.
         t.initialDateOperation = t.dateOperation;
         t.dateChanged = false;
         t.montant = "7000";
         t.exercise.startYear += 1;
         t.exercise.endYear += 1;
         STEP(y, entry::RecordModification(&y.newDb, t));
         EXPECT_EQ(Scalar(y.newDb, "SELECT Montant FROM MouvementsEnAttente WHERE Ordinal = " + twin), "7000");
         STEP(y, y.StartInNewYear(y.First(20)));
         // Deleted from the booked side, it goes with its other side.
         STEP(y, DeleteTransaction(&y.newDb, &y.global, sent));
         EXPECT_EQ(y.Where(sent) + y.Where(twin), "");
     }},
    {"closing the books takes a transfer re-dated onto the first day from its booked side, with its pending side",
     [](Years& y) {
         STEP(y, y.Create());
         STEP(y, y.Generate());
         wxString twin;
         const wxString sent = y.old->Transfer("Savings", "Main", y.Last(20), 5000, "Account to account transfer",
                                               wxString(), &twin);
         STEP(y, y.Horizon(y.Last(15)));
         EXPECT_EQ(y.Where(twin), "old pending");
         // The booked side (Savings shows no horizon) is given the new year's
         // first day; both sides stay in the old year's file until closing.
         entry::ModifiedTransaction t = SentSideRedated(y, sent, y.FirstDay());
         t.nextYearFile = y.newFile;
         STEP(y, entry::RecordModification(&y.oldDb, t));
         EXPECT_EQ(y.Where(sent) + ", " + y.Where(twin), "old booked, old pending");
         STEP(y, y.CloseTheBooks());
         EXPECT_EQ(y.Where(sent), "new booked");
         EXPECT_EQ(y.Where(twin).BeforeFirst(' '), "new");
     }},
    {"closing the books after the opening balances counts the open card row once",
     [](Years& y) { OpenCardRowCountedOnce(y, true); }},
    {"closing the books before the opening balances counts the open card row once",
     [](Years& y) { OpenCardRowCountedOnce(y, false); }},
    {"closing the books moves a card statement whole, or keeps it whole when its bank line is reconciled",
     [](Years& y) {
         const wxString open = y.old->Composite("Main", y.Last(5), "D", "CB-OPEN",
                                                {{"Shop", 3000, "Food", y.Last(1)}, {"Garage", 2000, "Car", y.Last(2)}});
         const wxString done = y.old->Composite("Main", y.Last(6), "D", "CB-DONE",
                                                {{"Shop", 1000, "Food", y.Last(1)}, {"Bakery", 500, "Food", y.Last(3)}});
         // The statement is reconciled; a purchase forgotten on it is added
         // afterwards, without a mark.
         STEP(y, SetRowMark(&y.oldDb, "Mouvements", done, "R-12"));
         composite::GroupContext context;
         context.compte = "Main";
         context.debitCredit = "D";
         context.reference = "CB-DONE";
         context.groupCategory = Scalar(y.oldDb, "SELECT Categorie FROM Mouvements WHERE Ordinal = " + done);
         context.dateOperation = y.Last(6);
         context.exercise = y.OldExercise();
         composite::GroupChanges changes;
         composite::Element forgotten;
         forgotten.date = ConvertFromYMD(y.Last(4), 1);
         forgotten.tier = "Kiosk";
         forgotten.instrument = "Card debit";
         forgotten.amount = "2,00";
         forgotten.category = "Food";
         forgotten.nature = "Detail";
         changes.added.push_back(forgotten);
         STEP(y, ASSERT_TRUE(composite::ApplyGroupChanges(&y.oldDb, &y.global, context, done, changes).written));
         STEP(y, y.Create());
         STEP(y, y.CloseTheBooks());
         EXPECT_EQ(y.GroupPlaces("CB-OPEN"), (Lines{"new booked Detail", "new booked Detail", "new booked Global"}));
         EXPECT_EQ(y.GroupPlaces("CB-DONE"),
                   (Lines{"old booked Detail", "old booked Detail", "old booked Detail", "old booked Global"}));
         STEP(y, y.Generate());
     }},
    {"the rent of the old year's last days, pending beyond its last horizon, is booked there at the new year's start",
     [](Years& y) {
         STEP(y, y.old->Row("Main", y.Last(2), "Check deposit", "Employer", "C", 100000, "Salary"));
         const wxString rent = y.old->Row("Main", y.Last(28), "Direct debit", "Landlord", "D", 80000, "Rent");
         STEP(y, y.Horizon(y.Last(15)));
         EXPECT_EQ(y.Where(rent), "old pending");
         STEP(y, y.Create());
         EXPECT_EQ(y.Where(rent), "old pending");
         STEP(y, y.StartInNewYear(y.First(5)));
         EXPECT_EQ(Scalar(y.oldDb, "SELECT COUNT(*) FROM Mouvements WHERE Tier = 'Landlord'"), "1");
         STEP(y, y.Generate());
         EXPECT_EQ(Scalar(y.newDb, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Main'"), "20000");
     }},
    {"an account renamed in the old year once the new year's file exists is renamed in both",
     [](Years& y) {
         STEP(y, y.Create());
         // A standing order into Savings, its copies in the new year.
         STEP(y, y.old->Repeat("Main", y.Last(5), "Savings", "D", 10000, "Account to account transfer", 3, y.Last(1),
                               wxString(), "Transfer sent"));
         STEP(y, yearops::RenameAccount(y.oldDb, "Savings", "Livret"));
         STEP(y, y.Update());
         EXPECT_EQ(Rows(y.newDb, "SELECT Compte FROM TousLesComptes ORDER BY Compte"), (Lines{"Livret", "Main"}));
         EXPECT_EQ(Count(y.newDb, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Compte = 'Livret' OR Tier = 'Livret'"),
                   6);
         EXPECT_EQ(Count(y.newDb, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Compte = 'Savings' OR Tier = 'Savings'"),
                   0);
         STEP(y, y.Generate());
         // Renamed again in the new year: the old year follows.
         STEP(y, yearops::RenameAccount(y.newDb, "Livret", "Epargne"));
         EXPECT_EQ(Rows(y.oldDb, "SELECT Compte FROM TousLesComptes ORDER BY Compte"), (Lines{"Epargne", "Main"}));
     }},
    {"a securities account renamed in the new year keeps its holding whole",
     [](Years& y) {
         RecordTestSecuritiesAccount(y.oldDb, "PEA", "Main");
         InsertShare(&y.global, ShareFields{"ACME", "", "", "EUR", "NYSE"});
         SecuritiesEntry trade;
         trade.account = "PEA";
         trade.linkedAccount = "Main";
         trade.date = y.Last(3);
         trade.operation = kOperationBuy;
         trade.share = "ACME";
         trade.quantity = 10;
         trade.cost = 10000;
         trade.category = "Investments";
         STEP(y, RecordSecuritiesEntry(&y.oldDb, &y.global, trade));
         STEP(y, y.Create());
         STEP(y, yearops::RenameAccount(y.newDb, "PEA", "PEA Bob"));
         trade.account = "PEA Bob";
         trade.date = y.First(10);
         trade.operation = kOperationSell;
         trade.quantity = 4;
         STEP(y, RecordSecuritiesEntry(&y.newDb, &y.global, trade));
         EXPECT_EQ(HeldInEveryYear(y.newFile, "PEA Bob", "ACME"), 6);
         EXPECT_EQ(HeldInEveryYear(y.newFile, "PEA", "ACME"), 0);
         EXPECT_EQ(Rows(y.oldDb, "SELECT DISTINCT Compte FROM MouvementsTitres"), Lines{"PEA Bob"});
     }},
    {"a series of the old year's pending list reaches its copies in the new year's file",
     [](Years& y) {
         STEP(y, y.Create());
         // The rent, monthly: one copy left in the old year, three in the new.
         STEP(y, y.old->Repeat("Main", y.Before(28), "Landlord", "D", 80000, "Rent", 4, y.Before(1)));
         STEP(y, y.Update());
         EXPECT_EQ(y.PendingOf("Landlord"), "1/3");
         const PendingRow last = ReadPendingRow(
             &y.oldDb, Scalar(y.oldDb, "SELECT Ordinal FROM MouvementsEnAttente WHERE Tier = 'Landlord'"));
         // A new amount for this and the following copies.
         STEP(y, ModifyPendingAmount(&y.oldDb, last, false, "90000"));
         EXPECT_EQ(y.PendingOf("Landlord", "90000"), "1/3");
         // The repetition recorded again replaces the series in both files.
         STEP(y, y.old->Repeat("Main", y.Before(28), "Landlord", "D", 90000, "Rent", 4, y.Before(1)));
         STEP(y, y.Update());
         EXPECT_EQ(y.PendingOf("Landlord"), "1/3");
         // This and the following copies deleted.
         PendingRow again = last;
         again.montant = "90000";
         again.ordinal = Scalar(y.oldDb, "SELECT Ordinal FROM MouvementsEnAttente WHERE Tier = 'Landlord'");
         STEP(y, DeletePendingSeries(&y.oldDb, again, false));
         EXPECT_EQ(y.PendingOf("Landlord"), "0/0");
     }},
    {"a standing transfer's following copies follow into the new year's file, both sides",
     [](Years& y) {
         STEP(y, y.Create());
         STEP(y, y.old->Repeat("Main", y.Before(5), "Savings", "D", 10000, "Account to account transfer", 4,
                               y.Before(1), wxString(), "Transfer sent"));
         STEP(y, y.Update());
         EXPECT_EQ(y.PendingOf("Savings"), "1/3");
         const PendingRow last = ReadPendingRow(
             &y.oldDb, Scalar(y.oldDb, "SELECT Ordinal FROM MouvementsEnAttente WHERE Tier = 'Savings'"));
         STEP(y, ModifyPendingAmount(&y.oldDb, last, false, "12000"));
         EXPECT_EQ(y.PendingOf("Main", "12000"), "1/3");
         STEP(y, DeletePendingSeries(&y.oldDb, ReadPendingRow(&y.oldDb, last.ordinal), false));
         EXPECT_EQ(y.PendingOf("Savings") + " " + y.PendingOf("Main"), "0/0 0/0");
     }},
    {"a booked row's new amount given to its pending copies reaches those of the new year's file",
     [](Years& y) {
         STEP(y, y.Create());
         const wxString rent = y.old->Row("Main", y.Before(28), "Direct debit", "Landlord", "D", 80000, "Rent");
         STEP(y, y.old->Repeat("Main", y.Before(28), "Landlord", "D", 80000, "Rent", 4, y.Before(1)));
         STEP(y, y.Update());
         entry::ModifiedTransaction t;
         t.ordinal = rent;
         t.compte = "Main";
         t.initialDateOperation = t.dateOperation = y.Before(28);
         t.initialInstrument = t.instrument = "Direct debit";
         t.debitCredit = "D";
         t.initialTier = t.tier = "Landlord";
         t.initialMontant = "80000";
         t.montant = "85000";
         t.initialCategorie = t.categorie = "Rent";
         t.applyToPending = true;
         t.nextYearFile = y.newFile;
         t.exercise = y.OldExercise();
         STEP(y, entry::RecordModification(&y.oldDb, t));
         EXPECT_EQ(y.PendingOf("Landlord", "85000"), "1/3");
     }},
    {"a reference of the old year's composite bound for the new year is in use there, and a clash is renamed",
     [](Years& y) {
         STEP(y, y.Create());
         STEP(y, y.old->Composite("Main", y.First(10), "C", "R1", {{"Alice", 4000, "Gifts"}, {"Bob", 6000, "Gifts"}}));
         EXPECT_TRUE(composite::ReferenceInUse(y.newDb, "R1"));
         EXPECT_FALSE(composite::ReferenceInUse(y.newDb, "R2"));
         // A reference of the old year's own rows stays free for the new one.
         STEP(y, y.old->Composite("Main", y.Last(10), "C", "R3", {{"Alice", 1000, "Gifts"}}));
         EXPECT_FALSE(composite::ReferenceInUse(y.newDb, "R3"));
         // The new year took R1 all the same (as a form open before would):
         // two groups hold it until the update.
         y.next->Composite("Main", y.First(12), "C", "R1", {{"Carol", 2500, "Gifts"}});
         STEP(y, y.Update());
         EXPECT_EQ(wxJoin(y.sync.renamedReferences, ' '), "R1\tR1-2");
         EXPECT_EQ(y.GroupPlaces("R1-2"), (Lines{"new pending Detail", "new pending Detail", "new pending Global"}));
     }},
};

TEST_P(YearScenarios, LinkedRowsAndBalancesStayWholeAtEveryStep)
{
    for (const Scenario& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.name);
        Years years(GetParam());
        scenario.run(years);
    }
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, YearScenarios, ::testing::Values(1L, 9L),
                         [](const ::testing::TestParamInfo<long>& info) {
                             return info.param == 1 ? "JanuaryDecember" : "SeptemberAugust";
                         });

// An account's rename stopped after the first year's commit (a crash, a
// power cut) is finished in the other year at the next start.
TEST(YearRenames, AnAccountRenameCutShortIsFinishedAtTheNextStart)
{
    Years y(1);
    y.old->Transfer("Main", "Savings", y.Last(3), 5000, "Account to account transfer");
    y.Create();
    y.next->Transfer("Savings", "Main", y.First(3), 2000, "Account to account transfer");
    y.oldDb.Close();
    y.newDb.Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        SetRenameCommitObserver([](int committed) {
            if (committed == 1)
                _exit(0);
        });
        wxSQLite3Database db;
        db.Open(y.oldFile);
        yearops::RenameAccount(db, "Savings", "Livret");
        _exit(3); // the stop did not happen
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Count(y.oldFile, "SELECT COUNT(*) FROM TousLesComptes WHERE Compte = 'Livret'") +
                  Count(y.newFile, "SELECT COUNT(*) FROM TousLesComptes WHERE Compte = 'Livret'"),
              1)
        << "one year took it";

    ASSERT_TRUE(FinishUnfinishedRenames(FilesOfFolderOf(y.oldFile)));
    for (const wxString& file : {y.oldFile, y.newFile})
    {
        SCOPED_TRACE(file.utf8_string());
        EXPECT_EQ(Rows(file, "SELECT Compte FROM TousLesComptes ORDER BY Compte"), (Lines{"Livret", "Main"}));
        EXPECT_EQ(Count(file, "SELECT COUNT(*) FROM Mouvements WHERE Compte = 'Savings' OR Tier = 'Savings'"), 0);
    }
    ExpectLinkedRowsWhole(y.oldFile, y.newFile);
}

} // namespace
