// Booking of due pending rows at start-up and the re-placing of rows across
// a new horizon, on real year files.

#include "fixture.h"

#include "foundation/ordinal.h"
#include "pending/booking.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

using testsupport::Count;

namespace pending
{
namespace
{

using Strings = std::vector<std::string>;

const char* const withoutOrdinal =
    "SELECT Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,Montant,Categorie,"
    "Rapprochement,Note,Nature,NumGrandLivre,NoteDetail FROM %s ORDER BY Ordinal";

Strings Contents(const wxString& file, const char* table)
{
    return testsupport::Rows(file, wxString::Format(withoutOrdinal, table));
}

Strings Contents(wxSQLite3Database& db, const char* table)
{
    return testsupport::Rows(db, wxString::Format(withoutOrdinal, table));
}

struct Year
{
    const char* name;
    const char* lastDay;
    const char* cutoff;
    // Dates of the pending rows, in the order they are written, and where
    // each ends: 'h' booked in the open year, 'n' in next year's file, 'p'
    // still pending.
    std::vector<std::pair<const char*, char>> rows;
};

const Year years[] = {
    {"JanuaryDecember",
     "2025-12-31",
     "2026-01-10",
     {{"2026-01-05", 'n'}, {"2025-12-20", 'h'}, {"2026-01-10", 'n'}, {"2026-01-11", 'p'}, {"2025-11-02", 'h'}}},
    // The fiscal year runs from September 2025 to August 2026: rows of its
    // first calendar year stay in it, rows after its end go on.
    {"SeptemberAugust",
     "2026-08-31",
     "2026-09-09",
     {{"2025-10-01", 'h'}, {"2026-09-05", 'n'}, {"2026-08-30", 'h'}, {"2026-09-10", 'p'}, {"2026-01-15", 'h'}}},
};

wxString LaterDate(const Year& year)
{
    for (const auto& [date, where] : year.rows)
        if (where == 'p')
            return date;
    return wxString();
}

class BookingTest : public PendingTest, public ::testing::WithParamInterface<Year>
{
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        RecordAccount(db, "Main");
        RecordAccount(db, "Livret", "Savings");
        testsupport::MakeYearFile(NextYearFile());
    }
    // Writes the rows of the year, a composite group in the middle whose
    // bank line is due (one element later: it goes with its bank line);
    // gives the expected contents of the three tables.
    void Fill(const Year& year, Strings* here, Strings* next, Strings* stay)
    {
        int i = 0;
        for (const auto& [date, where] : year.rows)
        {
            const Row row{i % 2 ? "Livret" : "Main", date, "Check", "O'Neil", "D", 1000 + i, "Food", "n'" + wxString(date)};
            RecordRow(db, global, "MouvementsEnAttente", row);
            (where == 'h' ? here : where == 'n' ? next : stay)->push_back(Contents(db, "MouvementsEnAttente").back());
            if (i++ == 1)
            {
                // The group: its bank line and two elements, one dated later.
                const wxString groupDate = year.rows[1].first;
                RecordRow(db, global, "MouvementsEnAttente",
                          {"Main", groupDate, "Card", "Shop", "D", 3000, "Grouped debits", "G1", "Global"});
                RecordRow(db, global, "MouvementsEnAttente",
                          {"Main", groupDate, "Card", "Shop", "D", 1000, "Food", "G1", "Detail", "it's"});
                RecordRow(db, global, "MouvementsEnAttente",
                          {"Main", LaterDate(year), "Card", "Shop", "D", 2000, "Food", "G1", "Detail", "later"});
                const Strings all = Contents(db, "MouvementsEnAttente");
                const char where1 = year.rows[1].second;
                Strings* target = where1 == 'h' ? here : next;
                for (std::size_t k = all.size() - 3; k < all.size(); ++k)
                    target->push_back(all[k]);
            }
        }
    }
    DueBooking Booking(const Year& year, bool withNext = true) const
    {
        return {year.cutoff, year.lastDay, withNext ? NextYearFile() : temp.File("Tallora2027.db")};
    }
};

TEST_P(BookingTest, DueRowsBookedOnceInOrderIntoTheirYear)
{
    const Year& year = GetParam();
    Strings here, next, stay;
    Fill(year, &here, &next, &stay);
    const wxString key = "DateOperation || Note || Nature || NoteDetail || Montant";
    const long highestOld = Count(db, "SELECT MAX(Ordinal) FROM MouvementsEnAttente");
    const Strings dueInOldOrder =
        testsupport::Rows(db, "SELECT " + key + " FROM MouvementsEnAttente WHERE DateOperation <= '" + year.cutoff +
                                  "' OR Note = 'G1' ORDER BY Ordinal");

    EXPECT_EQ(BookDuePendingRows(&db, &global, Booking(year)), static_cast<long>(here.size() + next.size()));
    EXPECT_EQ(Contents(db, "Mouvements"), here);
    EXPECT_EQ(Contents(NextYearFile(), "Mouvements"), next);
    EXPECT_EQ(Contents(db, "MouvementsEnAttente"), stay);
    EXPECT_TRUE(testsupport::Rows(NextYearFile(), "SELECT * FROM MouvementsEnAttente").empty());

    // New numbers, above every old one, given in the order of the old ones
    // whichever file a row went to.
    std::map<long, std::string> byNumber;
    for (const wxString& file : {YearFile(), NextYearFile()})
        for (const std::string& row : testsupport::Rows(file, "SELECT Ordinal, " + key + " FROM Mouvements"))
        {
            const long number = std::stol(row.substr(0, row.find('|')));
            EXPECT_GT(number, highestOld);
            byNumber[number] = row.substr(row.find('|') + 1);
        }
    Strings bookedInNumberOrder;
    for (const auto& entry : byNumber)
        bookedInNumberOrder.push_back(entry.second);
    EXPECT_EQ(bookedInNumberOrder, dueInOldOrder);
    EXPECT_EQ(GetNewOrdinal(&global), wxString::Format("%ld", byNumber.rbegin()->first + 1))
        << "the counter ends on the last number given";

    // A second start finds nothing more to book.
    EXPECT_EQ(BookDuePendingRows(&db, &global, Booking(year)), 0);
    EXPECT_EQ(Contents(db, "Mouvements"), here);
    EXPECT_EQ(Contents(NextYearFile(), "Mouvements"), next);
}

// Rows after the fiscal year never go into its Mouvements: they wait, pending,
// for next year's file.
TEST_P(BookingTest, WithoutNextYearsFileItsRowsStayPending)
{
    const Year& year = GetParam();
    Strings here, next, stay;
    Fill(year, &here, &next, &stay);
    Strings waiting;
    for (const std::string& row : Contents(db, "MouvementsEnAttente"))
        if (std::find(here.begin(), here.end(), row) == here.end())
            waiting.push_back(row);
    BookDuePendingRows(&db, &global, Booking(year, false));
    EXPECT_EQ(Contents(db, "Mouvements"), here);
    EXPECT_EQ(Contents(db, "MouvementsEnAttente"), waiting);
    EXPECT_TRUE(testsupport::Rows(NextYearFile(), "SELECT * FROM Mouvements").empty());
}

// A failure at the commit, and a run killed before its commit (a crash, its
// journals left behind): every row is still pending under its old number,
// and the next start books each due row once.
TEST_P(BookingTest, AFailureOrACrashLosesNothingAndBooksNothingTwice)
{
    const Year& year = GetParam();
    Strings here, next, stay;
    Fill(year, &here, &next, &stay);
    const Strings pendingBefore = Table("MouvementsEnAttente");

    EXPECT_THROW(BookDuePendingRows(&db, &global, Booking(year),
                                    [] { throw wxSQLite3Exception(WXSQLITE_ERROR, "disk full"); }),
                 wxSQLite3Exception);
    EXPECT_EQ(Table("MouvementsEnAttente"), pendingBefore);
    EXPECT_TRUE(Table("Mouvements").empty());
    EXPECT_TRUE(testsupport::Rows(NextYearFile(), "SELECT * FROM Mouvements").empty());

    db.Close();
    global.Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        wxSQLite3Database childDb, childGlobal;
        childDb.Open(YearFile());
        childGlobal.Open(GlobalFile());
        BookDuePendingRows(&childDb, &childGlobal, Booking(year), [] { _exit(3); });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3) << "the run stopped just before its commit";

