/*
 * Builds a global file and three consecutive year files, each year's opening balances carried from
 * the one before, and gives tests the means to write into them and check the result. The checks
 * recompute each carried balance from the rows themselves and compare it with the stored one,
 * instead of trusting the code that carries it. SetUp also records two counters, which the final
 * check compares with, so it has to finish before the write under test. Years are numbered from 0,
 * and days are given as an offset from the first month of the fiscal year, so the same tests serve
 * both calendars.
 */
#include "chain.h"

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "database/carried.h"
#include "database/globaldb.h"
#include "database/openingbalances.h"
#include "database/yearfiles.h"
#include "database/yearwatch.h"
#include "foundation/dberror.h"
#include "messages.h"
#include "recorder.h"
#include "securities/share_list.h"

#include <wx/datetime.h>
#include <wx/filefn.h>

using namespace testsupport;

namespace carriedtests
{

void Chain::SetUp()
{
    month = GetParam();
    global = Folder() + "Tallora.db";
    wxSQLite3Database globalDb;
    OpenNewGlobalBase(globalDb, global);
    InsertShare(&globalDb, ShareFields{"ACME", "", "", "EUR", "NYSE"});
    // Amounts grow by k, so a figure picked up from the wrong year is off by a cent or two and
    // can't pass for the right one.
    for (long k = 0; k < 3; ++k)
    {
        files.push_back(Folder() + "Tallora" + Label(k) + ".db");
        wxSQLite3Database db;
        OpenNewYearBase(db, files.back());
        const wxString start = wxString::Format("%ld", month);
        // The last month is the one before the first: a year starting in 9 ends in 8, and one
        // starting in 1 ends in 12.
        const wxString end = wxString::Format("%ld", month == 1 ? 12 : month - 1);
        RecordTestAccount(db, "Main", "Checking", "15", "5", start, end);
        RecordTestAccount(db, "Livret", "Savings", "15", "5", start, end);
        RecordTestAccount(db, "Assurance", "Life Insurance", "15", "5", start, end);
        RecordTestAccount(db, "Empty", "Savings", "15", "5", start, end);
        RecordTestSecuritiesAccount(db, "Titres", "Main");
        // Only the first year's Main gets a typed balance here, 1000.00. Later years must stay
        // carried, since a typed balance is not expected to follow the year before.
        if (k == 0)
            TypeBalance(db, "Main", 100000);
        YearRecorder year(db, globalDb, 2024 + k, month);
        year.Row("Main", Day(k, 0, 3), "Check deposit", "Employer", "C", 200000 + k, "Salary");
        rent[k] = year.Row("Main", Day(k, 2, 5), "Direct debit", "Landlord", "D", 80000 + k, "Rent");
        transfer[k] = year.Transfer("Main", "Livret", Day(k, 4, 10), 50000 + k, "Account to account transfer");
        deposit[k] = year.Row("Assurance", Day(k, 1, 2), "Check deposit", "Insurer", "C", 150000 + k, "Savings");
        // Written before the valuation of month offset 4 although dated later, so the latest
        // valuation has to be found by date and not by order of entry.
        value[k] = year.Row("Assurance", Day(k, 8, 30), "Update value", "Insurer", "C", 130000 + k, "Update value");
        year.Row("Assurance", Day(k, 4, 1), "Update value", "Insurer", "C", 160000 + k, "Update value");
        year.Repeat("Main", Day(k, 6, 12), "Phone", "D", 2500 + k, "Phone", 3, Day(k, 0, 1));
        db.Close();
    }
    // In ascending order: year 2 opens on year 1's closing, which itself depends on the opening
    // year 1 has just received.
    for (long k = 1; k < 3; ++k)
        Generate(k);
    globalDb.Close();
    // Baselines taken once the chain is built, so that what the setup itself caused is not blamed
    // on the write under test.
    loose = yearwatch::LooseWrites();
    deferred = carried::DeferredFiles().GetCount();
}

void Chain::MakeAgain()
{
    for (const wxString& file : files)
        wxRemoveFile(file);
    wxRemoveFile(global);
    // SetUp appends to this list. Left uncleared it would name each file twice, and Closing, which
    // reads every entry, would count each row twice.
    files.clear();
    SetUp();
}

wxString Chain::Label(long k) const
{
    return month == 1 ? wxString::Format("%ld", 2024 + k) : wxString::Format("%ld-%ld", 2024 + k, 2025 + k);
}

wxString Chain::Day(long k, int months, int day) const
{
    // Starts on the 1st, so adding months never has to shorten the day; the wanted day is set last
    // and must exist in that month. With a September start, Day(1, 4, 10) goes from 2025-09-01 to
    // 2026-01-01 and gives 2026-01-10.
    wxDateTime date(1, static_cast<wxDateTime::Month>(month - 1), 2024 + k);
    date.Add(wxDateSpan::Months(months));
    date.SetDay(static_cast<wxDateTime::wxDateTime_t>(day));
    return date.FormatISODate();
}

wxString Chain::LastDay(long k) const
{
    // One day before the next fiscal year begins: for k = 0 that is 2024-12-31 with a January
    // start and 2025-08-31 with a September start.
    wxDateTime next(1, static_cast<wxDateTime::Month>(month - 1), 2025 + k);
    return next.Subtract(wxDateSpan::Day()).FormatISODate();
}

wxString Chain::QifDay(long k, int months, int day) const
{
    wxDateTime date;
    date.ParseISODate(Day(k, months, day));
    // Month, day, then a two-digit year: 2026-01-10 becomes "1/10/26". wxDateTime counts months
    // from 0, hence the + 1.
    return wxString::Format("%d/%d/%02d", date.GetMonth() + 1, date.GetDay(), date.GetYear() % 100);
}

// Goes through the account form as a user's edit would, changing the balance alone. 70000 cents
// are typed as "700,00"; cents must not be negative, because the remainder would carry a second
// minus sign into the text.
void Chain::TypeBalance(wxSQLite3Database& db, const wxString& account, long cents)
{
    const accounts::StoredAccount stored = accounts::LoadStoredAccount(&db, account, "Checking");
    accounts::AccountForm form = accounts::FormOfStored(stored);
    form.balance = wxString::Format("%ld,%02ld", cents / 100, cents % 100);
    ASSERT_EQ(accounts::RecordAccount(&db, true, form, stored, accounts::AccountLists(), {}).outcome,
              accounts::RecordOutcome::Recorded);
}

// Needs k of at least 1, as it reads the file before. The account that blocks the carry, if the
// call names one, ends up in the failure message.
void Chain::Generate(long k)
{
    wxSQLite3Database db, before;
    OpenDatabase(db, files[k]);
    OpenDatabase(before, files[k - 1]);
    wxString blocking;
    ASSERT_EQ(CarryOpeningBalances(&db, &before, &blocking), OpeningBalances::Done) << blocking;
}

// Opens fresh connections for each piece of work and closes them afterwards, so the files can be
// copied, deleted or read by path between two calls.
void Chain::In(long k, const std::function<void(wxSQLite3Database&, wxSQLite3Database&)>& work)
{
    wxSQLite3Database db, globalDb;
    OpenDatabase(globalDb, global);
    OpenDatabase(db, files[k]);
    work(db, globalDb);
    db.Close();
    globalDb.Close();
}

QifImportOutcome Chain::Import(long k, const wxString& account, const wxString& text)
{
    QifImportOutcome outcome;
    In(k, [&](wxSQLite3Database& db, wxSQLite3Database& globalDb) {
        outcome = YearRecorder(db, globalDb, 2024 + k, month).ImportQif(account, text);
    });
    return outcome;
}

// The closing balance is a base plus the signed sum of the ordinary rows. The base is the opening
// balance, or the latest valuation when the year has one. For Assurance in year 0, the valuation
// of 130000 at offset 8 wins over 160000 at offset 4, and the deposit of 150000 is added, giving
// 280000.
long long Chain::Closing(const wxString& account, long k)
{
    struct Line
    {
        wxString date;
        long long ordinal, cents;
        bool valuation;
    };
    std::vector<Line> lines;
    // The date range decides which year a row belongs to, not the file it is stored in. Each file
    // is therefore read, both booked and pending rows, as a row of one year can wait in another's
    // file.
    const wxString rows = "SELECT DateOperation, Ordinal, CASE DebitCredit WHEN 'D' THEN -Montant ELSE Montant END, "
                          "Instrument IN ('Update value', 'Year-end value') FROM # WHERE Compte = '" + account +
                          "' AND IFNULL(Nature, '') NOT IN ('Detail', 'Multi') AND DateOperation BETWEEN '" +
                          FirstDay(k) + "' AND '" + LastDay(k) + "'";
    wxString both = rows;
    both.Replace("#", "Mouvements");
    wxString pending = rows;
    pending.Replace("#", "MouvementsEnAttente");
    for (const wxString& file : files)
        for (const std::string& row : Rows(file, both + " UNION ALL " + pending))
        {
            // The '\0' turns off wxSplit's escape character, so a backslash in a name is kept as
            // it is.
            const wxArrayString f = wxSplit(wxString::FromUTF8(row.c_str()), '|', '\0');
            Line line{f[0], 0, 0, f[3] == "1"};
            f[1].ToLongLong(&line.ordinal);
            f[2].ToLongLong(&line.cents);
            lines.push_back(line);
        }
    const wxString opening = "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '" + account + "'";
    long long sum = 0, last = Scalar(files[k], opening).empty() ? 0 : Count(files[k], opening);
    wxString lastDate;
    long long lastOrdinal = -1;
    for (const Line& line : lines)
    {
        if (!line.valuation)
            sum += line.cents;
        else if (line.date > lastDate || (line.date == lastDate && line.ordinal > lastOrdinal))
        {
            lastDate = line.date;
            lastOrdinal = line.ordinal;
            // A valuation counts by its size, whatever its sense; on equal dates the higher
            // ordinal wins.
            last = line.cents < 0 ? -line.cents : line.cents;
        }
    }
    return last + sum;
}

// Typed balances must be unchanged and still marked Y. Each other account of years 1 and 2 must be
// marked C and equal the previous year's recomputed closing; year 0 has nothing before it, so it
// is checked only where typed.
void Chain::ExpectBalances(const Typed& typed, const char* when)
{
    for (const auto& [where, cents] : typed)
        EXPECT_EQ(Rows(files[where.first],
                       "SELECT SoldeInitial, SoldeReel FROM ComptesCourants WHERE Compte = '" + where.second + "'"),
                  std::vector<std::string>{wxString::Format("%lld|Y", cents).utf8_string()})
            << Label(where.first) << " " << where.second << ": typed, " << when;
    for (long k = 1; k < 3; ++k)
        for (const std::string& row : Rows(files[k], "SELECT Compte, SoldeInitial, SoldeReel FROM ComptesCourants"))
        {
            const wxArrayString f = wxSplit(wxString::FromUTF8(row.c_str()), '|', '\0');
            if (typed.count({k, f[0]}) > 0)
                continue;
            long long opening = 0;
            f[1].ToLongLong(&opening);
            EXPECT_EQ(f[2], "C") << Label(k) << " " << f[0] << ", " << when;
            EXPECT_EQ(opening, Closing(f[0], k - 1)) << Label(k) << " " << f[0] << ": carried, " << when;
        }
}

void Chain::ExpectCarriedBalancesFollow(const Typed& typed)
{
    {
        // A follow left to the next start is told: here none may be.
        FailOnAnyDialog none;
        // Lets queued events run while the dialog guard is in scope, so a message posted by the
        // write is caught here and not in a later test.
        RunPendingEvents();
    }
    EXPECT_EQ(carried::DeferredFiles().GetCount(), deferred) << "a follow was left to the next start";
    ExpectBalances(typed, "after the write");
    EXPECT_EQ(yearwatch::LooseWrites(), loose) << "a write went around the watch";
    // What the start does after a follow cut short changes nothing: no
    // balance marked carried was set otherwise.
    carried::FollowCarriedBalances(files[0]);
    // Second pass over the same expectations: if the first follow had left a wrong figure,
    // carrying again from the rows would move it.
    ExpectBalances(typed, "carried again from the rows");
}

} // namespace carriedtests