    db.Open(YearFile());
    global.Open(GlobalFile());
    EXPECT_EQ(Table("MouvementsEnAttente"), pendingBefore);
    EXPECT_TRUE(Table("Mouvements").empty());
    EXPECT_TRUE(testsupport::Rows(NextYearFile(), "SELECT * FROM Mouvements").empty());

    BookDuePendingRows(&db, &global, Booking(year));
    EXPECT_EQ(Contents(db, "Mouvements"), here);
    EXPECT_EQ(Contents(NextYearFile(), "Mouvements"), next);
    EXPECT_EQ(Contents(db, "MouvementsEnAttente"), stay);
}

TEST_P(BookingTest, NoNumbersNoBooking)
{
    const Year& year = GetParam();
    Strings here, next, stay;
    Fill(year, &here, &next, &stay);
    const Strings pendingBefore = Table("MouvementsEnAttente");
    global.Close();
    global.Open(GlobalFile(), wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_THROW(BookDuePendingRows(&db, &global, Booking(year)), wxSQLite3Exception);
    EXPECT_EQ(Table("MouvementsEnAttente"), pendingBefore);
    EXPECT_TRUE(Table("Mouvements").empty());
}

INSTANTIATE_TEST_SUITE_P(Years, BookingTest, ::testing::ValuesIn(years),
                         [](const ::testing::TestParamInfo<Year>& info) { return std::string(info.param.name); });

// ---- Re-placing rows across a new horizon

class SyncTest : public PendingTest
{
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        RecordAccount(db, "Main");
        RecordAccount(db, "Pro", "Checking Pro");
        RecordAccount(db, "Livret", "Savings");
        for (const char* account : {"Main", "Pro", "Livret"})
            for (const char* date : {"2025-04-10", "2025-04-11", "2025-04-30", "2025-05-01"})
                RecordRow(db, global, "Mouvements", {account, date, "Check", "Shop", "D", 500, "Food", "n"});
        savings = Rows("Livret");
    }
    Strings Rows(const char* account, const char* table = "Mouvements")
    {
        return testsupport::Rows(db, wxString::Format("SELECT Ordinal, DateOperation, Note FROM %s WHERE Compte = "
                                                      "'%s' ORDER BY Ordinal",
                                                      table, account));
    }
    Strings Dates(const char* account, const char* table)
    {
        return testsupport::Rows(db, wxString::Format("SELECT DateOperation FROM %s WHERE Compte = '%s' ORDER BY "
                                                      "DateOperation",
                                                      table, account));
    }
    Strings savings;
};

TEST_F(SyncTest, RowsOfHorizonAccountsFollowTheCutoffBothWays)
{
    const struct
    {
        const char* cutoff;
        Strings booked;
        Strings pending;
    } cases[] = {
        {"2025-04-10", {"2025-04-10"}, {"2025-04-11", "2025-04-30", "2025-05-01"}},
        {"2025-04-32", {"2025-04-10", "2025-04-11", "2025-04-30"}, {"2025-05-01"}}, // to the end of the month
        {"2025-04-11", {"2025-04-10", "2025-04-11"}, {"2025-04-30", "2025-05-01"}},
        {"2026-01-01", {"2025-04-10", "2025-04-11", "2025-04-30", "2025-05-01"}, {}},
    };
    const Strings allMain = Rows("Main");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cutoff);
        SyncPendingRows(&db, c.cutoff, "2025-12-31");
        for (const char* account : {"Main", "Pro"})
        {
            EXPECT_EQ(Dates(account, "Mouvements"), c.booked);
            EXPECT_EQ(Dates(account, "MouvementsEnAttente"), c.pending);
        }
        EXPECT_EQ(Rows("Livret"), savings) << "a savings account is shown without horizon";
        EXPECT_TRUE(Rows("Livret", "MouvementsEnAttente").empty());
    }
    EXPECT_EQ(Table("Mouvements").size(), 12u);
    EXPECT_EQ(Rows("Main"), allMain) << "numbers and columns kept";
}

TEST_F(SyncTest, AFailureHalfwayMovesNothing)
{
    // A pending row of Main that comes back under a number Mouvements
    // already holds (damaged data): the later rows have gone to pending
    // by then, and must come back.
    const wxString taken = testsupport::Scalar(db, "SELECT MIN(Ordinal) FROM Mouvements WHERE Compte = 'Livret'");
    db.ExecuteUpdate(CreateSQLMouvement(false, "MouvementsEnAttente", taken, "Main", "2025-04-01", "2025-04-01",
                                        "Check", "Shop", "D", "1", "Food", "", "", 0L, "", ""));
    const Strings booked = Table("Mouvements");
    const Strings waiting = Table("MouvementsEnAttente");
    EXPECT_THROW(SyncPendingRows(&db, "2025-04-10", "2025-12-31"), wxSQLite3Exception);
    EXPECT_EQ(Table("Mouvements"), booked);
    EXPECT_EQ(Table("MouvementsEnAttente"), waiting);
}

} // namespace
} // namespace pending
