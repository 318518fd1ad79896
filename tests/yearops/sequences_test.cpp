// Seeded random sequences of what a user does around the turn of the year,
// on files the program writes, over two and three year files, for a
// January-December and a September-August year: recording (rows, card
// purchases, transfers, card statements, remittances, repetitions), the
// form's modification, the list's deletion and Undo, the pending list, the
// horizon, the four New-year operations, the start with its bookings, an
// account's rename, a QIF import (into the latest year as often as not), an
// account without rows deleted and made again with a typed balance, and any
// of these stopped at a sync (a crash or a power cut, the latter also once
// the work ended) followed by the next start. After every step:
// - the linked rows are whole in every file, and each row is held once;
// - a reference is held once where rows will meet (a group bound for the
//   next year and that year's groups);
// - a series' copy, each row of it, is held once;
// - an opening balance carried from the year before equals that year's
//   opening balance (0 when it no longer holds the account) plus the rows
//   dated in it, wherever they sit; a carried year holds no balance of the
//   user's that the user did not type;
// - a step that ended lasts through a power cut that comes right after;
// - the money typed is the money held: each account's rows over every file
//   add up to what the user recorded, net of what was deleted;
// - a year operation run whole answers as the files show it (a creation, an
//   update, a Generation, closing the books, the start's bookings), and Undo
//   refuses exactly when an account its rows name was renamed, or only when
//   its reference is held again.
//
// TALLORA_SEQUENCE_SEEDS=N runs N more seeds after the fixed ones (from
// TALLORA_SEQUENCE_FIRST on, else from a random one); TALLORA_SEQUENCE_SEED=S
// runs that seed alone; TALLORA_SEQUENCE_SHRINK=0 reports each failure's
// first step without shortening the steps. A failure names its seed and
// the steps that still fail once every step that can go is dropped.

#include "accounts/account_order.h"
#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "composite/composite_recording.h"
#include "database/carried.h"
#include "database/closebooks.h"
#include "database/linkedrows.h"
#include "database/nextyear.h"
#include "database/openingbalances.h"
#include "database/renames.h"
#include "database/sync.h"
#include "database/yearfiles.h"
#include "database/yearwatch.h"
#include "diskfaults.h"
#include "entry/entry_recording.h"
#include "fixture.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "listactions/deletion.h"
#include "pending/booking.h"
#include "pending/pendingactions.h"
#include "messages.h"
#include "recorder.h"

#include <gtest/gtest-spi.h>

#include <wx/filename.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

using namespace testsupport;

namespace
{

enum class Op
{
    Row,
    Card,
    Transfer,
    Statement,
    Remittance,
    Repeat,
    Modify,
    Delete,
    Undo,
    PendingAmount,
    PendingDelete,
    Horizon,
    Create,
    Update,
    Generate,
    CloseBooks,
    Start,
    Rename,
    Import,
    Recreate,
    Count
};

const char* const opNames[] = {"row",           "card purchase",  "transfer", "card statement", "remittance",
                               "repetition",    "modification",   "deletion", "undo",           "pending amount",
                               "pending delete", "horizon",       "creation", "update",         "generation",
                               "close books",   "start",          "rename",   "qif import",     "account made again"};

// A step as drawn: its operation and numbers that the run reads as it needs
// them (a year, a row, a date...), so that a step still means something once
// others are dropped.
struct Step
{
    Op op = Op::Row;
    std::size_t index = 0; // its place in the sequence drawn: amounts are unique by it
    std::uint32_t n[6] = {};
    int stop = 0;         // the sync at which the work is stopped (0: none)
    bool powerCut = false;
};

std::string Describe(const Step& step)
{
    std::ostringstream out;
    out << step.index << ": " << opNames[static_cast<int>(step.op)] << " {";
    for (std::uint32_t value : step.n)
        out << value << ",";
    out << "}";
    if (step.stop > 0)
        out << " stopped at sync " << step.stop << (step.powerCut ? " by a power cut" : " by a crash");
    return out.str();
}

// A step's numbers, and at times a stop at one of its syncs.
void DrawNumbers(Step& step, std::mt19937& rng)
{
    for (std::uint32_t& value : step.n)
        value = rng();
    if (rng() % 10 == 0)
    {
        step.stop = 1 + static_cast<int>(rng() % 40);
        step.powerCut = rng() % 2 == 0;
    }
}

std::vector<Step> Draw(std::uint32_t seed, std::size_t count)
{
    std::mt19937 rng(seed);
    // Recording weighs most, as in a user's day; the year operations come
    // often enough to meet every order.
    const std::vector<std::pair<Op, int>> weights = {
        {Op::Row, 8},          {Op::Card, 6},        {Op::Transfer, 7},      {Op::Statement, 6}, {Op::Remittance, 3},
        {Op::Repeat, 4},       {Op::Modify, 8},      {Op::Delete, 5},        {Op::Undo, 3},      {Op::PendingAmount, 3},
        {Op::PendingDelete, 2}, {Op::Horizon, 3},    {Op::Create, 4},        {Op::Update, 4},    {Op::Generate, 4},
        {Op::CloseBooks, 4},   {Op::Start, 6},       {Op::Rename, 2}};
    int total = 0;
    for (const auto& weight : weights)
        total += weight.second;
    std::vector<Step> steps;
    for (std::size_t i = 0; i < count; ++i)
    {
        Step step;
        step.index = i;
        int pick = static_cast<int>(rng() % static_cast<std::uint32_t>(total));
        for (const auto& [op, weight] : weights)
        {
            if (pick < weight)
            {
                step.op = op;
                break;
            }
            pick -= weight;
        }
        DrawNumbers(step, rng);
        steps.push_back(step);
    }
    // The later kinds of step come in between, from a draw of their own: the
    // steps above stay as the seeds drew them before.
    std::mt19937 later(seed ^ 0x5eedu);
    std::vector<Step> all;
    for (const Step& step : steps)
    {
        all.push_back(step);
        if (later() % 12 != 0)
            continue;
        Step extra;
        extra.index = count + all.size();
        extra.op = later() % 2 == 0 ? Op::Import : Op::Recreate;
        DrawNumbers(extra, later);
        all.push_back(extra);
    }
    return all;
}

// The days of a fiscal year.
struct Year
{
    long startYear = 0;
    wxString label, file, firstDay, lastDay;
    entry::Exercise exercise;
};

wxString AddDays(const wxString& iso, long days)
{
    wxDateTime date = IsoToDateTime(iso);
    date.Add(wxDateSpan::Days(static_cast<int>(days)));
    return date.FormatISODate();
}

const char* const transfer = "Account to account transfer";

// A text as an SQL literal.
wxString Quoted(wxString text)
{
    text.Replace("'", "''");
    return "'" + text + "'";
}

// The money each account should hold, by account.
using Money = std::vector<long long>;

// A step made ready on the files as they are: the work, and what it leaves.
constexpr std::size_t kNoYear = static_cast<std::size_t>(-1);

// The account that never holds a row: it may be deleted and made again.
const char* const spare = "Spare";

struct Plan
{
    std::function<void()> work;
    Money after;                 // the money once the work is done
    std::size_t renamed = 0;     // an account renamed (0: none)
    wxString newName;
    wxString today;              // the day after the step
    bool deletes = false;        // the work fills deletion
    std::size_t generated = 0;   // the year whose opening balances it carries (0: none)
    std::size_t typedIn = kNoYear; // the year in which it types a balance of the spare account
    std::shared_ptr<DeletionRecord> deletion = std::make_shared<DeletionRecord>();
    wxString reference; // a composite recorded under it
    // The work refused, as the program may (nothing changed).
    std::shared_ptr<bool> refused = std::make_shared<bool>(false);
    // What the work found wrong as it ran (the stopped work's is lost).
    std::shared_ptr<std::vector<std::string>> said = std::make_shared<std::vector<std::string>>();
    // Once the work ran whole: what its answer and the files must show.
    std::function<void(std::vector<std::string>*)> verify;
};

// The rows of a year file, bank lines and rows on their own (a composite's
// elements go with their bank line), that a condition picks, over both
// tables or the one named.
long RowsWhere(const wxString& file, const wxString& where, const char* table = nullptr)
{
    long count = 0;
    for (const char* t : {"Mouvements", "MouvementsEnAttente"})
        if (table == nullptr || wxString(table) == t)
            count += Count(file, wxString("SELECT COUNT(*) FROM ") + t + " WHERE IFNULL(Nature, '') NOT IN ('Detail', "
                                                                   "'Multi') AND (" + where + ")");
    return count;
}

// A row of a year file as the list or the pending list shows it.
struct Picked
{
    wxString ordinal, compte, date, instrument, tier, sense, montant, categorie, note, nature;
    long long Cents() const
    {
        long long cents = 0;
        montant.ToLongLong(&cents);
        return cents;
    }
    long long Sign() const { return sense == "C" ? 1 : -1; }
};

const char* const pickedColumns = "Ordinal, Compte, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                                  "Categorie, IFNULL(Note, ''), IFNULL(Nature, '')";
// The rows a list shows and the form changes: no composite element, current accounts only.
const char* const pickedRows = "IFNULL(Nature, '') NOT IN ('Detail', 'Multi') AND Compte IN (SELECT Compte FROM "
                               "ComptesCourants) ORDER BY Ordinal";

std::optional<Picked> PickRow(const wxString& file, const wxString& table, std::uint32_t n)
{
    const std::vector<std::string> rows =
        Rows(file, wxString("SELECT ") + pickedColumns + " FROM " + table + " WHERE " + pickedRows);
    if (rows.empty())
        return std::nullopt;
    const wxArrayString f = wxSplit(wxString::FromUTF8(rows[n % rows.size()].c_str()), '|', '\0');
    return Picked{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
}

class World
{
public:
    explicit World(long startMonth) : startMonth(startMonth)
    {
        const bool calendar = startMonth == 1;
        for (long k = 0; k < 3; ++k)
        {
            Year year;
            year.startYear = (calendar ? 2025 : 2024) + k;
            year.label = calendar ? wxString::Format("%ld", year.startYear)
                                  : wxString::Format("%ld-%ld", year.startYear, year.startYear + 1);
            year.file = temp.File("Tallora" + year.label + ".db");
            year.firstDay = wxString::Format("%ld-%02ld-01", year.startYear, startMonth);
            year.lastDay = calendar ? wxString::Format("%ld-12-31", year.startYear)
                                    : wxString::Format("%ld-08-31", year.startYear + 1);
            year.exercise.startYear = year.startYear;
            year.exercise.startMonth = startMonth;
            year.exercise.endYear = calendar ? year.startYear : year.startYear + 1;
            year.exercise.endMonth = calendar ? 12 : startMonth - 1;
            year.exercise.label = year.label;
            years.push_back(year);
        }
        names = {"Main", "Savings", "Pro"};
        const wxString types[] = {"Checking", "Savings", "Checking Pro"};
        money.assign(names.size(), 0);
        wxSQLite3Database global, db;
        OpenNewGlobalBase(global, GlobalFile());
        OpenNewYearBase(db, years[0].file);
        const wxString first = wxString::Format("%ld", startMonth);
        const wxString last = wxString::Format("%ld", calendar ? 12 : startMonth - 1);
        for (std::size_t i = 0; i < names.size(); ++i)
            RecordTestAccount(db, names[i], types[i], "15", "5", first, last);
        RecordTestAccount(db, spare, "Savings", "15", "5", first, last);
        {
            const accounts::StoredAccount stored = accounts::LoadStoredAccount(&db, spare, "Savings");
            accounts::AccountForm form = accounts::FormOfStored(stored);
            form.balance = "250,00";
            EXPECT_EQ(accounts::RecordAccount(&db, true, form, stored, accounts::AccountLists(), {}).outcome,
                      accounts::RecordOutcome::Recorded);
        }
        db.Close();
        global.Close();
        today = AddDays(years[0].lastDay, -25);
        loose = yearwatch::LooseWrites();
    }

    // Runs a step; false when it had nothing to act on. What went wrong
    // (the step itself failing or throwing) goes to failures.
    bool Run(const Step& step, std::vector<std::string>* failures);
    // The invariants, a line for each one broken.
    std::vector<std::string> Check();

private:
    wxString GlobalFile() const { return temp.File("Tallora.db"); }
    bool Exists(std::size_t k) const { return k < years.size() && wxFileName::FileExists(years[k].file); }
    std::size_t YearCount() const
    {
        std::size_t count = 0;
        while (Exists(count))
            ++count;
        return count;
    }
    // The year that holds today.
    std::size_t CurrentYear() const
    {
        for (std::size_t k = 0; k < years.size(); ++k)
            if (today <= years[k].lastDay)
                return k;
        return years.size() - 1;
    }
    // The year opened for a step: today's most often, as the program opens it.
    std::size_t PickYear(std::uint32_t n) const
    {
        const std::size_t count = YearCount();
        return n % 3 == 0 ? std::min(CurrentYear(), count - 1) : n % count;
    }
    // A day near one of the year's ends, not before its first day.
    static wxString PickDate(const Year& year, std::uint32_t n)
    {
        switch (n % 4)
        {
        case 0:
            return AddDays(year.firstDay, static_cast<long>((n / 4) % 20));
        case 1:
            return AddDays(year.lastDay, static_cast<long>((n / 4) % 20) + 1);
        default:
            return AddDays(year.lastDay, -static_cast<long>((n / 4) % 45));
        }
    }
    // Amounts unique to their step, so that a copy held twice shows.
    static long Cents(const Step& step, int slot, std::uint32_t n)
    {
        return static_cast<long>((step.index + 1) * 1000 + static_cast<std::size_t>(slot) * 100 + n % 100);
    }
    std::size_t AccountIndex(const wxString& name) const
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return i;
        return names.size();
    }
    Money HeldMoney() const;
    // Adds the signed amounts of the rows of a year file that a condition
    // picks, over both tables, composite elements left out (their bank line
    // counts), to each row's account.
    void AddRows(Money& into, const wxString& file, const wxString& where, long long sign) const;
    // The other side of a transfer row, sought in every file: "file|table|ordinal".
    std::vector<wxArrayString> TwinsOf(const wxString& file, const wxString& table, const wxString& ordinal) const;

    std::optional<Plan> PlanRecording(const Step& step);
    std::optional<Plan> PlanChange(const Step& step);
    std::optional<Plan> PlanYearOperation(const Step& step);
    // What the program does on the files at a start, then its bookings, on
    // the day today.
    void StartProgram();

    TempDir temp;
    long startMonth;
    std::vector<Year> years;
    std::vector<wxString> names; // the accounts, as named now
    Money money;
    wxString today;
    std::shared_ptr<DeletionRecord> lastDeletion;
    long renames = 0;
    std::vector<bool> generated = std::vector<bool>(3, false); // the years whose opening balances were carried
    long loose = 0; // the writes made outside a transaction, as last checked
    std::size_t deferred = carried::DeferredFiles().GetCount(); // the follows left to a next start
    // The balances of the spare account typed since, by year: the only
    // balances of a carried year that are not carried.
    std::set<std::size_t> typedSpare;
    // The list as it was shown a step ago, by year: a step may act on a row
    // that the one before moved while the list still showed it.
    std::vector<std::vector<Picked>> shown, shownNow;
    wxString recordedReference; // of the composite the last step recorded
    std::vector<std::vector<Picked>> Snapshot() const;
};

std::vector<std::vector<Picked>> World::Snapshot() const
{
    std::vector<std::vector<Picked>> lists;
    for (std::size_t k = 0; k < YearCount(); ++k)
    {
        lists.emplace_back();
        for (const std::string& line : Rows(years[k].file, wxString("SELECT ") + pickedColumns +
                                                               " FROM Mouvements WHERE " + pickedRows))
        {
            const wxArrayString f = wxSplit(wxString::FromUTF8(line.c_str()), '|', '\0');
            lists.back().push_back(Picked{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]});
        }
    }
    return lists;
}

void World::AddRows(Money& into, const wxString& file, const wxString& where, long long sign) const
{
    for (const std::string& row :
         Rows(file, "SELECT Compte, CAST(TOTAL(CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END) AS INTEGER) "
                    "FROM (SELECT * FROM Mouvements WHERE " + where + " UNION ALL SELECT * FROM MouvementsEnAttente "
                    "WHERE " + where + ") WHERE IFNULL(Nature, '') NOT IN ('Detail', 'Multi') GROUP BY Compte"))
    {
        const wxString line = wxString::FromUTF8(row.c_str());
        const std::size_t account = AccountIndex(line.BeforeLast('|'));
        long long cents = 0;
        line.AfterLast('|').ToLongLong(&cents);
        if (account < into.size())
            into[account] += sign * cents;
    }
}

Money World::HeldMoney() const
{
    Money held(names.size(), 0);
    for (std::size_t k = 0; k < YearCount(); ++k)
        AddRows(held, years[k].file, "1", 1);
    return held;
}

std::vector<wxArrayString> World::TwinsOf(const wxString& file, const wxString& table, const wxString& ordinal) const
{
    std::vector<wxArrayString> twins;
    const std::vector<std::string> row =
        Rows(file, "SELECT Compte, Tier, DateOperation, Montant, DebitCredit, IFNULL(Note, '') FROM " + table +
                       " WHERE Ordinal = " + ordinal + " AND Categorie = '" + transfer + "' AND IFNULL(Nature, '') = ''");
    if (row.empty())
        return twins;
    const wxArrayString f = wxSplit(wxString::FromUTF8(row.front().c_str()), '|', '\0');
    for (std::size_t k = 0; k < YearCount(); ++k)
        for (const char* other : {"Mouvements", "MouvementsEnAttente"})
        {
            wxSQLite3Database db;
            db.Open(years[k].file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            wxSQLite3Statement find = db.PrepareStatement(
                wxString("SELECT Ordinal FROM ") + other + " WHERE Compte = ?1 AND Tier = ?2 AND DateOperation = ?3 "
                "AND Montant = ?4 AND DebitCredit <> ?5 AND IFNULL(Note, '') = ?6 AND Categorie = ?7 AND "
                "IFNULL(Nature, '') = '' ORDER BY Ordinal");
            const wxString values[] = {f[1], f[0], f[2], f[3], f[4], f[5], transfer};
            for (int i = 0; i < 7; ++i)
                find.Bind(i + 1, values[i]);
            wxSQLite3ResultSet rows = find.ExecuteQuery();
            while (rows.NextRow())
            {
                wxArrayString place;
                place.Add(years[k].file);
                place.Add(other);
                place.Add(rows.GetAsString(0));
                twins.push_back(place);
            }
        }
    return twins;
}

std::optional<Plan> World::PlanRecording(const Step& step)
{
    const std::size_t k = PickYear(step.n[0]);
    const Year year = years[k];
    const wxString date = PickDate(year, step.n[1]);
    const std::size_t account = step.n[2] % names.size();
    const long cents = Cents(step, 0, step.n[3]);
    const wxString global = GlobalFile();
    const long months = startMonth;
    Plan plan;
    plan.after = money;
    // Each recording opens the files as the form's OK finds them open.
    const auto recordWith = [year, global, months](std::function<void(YearRecorder&, wxSQLite3Database&)> record) {
        return [year, global, months, record] {
            wxSQLite3Database globalDb, db;
            OpenDatabase(globalDb, global);
            OpenDatabase(db, year.file);
            YearRecorder recorder(db, globalDb, year.startYear, months);
            record(recorder, db);
            db.Close();
            globalDb.Close();
        };
    };
    switch (step.op)
    {
    case Op::Row:
    {
        const bool credit = step.n[4] % 3 == 0;
        const wxString name = names[account];
        plan.work = recordWith([=](YearRecorder& r, wxSQLite3Database&) {
            r.Row(name, date, credit ? "Check deposit" : "Direct debit", credit ? "Employer" : "Landlord",
                  credit ? "C" : "D", cents, credit ? "Salary" : "Rent");
        });
        plan.after[account] += credit ? cents : -cents;
        break;
    }
    case Op::Card:
    {
        const wxString name = names[0];
        plan.work = recordWith([=](YearRecorder& r, wxSQLite3Database&) { r.Card(name, date, "Shop", cents, "Food"); });
        plan.after[0] -= cents;
        break;
    }
    case Op::Transfer:
    {
        const std::size_t to = (account + 1 + step.n[4] % (names.size() - 1)) % names.size();
        const wxString from = names[account], into = names[to];
        // At times the user then moves the savings side (booked: that
        // account has no horizon) to the first days of the next year, its
        // very first day among them; the other side follows.
        const bool redate = step.n[5] % 3 == 0 && (account == 1 || to == 1);
        const wxString later = AddDays(years[k].lastDay, 1 + static_cast<long>((step.n[5] / 3) % 4));
        const entry::Exercise exercise = year.exercise;
        plan.work = recordWith([=](YearRecorder& r, wxSQLite3Database& db) {
            wxString twin;
            const wxString sent = r.Transfer(from, into, date, cents, transfer, wxString(), &twin);
            const wxString savings = account == 1 ? sent : twin;
            if (!redate || Count(db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal = " + savings) == 0)
                return;
            entry::ModifiedTransaction t;
            t.ordinal = savings;
            t.compte = account == 1 ? from : into;
            t.initialTier = t.tier = account == 1 ? into : from;
            t.initialDateOperation = date;
            t.dateOperation = later;
            t.dateChanged = true;
            t.initialInstrument = t.instrument = account == 1 ? "Transfer sent" : "Transfer received";
            t.debitCredit = account == 1 ? "D" : "C";
            t.initialMontant = t.montant = wxString::Format("%ld", cents);
            t.initialCategorie = t.categorie = transfer;
            t.numGrandLivre = "0";
            t.transfer = true;
            t.exercise = exercise;
            t.nextYearFile = FollowingYearFile(db.GetDatabaseFilename("main"));
            t.originalDateNote = "Original date '*' ";
            entry::RecordModification(&db, t);
        });
        plan.after[account] -= cents;
        plan.after[to] += cents;
        break;
    }
    case Op::Statement:
    case Op::Remittance:
    {
        const bool statement = step.op == Op::Statement;
        // The reference the user types, as the form takes it: one in use is
        // refused, and the next one is typed.
        wxString reference;
        {
            wxSQLite3Database db;
            OpenDatabase(db, year.file);
            for (std::uint32_t r = step.n[4] % 3 + 1;; ++r)
            {
                reference = wxString::Format(statement ? "CB-%u" : "REM-%u", r);
                if (!composite::ReferenceInUse(db, reference))
                    break;
            }
            db.Close();
        }
        std::vector<YearRecorder::Part> parts;
        long sum = 0;
        const int count = 1 + static_cast<int>(step.n[5] % 3);
        for (int i = 0; i < count; ++i)
        {
            const long part = Cents(step, i + 1, step.n[5] >> (4 * i));
            // A statement's purchases come before its debit; a remittance's
            // cheques about its date, on either side of it.
            const long shift = static_cast<long>((step.n[3] >> (3 * i)) % 30);
            parts.push_back({statement ? "Shop" : "Alice", part, statement ? "Food" : "Gifts",
                             statement ? AddDays(date, -5 - shift) : AddDays(date, shift % 9 - 4)});
            sum += part;
        }
        const wxString name = names[0];
        plan.work = recordWith([=](YearRecorder& r, wxSQLite3Database&) {
            r.Composite(name, date, statement ? "D" : "C", reference, parts);
        });
        plan.reference = reference;
        plan.after[0] += statement ? -sum : sum;
        break;
    }
    case Op::Repeat:
    {
        const bool isTransfer = step.n[4] % 2 == 0;
        const std::size_t to = (account + 1) % names.size();
        const long count = 2 + static_cast<long>(step.n[5] % 3);
        const wxString name = names[account], other = isTransfer ? names[to] : wxString("Landlord");
        const wxString day = today;
        plan.work = recordWith([=](YearRecorder& r, wxSQLite3Database&) {
            r.Repeat(name, date, other, "D", cents, isTransfer ? wxString(transfer) : wxString("Rent"), count, day,
                     wxString(), isTransfer ? "Transfer sent" : "Direct debit");
        });
        for (long c = 1; c <= count; ++c)
            if (DateFuture(date, static_cast<int>(c), 0) >= today)
            {
                plan.after[account] -= cents;
                if (isTransfer)
                    plan.after[to] += cents;
            }
        break;
    }
    default:
        return std::nullopt;
    }
    return plan;
}

std::optional<Plan> World::PlanChange(const Step& step)
{
    Plan plan;
    plan.after = money;
    const wxString global = GlobalFile();
    if (step.op == Op::Undo)
    {
        if (!lastDeletion || lastDeletion->Empty())
            return std::nullopt;
        // What comes back is what went, into the year open now.
        for (const SavedRow& row : lastDeletion->yearRows)
        {
            if (row.table == "MouvementsTitres" || row.Text("Nature") == "Detail" || row.Text("Nature") == "Multi")
                continue;
            const std::size_t account = AccountIndex(row.Text("Compte"));
            long long cents = 0;
            row.Text("Montant").ToLongLong(&cents);
            if (account < plan.after.size())
                plan.after[account] += row.Text("DebitCredit") == "C" ? cents : -cents;
        }
        const wxString file = years[std::min(CurrentYear(), YearCount() - 1)].file;
        const DeletionRecord record = *lastDeletion;
        const auto refused = plan.refused;
        const auto outcome = std::make_shared<RestoreOutcome>(RestoreOutcome::Restored);
        plan.work = [=] {
            wxSQLite3Database globalDb, db;
            OpenDatabase(globalDb, global);
            OpenDatabase(db, file);
            // A row took the composite's reference since, or an account was
            // renamed: nothing comes back.
            *outcome = RestoreDeletion(&db, &globalDb, record);
            *refused = *outcome != RestoreOutcome::Restored;
            db.Close();
            globalDb.Close();
        };
        // A refusal must be due: an account the rows name renamed since, or
        // the composite's reference held again in some year.
        bool renamed = false;
        for (const SavedRow& row : record.yearRows)
            if (row.table != "MouvementsTitres")
                renamed = renamed || AccountIndex(row.Text("Compte")) == names.size() ||
                          (row.Text("Categorie") == transfer && row.Text("Nature").empty() &&
                           AccountIndex(row.Text("Tier")) == names.size());
        const SavedRow& main = record.yearRows.front();
        const wxString reference = main.table == "Mouvements" && main.Text("Nature") == "Global" ? main.Text("Note")
                                                                                              : wxString();
        std::vector<wxString> files;
        for (std::size_t y = 0; y < YearCount(); ++y)
            files.push_back(years[y].file);
        plan.verify = [=](std::vector<std::string>* failures) {
            if ((*outcome == RestoreOutcome::AccountGone) != renamed)
                failures->push_back(renamed ? "[undo] brought rows back to an account renamed since"
                                            : "[undo] refused for an account gone, while every account it names is there");
            if (*outcome == RestoreOutcome::ReferenceTaken)
            {
                long holders = 0;
                for (const wxString& f : files)
                    if (!reference.empty())
                        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
                            holders += Count(f, wxString("SELECT COUNT(*) FROM ") + table + " WHERE Note = " +
                                                    Quoted(reference));
                if (holders == 0)
                    failures->push_back("[undo] refused for a reference taken, while no row holds it");
            }
        };
        return plan;
    }

    const std::size_t k = PickYear(step.n[0]);
    const Year year = years[k];
    const bool pendingList = step.op == Op::PendingAmount || step.op == Op::PendingDelete;
    std::optional<Picked> picked = PickRow(year.file, pendingList ? "MouvementsEnAttente" : "Mouvements", step.n[1]);
    // At times from the list as shown before the last step.
    const bool fromShown = step.op == Op::Modify && step.n[5] % 3 == 0 && k < shown.size() && !shown[k].empty();
    if (fromShown)
    {
        // The form opens on the row as stored, when it still is.
        picked = shown[k][step.n[1] % shown[k].size()];
        const std::vector<std::string> now = Rows(year.file, wxString("SELECT ") + pickedColumns +
                                                                 " FROM Mouvements WHERE Ordinal = " + picked->ordinal);
        if (!now.empty())
        {
            const wxArrayString f = wxSplit(wxString::FromUTF8(now.front().c_str()), '|', '\0');
            picked = Picked{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
        }
    }
    if (!picked)
        return std::nullopt;
    const Picked row = *picked;
    const bool stored = Count(year.file, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal = " + row.ordinal) > 0;
    const std::size_t account = AccountIndex(row.compte);
    const long long cents = row.Cents();
    const bool isTransfer = row.categorie == transfer && row.nature.empty() && AccountIndex(row.tier) < names.size();
    const auto withYear = [year, global](std::function<void(wxSQLite3Database&, wxSQLite3Database&)> work) {
        return [year, global, work] {
            wxSQLite3Database globalDb, db;
            OpenDatabase(globalDb, global);
            OpenDatabase(db, year.file);
            work(db, globalDb);
            db.Close();
            globalDb.Close();
        };
    };
    switch (step.op)
    {
    case Op::Modify:
    {
        entry::ModifiedTransaction t;
        t.ordinal = row.ordinal;
        t.compte = row.compte;
        t.initialDateOperation = t.dateOperation = row.date;
        t.initialInstrument = t.instrument = row.instrument;
        t.debitCredit = row.sense;
        t.initialTier = t.tier = row.tier;
        t.initialMontant = t.montant = row.montant;
        t.initialCategorie = t.categorie = row.categorie;
        t.initialNote = t.note = row.note;
        t.numGrandLivre = "0";
        t.transfer = isTransfer;
        t.exercise = year.exercise;
        t.nextYearFile = FollowingYearFile(year.file);
        t.originalDateNote = "Original date '*' ";
        const bool group = row.nature == "Global";
        if (step.n[2] % 2 == 0 || group)
        {
            t.dateOperation = PickDate(year, step.n[3]);
            t.dateChanged = t.dateOperation != t.initialDateOperation;
        }
        if (!group && step.n[2] % 4 != 0)
            t.montant = wxString::Format("%ld", Cents(step, 0, step.n[4]));
        long long newCents = 0;
        t.montant.ToLongLong(&newCents);
        if (!t.dateChanged && newCents == cents)
            return std::nullopt;
        const long long change = row.Sign() * (newCents - cents);
        plan.after[account] += change;
        if (isTransfer)
            plan.after[AccountIndex(row.tier)] -= change;
        if (!group && newCents != cents && step.n[5] % 2 == 0)
        {
            wxSQLite3Database db;
            db.Open(year.file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            t.applyToPending = entry::PendingCopiesExist(db, t.compte, t.tier, t.instrument, row.montant, t.categorie);
            db.Close();
        }
        if (t.applyToPending)
        {
            // The copies take the new amount, in this year's file and the
            // next ones, with the other side of a transfer's.
            const wxString where = wxString::Format(
                "Compte = %s AND Tier = %s AND Instrument = %s AND Categorie = %s AND Montant = %lld AND "
                "IFNULL(Nature, '') = ''",
                Quoted(row.compte), Quoted(row.tier), Quoted(row.instrument), Quoted(row.categorie), cents);
            for (std::size_t y = k; y < YearCount(); ++y)
                for (const std::string& copy : Rows(years[y].file, "SELECT Ordinal FROM MouvementsEnAttente WHERE " + where))
                {
                    plan.after[account] += change;
                    if (isTransfer && !TwinsOf(years[y].file, "MouvementsEnAttente", wxString::FromUTF8(copy.c_str())).empty())
                        plan.after[AccountIndex(row.tier)] -= change;
                }
        }
        if (!stored)
        {
            // A row that is no longer there: nothing changes, and the user is told.
            plan.after = money;
            const auto said = plan.said;
            plan.work = withYear([t, said](wxSQLite3Database& db, wxSQLite3Database&) {
                if (!entry::RecordModification(&db, t).notStored)
                    said->push_back("[lost] the modification of a row no longer in the year's file said nothing");
            });
            return plan;
        }
        plan.work = withYear([t](wxSQLite3Database& db, wxSQLite3Database&) { entry::RecordModification(&db, t); });
        return plan;
    }
    case Op::Delete:
    {
        // The row, and the other side of a transfer wherever it is.
        AddRows(plan.after, year.file, "Ordinal = " + row.ordinal, -1);
        if (isTransfer)
        {
            const std::vector<wxArrayString> twins = TwinsOf(year.file, "Mouvements", row.ordinal);
            if (!twins.empty())
                AddRows(plan.after, twins.front()[0], "Ordinal = " + twins.front()[2], -1);
        }
        plan.deletes = true;
        const std::shared_ptr<DeletionRecord> record = plan.deletion;
        plan.work = withYear([record, row](wxSQLite3Database& db, wxSQLite3Database& globalDb) {
            const DeletionResult result = DeleteTransaction(&db, &globalDb, row.ordinal);
            if (result.outcome == DeletionOutcome::Deleted)
                *record = result.record;
        });
        return plan;
    }
    case Op::PendingAmount:
    case Op::PendingDelete:
    {
        const bool thisOnly = step.n[2] % 2 == 0;
        // The series: the row's copies of its date (thisOnly) or of its date
        // and later, in every file from this one on, each with the other
        // side of a transfer.
        const wxString where = wxString::Format(
            "Compte = %s AND Tier = %s AND Instrument = %s AND Categorie = %s AND Montant = %lld AND "
            "DebitCredit = %s AND IFNULL(Note, '') = %s AND IFNULL(Nature, '') = '' AND DateOperation %s %s",
            Quoted(row.compte), Quoted(row.tier), Quoted(row.instrument), Quoted(row.categorie), cents,
            Quoted(row.sense), Quoted(row.note), thisOnly ? "=" : ">=", Quoted(row.date));
        const long long newCents = step.op == Op::PendingAmount ? Cents(step, 0, step.n[3]) : 0;
        const long long change = row.Sign() * (step.op == Op::PendingAmount ? newCents - cents : -cents);
        for (std::size_t y = k; y < YearCount(); ++y)
            for (const std::string& copy : Rows(years[y].file, "SELECT Ordinal FROM MouvementsEnAttente WHERE " + where))
            {
                plan.after[account] += change;
                if (isTransfer && !TwinsOf(years[y].file, "MouvementsEnAttente", wxString::FromUTF8(copy.c_str())).empty())
                    plan.after[AccountIndex(row.tier)] -= change;
            }
        const bool amount = step.op == Op::PendingAmount;
        plan.work = withYear([=](wxSQLite3Database& db, wxSQLite3Database&) {
            const PendingRow pending = ReadPendingRow(&db, row.ordinal);
            if (amount)
                ModifyPendingAmount(&db, pending, thisOnly, wxString::Format("%lld", newCents));
            else
                DeletePendingSeries(&db, pending, thisOnly);
        });
        return plan;
    }
    default:
        return std::nullopt;
    }
}

void World::StartProgram()
{
    StartFindings findings;
    FinishYearCreations(temp.Path(), &findings);
    FinishUnfinishedRenames(FilesOfFolderOf(GlobalFile()));
    carried::FinishCarriedBalances(findings.follows);
    const std::size_t current = CurrentYear();
    // This year's file, made from the latest one before it when missing.
    if (!Exists(current))
    {
        std::size_t source = current;
        while (source > 0 && !Exists(source - 1))
            --source;
        if (source > 0)
            CreateBaseForNextExercise(years[current].file, years[source - 1].file, years[source - 1].label, startMonth);
    }
    if (!Exists(current))
        return;
    wxSQLite3Database global, db;
    OpenDatabase(global, GlobalFile());
    OpenDatabase(db, years[current].file);
    DueBooking booking;
    booking.cutoff = AddDays(today, 15);
    booking.lastDayOfYear = years[current].lastDay;
    booking.nextYearFile = FollowingYearFile(years[current].file);
    BookDuePendingRows(&db, &global, booking);
    // Then the accounts shown put their rows on their side of the horizon.
    SyncPendingRows(&db, booking.cutoff, years[current].lastDay);
    db.Close();
    // Nothing due is left waiting: up to the cutoff, rows of next year too
    // once its file is there.
    const wxString due = Exists(current + 1) ? booking.cutoff : std::min(booking.cutoff, years[current].lastDay);
    EXPECT_EQ(RowsWhere(years[current].file, "DateOperation <= " + Quoted(due), "MouvementsEnAttente"), 0)
        << "[booking] rows due by " << due << " still pending";
    if (current > 0 && Exists(current - 1))
    {
        BookLastYearDueRows(years[current - 1].file, years[current - 1].lastDay, &global);
        EXPECT_EQ(RowsWhere(years[current - 1].file, "DateOperation <= " + Quoted(years[current - 1].lastDay),
                            "MouvementsEnAttente"),
                  0)
            << "[booking] rows of last year still pending";
    }
    global.Close();
}

std::optional<Plan> World::PlanYearOperation(const Step& step)
{
    const std::size_t count = YearCount();
    const wxString global = GlobalFile();
    const long months = startMonth;
    Plan plan;
    plan.after = money;
    switch (step.op)
    {
    case Op::Horizon:
    {
        // Only the year of today follows the horizon.
        const std::size_t current = CurrentYear();
        if (!Exists(current))
            return std::nullopt;
        const Year year = years[current];
        const wxString cutoff = AddDays(today, static_cast<long>(step.n[0] % 40));
        plan.work = [=] {
            wxSQLite3Database db;
            OpenDatabase(db, year.file);
            SyncPendingRows(&db, cutoff, year.lastDay);
            db.Close();
        };
        return plan;
    }
    case Op::Create:
    {
        if (count >= years.size())
            return std::nullopt;
        const Year source = years[count - 1], made = years[count];
        const auto outcome = std::make_shared<NextYearCreation>(NextYearCreation::Failed);
        plan.work = [=] { *outcome = CreateBaseForNextExercise(made.file, source.file, source.label, months); };
        plan.verify = [=](std::vector<std::string>* failures) {
            if (*outcome != NextYearCreation::Created || !wxFileName::FileExists(made.file))
                failures->push_back(wxString::Format("[outcome] the creation answered %d, its file %s",
                                                     static_cast<int>(*outcome),
                                                     wxFileName::FileExists(made.file) ? "made" : "missing")
                                        .utf8_string());
            else if (const long left = RowsWhere(source.file, "DateOperation >= " + Quoted(made.firstDay)))
                failures->push_back(wxString::Format("[outcome] the creation left %ld rows of the new year behind", left)
                                        .utf8_string());
        };
        return plan;
    }
    case Op::Update:
    {
        if (count < 2)
            return std::nullopt;
        const std::size_t k = step.n[0] % (count - 1);
        const Year year = years[k], next = years[k + 1];
        const auto done = std::make_shared<bool>(false);
        plan.work = [=] {
            wxSQLite3Database globalDb, db;
            OpenDatabase(globalDb, global);
            OpenDatabase(db, year.file);
            NextYearSync sync;
            *done = SynchronizeNextYear(&db, &globalDb, next.file, next.label, months, &sync);
            db.Close();
            globalDb.Close();
        };
        plan.verify = [=](std::vector<std::string>* failures) {
            if (!*done)
                failures->push_back("[outcome] the update failed");
            else if (const long left = RowsWhere(year.file, "DateOperation >= " + Quoted(next.firstDay)))
                failures->push_back(wxString::Format("[outcome] the update left %ld rows of the next year behind", left)
                                        .utf8_string());
        };
        return plan;
    }
    case Op::Generate:
    {
        if (count < 2)
            return std::nullopt;
        const std::size_t k = 1 + step.n[0] % (count - 1);
        const Year year = years[k], before = years[k - 1];
        plan.generated = k;
        // Refused only for a row of the year before still to reconcile, in
        // an account both years hold.
        bool due = false;
        for (const wxString& name : names)
            due = due || (Count(year.file, "SELECT COUNT(*) FROM ComptesCourants WHERE Compte = " + Quoted(name)) > 0 &&
                          Count(before.file, "SELECT COUNT(*) FROM Mouvements WHERE Rapprochement = ' ' AND Compte = " +
                                                 Quoted(name)) > 0);
        const auto refused = plan.refused;
        plan.work = [=] {
            wxSQLite3Database db, preceding;
            OpenDatabase(db, year.file);
            preceding.Open(before.file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            wxString blocking;
            *refused = CarryOpeningBalances(&db, &preceding, &blocking) != OpeningBalances::Done;
            preceding.Close();
            db.Close();
        };
        const std::vector<wxString> accounts = names;
        plan.verify = [=](std::vector<std::string>* failures) {
            if (*refused != due)
                failures->push_back(*refused ? "[outcome] the generation refused with nothing to reconcile"
                                             : "[outcome] the generation went on over a row to reconcile");
            if (*refused)
                return;
            // Every balance the year before holds is now carried.
            for (const wxString& name : accounts)
                if (Count(before.file, "SELECT COUNT(*) FROM ComptesCourants WHERE Compte = " + Quoted(name)) > 0 &&
                    Scalar(year.file, "SELECT SoldeReel FROM ComptesCourants WHERE Compte = " + Quoted(name)) != "C")
                    failures->push_back("[outcome] the generation left " + name.utf8_string() + " not carried");
        };
        return plan;
    }
    case Op::CloseBooks:
    {
        // From the year of today, as the menu allows it.
        const std::size_t current = CurrentYear();
        if (current == 0 || !Exists(current) || !Exists(current - 1))
            return std::nullopt;
        const Year year = years[current], before = years[current - 1];
        // The rows that go: last year's open card rows and those already
        // dated this year's first day, each with its linked rows.
        const wxString going = "((Instrument = 'Card debit' OR Instrument = 'Card credit') AND IFNULL(Rapprochement, "
                               "'') = '') OR DateOperation = " + Quoted(year.firstDay);
        const long open = RowsWhere(before.file, going, "Mouvements");
        const auto moved = std::make_shared<long>(-1);
        plan.work = [=] {
            wxSQLite3Database db;
            OpenDatabase(db, year.file);
            *moved = CloseBooks(&db, before.file, year.firstDay);
            db.Close();
        };
        plan.verify = [=](std::vector<std::string>* failures) {
            const long left = RowsWhere(before.file, going, "Mouvements");
            if (*moved < open || left > 0)
                failures->push_back(wxString::Format("[outcome] closing the books moved %ld rows of %ld, left %ld",
                                                     *moved, open, left)
                                        .utf8_string());
        };
        return plan;
    }
    case Op::Start:
    {
        // A few days later, or near the end of the next year at times.
        plan.today = step.n[0] % 8 == 0 && today < AddDays(years[1].lastDay, -20)
                         ? AddDays(years[1].lastDay, -20)
                         : AddDays(today, static_cast<long>(step.n[1] % 15));
        plan.today = std::min(plan.today, AddDays(years[2].firstDay, 40));
        plan.work = [this, day = plan.today] {
            today = day;
            StartProgram();
        };
        return plan;
    }
    case Op::Import:
    {
        // The latest year as often as not: its earlier years take the
        // change of the account's opening balance.
        const std::size_t k = step.n[0] % 2 == 0 ? count - 1 : PickYear(step.n[1]);
        const Year year = years[k];
        const std::size_t account = step.n[2] % names.size();
        const int records = 1 + static_cast<int>(step.n[3] % 2);
        wxString text = "!Type:Bank\n";
        for (int i = 0; i < records; ++i)
        {
            const long cents = Cents(step, i, step.n[4] >> (8 * i));
            const bool credit = ((step.n[5] >> i) & 1) == 0;
            // A day past the 12th: the file reads month first, whatever it holds.
            wxDateTime date = IsoToDateTime(year.firstDay);
            date.Add(wxDateSpan::Months(static_cast<int>((step.n[5] >> (2 + 4 * i)) % 12)));
            date.SetDay(static_cast<wxDateTime::wxDateTime_t>(13 + (step.n[5] >> (10 + 4 * i)) % 15));
            text += wxString::Format("D%d/%d/%02d\nT%s%ld.%02ld\nPShop\nLFood\n^\n", date.GetMonth() + 1,
                                     date.GetDay(), date.GetYear() % 100, credit ? "" : "-", cents / 100, cents % 100);
            plan.after[account] += credit ? cents : -cents;
        }
        const wxString name = names[account];
        const auto outcome = std::make_shared<QifImportOutcome>();
        plan.work = [=] {
            wxSQLite3Database globalDb, db;
            OpenDatabase(globalDb, global);
            OpenDatabase(db, year.file);
            *outcome = YearRecorder(db, globalDb, year.startYear, months).ImportQif(name, text);
            db.Close();
            globalDb.Close();
        };
        plan.verify = [=](std::vector<std::string>* failures) {
            if (outcome->recorded != records || outcome->earlierYearsDeferred)
                failures->push_back(wxString::Format("[outcome] the import recorded %d rows of %d%s", outcome->recorded,
                                                     records,
                                                     outcome->earlierYearsDeferred ? ", earlier years left to the next start" : "")
                                        .utf8_string());
        };
        return plan;
    }
    case Op::Recreate:
    {
        const std::size_t k = PickYear(step.n[0]);
        const Year year = years[k];
        if (Count(year.file, wxString("SELECT COUNT(*) FROM ComptesCourants WHERE Compte = ") + Quoted(spare)) == 0)
            return std::nullopt;
        const long cents = Cents(step, 0, step.n[1]);
        plan.typedIn = k;
        const auto answers = std::make_shared<std::pair<accounts::DeleteOutcome, accounts::RecordOutcome>>(
            accounts::DeleteOutcome::HasTransactions, accounts::RecordOutcome::NameInUse);
        plan.work = [=] {
            wxSQLite3Database db;
            OpenDatabase(db, year.file);
            accounts::AccountForm form =
                accounts::FormOfStored(accounts::LoadStoredAccount(&db, spare, accounts::GetAccountType(&db, spare)));
            answers->first = accounts::DeleteAccount(&db, spare, accounts::AccountLists());
            form.balance = wxString::Format("%ld,%02ld", cents / 100, cents % 100);
            answers->second =
                accounts::RecordAccount(&db, false, form, accounts::StoredAccount(), accounts::AccountLists(), {}).outcome;
            db.Close();
        };
        plan.verify = [=](std::vector<std::string>* failures) {
            const wxString now =
                Scalar(year.file, wxString("SELECT SoldeInitial || SoldeReel FROM ComptesCourants WHERE Compte = ") +
                                      Quoted(spare));
            if (answers->first != accounts::DeleteOutcome::Deleted ||
                answers->second != accounts::RecordOutcome::Recorded || now != wxString::Format("%ldY", cents))
                failures->push_back(wxString::Format("[outcome] the account made again holds %s, not %ld typed",
                                                     now, cents)
                                        .utf8_string());
        };
        return plan;
    }
    case Op::Rename:
    {
        const std::size_t account = 1 + step.n[0] % (names.size() - 1);
        const Year year = years[PickYear(step.n[1])];
        plan.renamed = account;
        plan.newName = wxString::Format("%s %ld", names[account].BeforeFirst(' '), renames + 1);
        const wxString oldName = names[account], newName = plan.newName;
        plan.work = [=] {
            wxSQLite3Database db;
            OpenDatabase(db, year.file);
            yearops::RenameAccount(db, oldName, newName);
            db.Close();
        };
        return plan;
    }
    default:
        return std::nullopt;
    }
}

bool World::Run(const Step& step, std::vector<std::string>* failures)
{
    recordedReference.clear();
    shown = shownNow;
    shownNow = Snapshot();
    std::optional<Plan> planned;
    if (step.op <= Op::Repeat)
        planned = PlanRecording(step);
    else if (step.op <= Op::PendingDelete)
        planned = PlanChange(step);
    else
        planned = PlanYearOperation(step);
    if (!planned)
        return false;
    Plan& plan = *planned;
    recordedReference = plan.reference;
    const wxString dayBefore = today;
    if (step.stop == 0)
    {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            try
            {
                plan.work();
            }
            catch (const wxSQLite3Exception& e)
            {
                failures->push_back("[step] the step threw: " + e.GetMessage().utf8_string());
            }
        }
        for (int i = 0; i < results.size(); ++i)
            failures->push_back(std::string("[step] the step failed: ") + results.GetTestPartResult(i).summary());
        failures->insert(failures->end(), plan.said->begin(), plan.said->end());
        if (plan.verify)
            plan.verify(failures);
        if (!*plan.refused)
            money = plan.after;
        if (plan.renamed > 0)
        {
            names[plan.renamed] = plan.newName;
            ++renames;
        }
        if (plan.generated > 0 && !*plan.refused)
            generated[plan.generated] = true;
        if (plan.typedIn != kNoYear)
            typedSpare.insert(plan.typedIn);
        if (plan.deletes)
            lastDeletion = plan.deletion;
        else if (step.op == Op::Undo)
            lastDeletion.reset();
        return true;
    }

    // Stopped at a sync: the work runs in a child that stops there (a crash
    // or a power cut), then the program starts again. The files must end
    // wholly before or wholly after the step.
    // The work answers whether it ended done (0), refused (1) or failed (2).
    int answer = -1;
    const bool stopped = StopsAtSync(
        step.stop,
        [&]() -> int {
            try
            {
                plan.work();
            }
            catch (const wxSQLite3Exception&)
            {
                return 2;
            }
            return *plan.refused ? 1 : 0;
        },
        step.powerCut, &answer);
    today = plan.today.empty() ? dayBefore : plan.today;
    lastDeletion.reset(); // Undo does not outlive the run
    {
        ::testing::TestPartResultArray results;
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        try
        {
            StartProgram();
        }
        catch (const wxSQLite3Exception& e)
        {
            failures->push_back("[start] the next start threw: " + e.GetMessage().utf8_string());
        }
        for (int i = 0; i < results.size(); ++i)
            failures->push_back(std::string("[start] the next start failed: ") + results.GetTestPartResult(i).summary());
    }
    // What the stopped step did, as the files read after the start show it:
    // a Generation marks each balance it sets as carried.
    if (plan.generated > 0 &&
        Scalar(years[plan.generated].file, "SELECT SoldeReel FROM ComptesCourants WHERE Compte = " + Quoted(names[0])) == "C")
        generated[plan.generated] = true;
    if (plan.renamed > 0)
    {
        ++renames;
        if (Count(years[0].file, "SELECT COUNT(*) FROM TousLesComptes WHERE Compte = " + Quoted(plan.newName)) > 0)
            names[plan.renamed] = plan.newName;
    }
    if (plan.typedIn != kNoYear &&
        Scalar(years[plan.typedIn].file,
               wxString("SELECT SoldeReel FROM ComptesCourants WHERE Compte = ") + Quoted(spare)) == "Y")
        typedSpare.insert(plan.typedIn);
    const Money held = HeldMoney();
    if (!stopped && answer == 0 && held != plan.after)
        failures->push_back(std::string("[durable] the step ended, then ") +
                            (step.powerCut ? "a power cut" : "a crash") + " took back what it wrote");
    if (held == plan.after)
        money = plan.after;
    else if (held != money)
        failures->push_back("[stop] after the stop the money is neither what it was nor what the step makes it");
    return true;
}

std::vector<std::string> World::Check()
{
    std::vector<std::string> failures;
    const std::size_t count = YearCount();
    // Linked rows whole within each file.
    for (std::size_t k = 0; k < count; ++k)
    {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            wxSQLite3Database db;
            db.Open(years[k].file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            ExpectLinkedRowsWhole(db);
            db.Close();
        }
        for (int i = 0; i < results.size(); ++i)
            failures.push_back("[linked] " + years[k].label.utf8_string() + ": " + results.GetTestPartResult(i).summary());
    }

    wxSQLite3Database all;
    all.Open(":memory:");
    wxString rows; // every transaction row of every file, with its year
    for (std::size_t k = 0; k < count; ++k)
    {
        wxSQLite3Statement attach = all.PrepareStatement(wxString::Format("ATTACH DATABASE ? AS y%zu", k));
        attach.Bind(1, years[k].file);
        attach.ExecuteUpdate();
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            rows += wxString::Format("%sSELECT %zu AS Y, '%s' AS T, Ordinal, Compte, DateOperation, Instrument, "
                                     "DebitCredit, Montant, IFNULL(Note, '') AS Note, IFNULL(Nature, '') AS Nature, "
                                     "IFNULL(Rapprochement, '') AS Mark, CASE DebitCredit WHEN 'C' THEN Montant ELSE "
                                     "-Montant END AS Signed FROM y%zu.%s",
                                     rows.empty() ? "" : " UNION ALL ", k, table, k, table);
    }
    const wxString with = "WITH r AS (" + rows + ") ";
    const auto expectNone = [&](const wxString& sql, const std::string& what) {
        const std::vector<std::string> found = Rows(all, with + sql);
        for (const std::string& line : found)
            failures.push_back(what + ": " + line);
    };
    expectNone("SELECT Ordinal, GROUP_CONCAT(Y || T) FROM r GROUP BY Ordinal HAVING COUNT(*) > 1",
               "[twice] a row held twice");
    // A copy of a series, as every row, once: amounts are unique to a step.
    expectNone("SELECT Compte, DateOperation, Montant, DebitCredit, COUNT(*) FROM r WHERE Nature = '' "
               "GROUP BY Compte, DateOperation, Montant, DebitCredit HAVING COUNT(*) > 1",
               "[twice] a row held twice under two numbers");
    // The reference a composite was just recorded under is held once where
    // rows will meet: the groups of a year, and a group of the year before
    // that moves into it (placed in it by its bank line, or an open card
    // statement that closing the books brings). A group that a move brings
    // onto a reference held in the year after it takes a free one when it
    // moves on (the linked rows stay whole in each file, checked above).
    if (!recordedReference.empty())
        for (std::size_t k = 0; k + 1 < count; ++k)
            expectNone(wxString::Format("SELECT a.Note, a.Y, a.T, a.DateOperation, b.Y, b.T, b.DateOperation FROM r a "
                                        "JOIN r b ON a.Note = b.Note WHERE a.Note = %s AND a.Nature = 'Global' AND "
                                        "b.Nature = 'Global' AND a.Y = %zu AND b.Y = %zu AND (a.DateOperation >= '%s' OR "
                                        "(a.Instrument IN ('Card debit', 'Card credit') AND a.Mark = ''))",
                                        Quoted(recordedReference), k, k + 1, years[k + 1].firstDay),
                       "[reference] a reference held by a group of a year and one bound for it");
    // A carried opening balance: the year before's (0 when it no longer
    // holds the account), and its rows wherever they are. Once a year is
    // carried, a balance of the user's is one the user typed (one the year
    // before lacked at the Generation keeps the new year's 0, not carried).
    for (std::size_t k = 1; k < count; ++k)
    {
        if (!generated[k])
            continue;
        const wxString closing = wxString::Format(
            "IFNULL(o.SoldeInitial, 0) + IFNULL((SELECT SUM(Signed) FROM r WHERE r.Compte = n.Compte AND r.Nature NOT "
            "IN ('Detail', 'Multi') AND r.DateOperation BETWEEN '%s' AND '%s'), 0)",
            years[k - 1].firstDay, years[k - 1].lastDay);
        expectNone(wxString::Format("SELECT n.Compte, n.SoldeInitial, %s FROM y%zu.ComptesCourants n LEFT JOIN "
                                    "y%zu.ComptesCourants o ON o.Compte = n.Compte WHERE n.SoldeReel = 'C' AND "
                                    "n.SoldeInitial <> %s",
                                    closing, k, k - 1, closing),
                   "[balance] " + years[k].label.utf8_string() +
                       ": an opening balance that is not the year before's closing balance");
        expectNone(wxString::Format("SELECT n.Compte, n.SoldeReel FROM y%zu.ComptesCourants n WHERE "
                                    "n.SoldeReel = 'Y' AND NOT (n.Compte = %s AND %d)",
                                    k, Quoted(spare), typedSpare.count(k) > 0 ? 1 : 0),
                   "[mark] " + years[k].label.utf8_string() + ": a balance the user did not type taken as typed");
    }
    for (std::size_t k = 0; k < count; ++k)
        all.ExecuteUpdate(wxString::Format("DETACH DATABASE y%zu", k));
    all.Close();

    // Every write to a year file went through a transaction that carries
    // what it changed.
    if (yearwatch::LooseWrites() != loose)
        failures.push_back(wxString::Format("[loose] %ld writes to a year file outside a transaction",
                                            yearwatch::LooseWrites() - loose).utf8_string());
    loose = yearwatch::LooseWrites();

    // Every follow was written in the run that asked for it.
    if (carried::DeferredFiles().GetCount() != deferred)
    {
        failures.push_back("[follow] a carried balance was left to the next start");
        deferred = carried::DeferredFiles().GetCount();
        FailOnAnyDialog none; // what the user was told
        RunPendingEvents();
    }

    // The money typed is the money held.
    const Money held = HeldMoney();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (held[i] != money[i])
            failures.push_back(wxString::Format("[money] %s holds %lld where %lld were recorded", names[i], held[i], money[i])
                                   .utf8_string());
    return failures;
}

// The category of a failure: the tag it starts with ("[money]", ...).
std::string CategoryOf(const std::string& failure)
{
    return failure.substr(0, failure.find(']') + 1);
}

// What a sequence run from the start broke: for each category, the first
// step that broke it and what it said. The run goes on past a failure, so
// that one fault does not hide the next.
struct Outcome
{
    struct Failure
    {
        std::size_t at = 0; // the step's place in the sequence run
        std::vector<std::string> lines;
    };
    std::map<std::string, Failure> byCategory;
};

Outcome RunSequence(long startMonth, const std::vector<Step>& steps, const std::string& stopAtCategory = "")
{
    World world(startMonth);
    Outcome outcome;
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        std::vector<std::string> failures;
        try
        {
            world.Run(steps[i], &failures);
            for (const std::string& line : world.Check())
                failures.push_back(line);
        }
        catch (const wxSQLite3Exception& e)
        {
            failures.push_back("[exception] " + e.GetMessage().utf8_string());
        }
        catch (const std::exception& e)
        {
            failures.push_back(std::string("[exception] ") + e.what());
        }
        for (const std::string& line : failures)
        {
            const std::string category = CategoryOf(line);
            if (outcome.byCategory.count(category) == 0)
                outcome.byCategory[category].at = i;
            if (outcome.byCategory[category].at == i)
                outcome.byCategory[category].lines.push_back(line);
        }
        if (!stopAtCategory.empty() && outcome.byCategory.count(stopAtCategory) > 0)
            break;
    }
    return outcome;
}

// Drops the steps that the failure of this category does without, one at a
// time, latest first.
std::vector<Step> Shorten(long startMonth, std::vector<Step> steps, const std::string& category,
                          Outcome::Failure* last)
{
    steps.resize(last->at + 1);
    for (std::size_t i = steps.size() - 1; i-- > 0;)
    {
        std::vector<Step> fewer = steps;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
        const Outcome outcome = RunSequence(startMonth, fewer, category);
        const auto found = outcome.byCategory.find(category);
        if (found != outcome.byCategory.end())
        {
            fewer.resize(found->second.at + 1);
            steps = fewer;
            *last = found->second;
            i = std::min(i, steps.size() - 1);
        }
    }
    return steps;
}

std::vector<std::uint32_t> Seeds()
{
    if (const char* one = std::getenv("TALLORA_SEQUENCE_SEED"))
        return {static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10))};
    // Each of these found one or more faults of the year line before it was
    // one module (a group or a transfer split between two files, a carried
    // balance counting a row twice or missing one, a reference taken twice,
    // a change to a row gone elsewhere said nothing).
    std::vector<std::uint32_t> seeds = {1, 2, 7, 8, 9, 11, 12, 1007, 1029, 1066, 1162, 1164, 1300, 1314, 1431};
    if (const char* more = std::getenv("TALLORA_SEQUENCE_SEEDS"))
    {
        const unsigned long extra = std::strtoul(more, nullptr, 10);
        std::random_device device;
        const char* first = std::getenv("TALLORA_SEQUENCE_FIRST");
        const std::uint32_t base = first != nullptr ? static_cast<std::uint32_t>(std::strtoul(first, nullptr, 10)) : device();
        for (unsigned long i = 0; i < extra; ++i)
            seeds.push_back(base + static_cast<std::uint32_t>(i));
    }
    return seeds;
}

// A sequence written out step by step: one that found a fault (its steps,
// as the shortening left them), or one that reaches what a drawn sequence
// meets too seldom. Each step numbered by its place.
struct WrittenSequence
{
    const char* what;
    long startMonth; // 0: both kinds of fiscal year
    std::vector<Step> steps;
};

constexpr std::size_t kNumberedByPlace = static_cast<std::size_t>(-1);

Step Written(Op op, std::vector<std::uint32_t> n = {}, int stop = 0, bool powerCut = false)
{
    Step step;
    step.op = op;
    step.index = kNumberedByPlace;
    for (std::size_t i = 0; i < n.size() && i < 6; ++i)
        step.n[i] = n[i];
    step.stop = stop;
    step.powerCut = powerCut;
    return step;
}

// A step of a sequence that found a fault, as the report of the shortened
// sequence gives it (its place in the sequence drawn sets its amounts).
Step Found(std::size_t index, Op op, std::vector<std::uint32_t> n, int stop = 0, bool powerCut = false)
{
    Step step = Written(op, std::move(n), stop, powerCut);
    step.index = index;
    return step;
}

std::vector<WrittenSequence> WrittenSequences()
{
    std::vector<WrittenSequence> written = {
        // Three files, each later year carried, then a write of every kind
        // to the oldest year (today's): its rows and those dated after it.
        {"every write to the oldest of three carried years",
         0,
         {Written(Op::Row, {0, 2 + 4 * 5, 0, 1, 0}),
          Written(Op::Repeat, {0, 2 + 4 * 40, 0, 3, 1, 2}),
          Written(Op::Transfer, {0, 2 + 4 * 2, 1, 5, 0, 0}),
          Written(Op::Create),
          Written(Op::Generate, {0}),
          Written(Op::Create),
          Written(Op::Generate, {1}),
          Written(Op::Row, {0, 1, 0, 7, 3}),
          Written(Op::Row, {0, 2 + 4 * 9, 1, 8, 1}),
          Written(Op::Modify, {0, 0, 1, 0, 11, 1}),
          Written(Op::Modify, {0, 1, 2, 1, 13, 1}),
          Written(Op::Delete, {0, 1}),
          Written(Op::Undo),
          Written(Op::PendingAmount, {0, 0, 1, 17}),
          Written(Op::Repeat, {0, 2 + 4 * 3, 1, 19, 0, 1}),
          Written(Op::Transfer, {0, 1, 0, 23, 0, 0}),
          Written(Op::Delete, {0, 2}),
          Written(Op::Generate, {1}),
          Written(Op::Start, {1, 3}),
          Written(Op::Row, {0, 1, 2, 29, 0})}},
        // A Generation stopped by a power cut once it ended: the balances it
        // carried are checked as any others, and follow the year before.
        {"a generation stopped once it ended, then a row of the year before",
         0,
         {Written(Op::Row, {0, 2 + 4 * 5, 1, 1, 0}),
          Written(Op::Create),
          Written(Op::Generate, {0}, 40, true),
          Written(Op::Row, {0, 2 + 4 * 9, 1, 3, 1})}},
        // Found when a year's closing balance was counted from its own file
        // only: a row dated in the middle year left in the first year's file.
        {"a row of the middle year in the first file, then the last year carried",
         0,
         {Found(4, Op::Create, {4049994781u, 2726170076u, 3892034942u, 2891182503u, 3543122319u, 2435873970u}),
          Found(8, Op::Row, {790096926u, 2158359565u, 2425085951u, 1650545623u, 637717048u, 584831915u}),
          Found(10, Op::Create, {2021996540u, 4273065935u, 3930883944u, 1594367649u, 1849564520u, 3587464409u}),
          Found(14, Op::Generate, {2746771017u, 1638692975u, 1712519235u, 1431195740u, 3139563456u, 1031276264u})}},
        {"two creations, the last year carried, then a transfer stopped by a power cut",
         0,
         {Found(0, Op::Create, {3328665140u, 994592647u, 3786065205u, 2491088831u, 3610900006u, 2645091580u}),
          Found(1, Op::Create, {545814939u, 2949931759u, 3247321823u, 601606278u, 3481250027u, 3499839093u}),
          Found(8, Op::Generate, {289872393u, 2946785191u, 642012121u, 1894183347u, 2710831840u, 3851285496u}),
          Found(13, Op::Transfer, {937446657u, 3526161649u, 2932510939u, 3937837582u, 1482958259u, 1683262608u}, 31,
                true)}},
        {"a repetition stopped by a power cut between two creations, then the last year carried",
         0,
         {Found(8, Op::Create, {1881385051u, 3828231576u, 1837933051u, 432559960u, 2069647238u, 177768148u}),
          Found(10, Op::Repeat, {3503986656u, 3405223537u, 752522041u, 1016901020u, 2089403987u, 1150338058u}, 29,
                true),
          Found(23, Op::Create, {1564444904u, 627206527u, 2541472366u, 598081560u, 1221372535u, 2215814403u}),
          Found(33, Op::Generate, {698397007u, 765841690u, 3304496328u, 2214862591u, 2337091055u, 2813129194u})}},
        // Found when a commit left out what changed after its own year.
        {"two creations, the middle year carried, then a transfer of the first year",
         1,
         {Found(3, Op::Create, {1029866407u, 349296739u, 1422199115u, 71948580u, 1323643929u, 1761456173u}),
          Found(22, Op::Create, {270442331u, 4027645688u, 3174831601u, 3408079395u, 1677393727u, 2823992605u}),
          Found(23, Op::Generate, {630547251u, 538449492u, 3858252823u, 4116971005u, 3186576731u, 2908312707u}),
          Found(37, Op::Transfer, {590361489u, 1032963497u, 636358862u, 2716223332u, 1232431939u, 488981934u})}},
        {"two creations, the middle year carried, then a repetition of the first year",
         1,
         {Found(7, Op::Create, {1404771418u, 683641138u, 604284040u, 1631406895u, 139809881u, 2912852896u}),
          Found(18, Op::Create, {284660756u, 297842366u, 2739658575u, 1426692843u, 3117076783u, 806541679u}),
          Found(23, Op::Generate, {3544536113u, 2186550990u, 379925523u, 209473525u, 3706237163u, 1474542226u}),
          Found(30, Op::Repeat, {1210559889u, 2654316839u, 3772121453u, 1295849247u, 2832875330u, 1491509056u})}},
        // Undo from the next year writes the year before alone, through an
        // attach: what it said was done lasts through a power cut.
        {"a row of the first year deleted, then undone from the second, a power cut once it ended",
         0,
         {Written(Op::Row, {0, 2 + 4 * 5, 0, 1, 0}),
          Written(Op::Create),
          Written(Op::Delete, {0, 0}),
          Written(Op::Start, {0, 3}),
          Written(Op::Undo, {}, 399, true)}},
        // The account's deletion in the first year is carried like any
        // change, and so is its typed balance once it is made again.
        {"the spare account made again in the first of three carried years",
         0,
         {Written(Op::Create),
          Written(Op::Generate, {0}),
          Written(Op::Create),
          Written(Op::Generate, {1}),
          Written(Op::Recreate, {0, 7}),
          Written(Op::Recreate, {0, 9})}},
        // The import lowers the first year's typed balance; the middle year,
        // carried, follows at once.
        {"a QIF import into the latest of three carried years, the account with rows in each",
         0,
         {Written(Op::Row, {0, 2 + 4 * 5, 0, 1, 0}),
          Written(Op::Create),
          Written(Op::Generate, {0}),
          Written(Op::Row, {1, 2 + 4 * 5, 0, 2, 0}),
          Written(Op::Create),
          Written(Op::Generate, {1}),
          Written(Op::Row, {2, 2 + 4 * 5, 0, 3, 0}),
          Written(Op::Import, {0, 0, 0, 1, 5, 6})}},
        // Found when Undo wrote outside a transaction that carries.
        {"a transfer, the next year carried, then the first year's deletion undone",
         1,
         {Found(2, Op::Transfer, {852048044u, 3205945526u, 3411766808u, 2866832980u, 3967018588u, 3949519824u}),
          Found(18, Op::Create, {1813779533u, 301462869u, 422154801u, 727907659u, 2658406115u, 295330521u}),
          Found(22, Op::Generate, {430401337u, 1721228276u, 2434221462u, 637208273u, 703690345u, 3019906437u}),
          Found(23, Op::Delete, {2767457904u, 2458936565u, 3608964916u, 2180915625u, 1626319000u, 952604642u}),
          Found(34, Op::Undo, {3661550617u, 1779693599u, 2740940244u, 4279342498u, 2091493873u, 1972314210u})}},
        {"a card purchase, the next year carried, then a deletion undone at once",
         1,
         {Found(3, Op::Card, {2037115419u, 1238759702u, 164524298u, 3120326355u, 371419391u, 2056915182u}),
          Found(8, Op::Create, {2673240459u, 611912170u, 20138806u, 3757875282u, 2111721853u, 227574686u}),
          Found(11, Op::Generate, {715717462u, 1531839384u, 2548393569u, 1555248646u, 94039848u, 2338910416u}),
          Found(24, Op::Delete, {2449636644u, 2011308116u, 170275188u, 819979026u, 952960108u, 882551254u}),
          Found(25, Op::Undo, {2334245090u, 1772885510u, 181058873u, 1656689844u, 663992598u, 822348825u})}},
    };
    for (WrittenSequence& sequence : written)
        for (std::size_t i = 0; i < sequence.steps.size(); ++i)
            if (sequence.steps[i].index == kNumberedByPlace)
                sequence.steps[i].index = i;
    return written;
}

class YearSequences : public ::testing::TestWithParam<long>
{
};

// Each written sequence: every step acts, and leaves the years whole.
TEST_P(YearSequences, EveryWrittenSequenceLeavesTheYearsWhole)
{
    for (const WrittenSequence& sequence : WrittenSequences())
    {
        if (sequence.startMonth != 0 && sequence.startMonth != GetParam())
            continue;
        SCOPED_TRACE(sequence.what);
        World world(GetParam());
        for (const Step& step : sequence.steps)
        {
            SCOPED_TRACE(Describe(step));
            std::vector<std::string> failures;
            EXPECT_TRUE(world.Run(step, &failures)) << "the step found nothing to act on";
            for (const std::string& line : world.Check())
                failures.push_back(line);
            for (const std::string& line : failures)
                ADD_FAILURE() << line;
        }
    }
}

TEST_P(YearSequences, EveryStepLeavesTheYearsWhole)
{
    const long startMonth = GetParam();
    for (std::uint32_t seed : Seeds())
    {
        const std::vector<Step> steps = Draw(seed, 40);
        const Outcome outcome = RunSequence(startMonth, steps);
        const char* shrink = std::getenv("TALLORA_SEQUENCE_SHRINK");
        for (const auto& [category, first] : outcome.byCategory)
        {
            if (shrink != nullptr && std::string(shrink) == "0")
            {
                // The first line and the last (a check's own words come last).
                const std::string& line = first.lines.front();
                const std::string last = line.substr(line.find_last_of('\n', line.size() - 2) + 1);
                ADD_FAILURE() << category << " seed " << seed << " at step " << first.at << ": "
                              << line.substr(0, line.find('\n')) << " ... " << last;
                continue;
            }
            Outcome::Failure last = first;
            const std::vector<Step> shortest = Shorten(startMonth, steps, category, &last);
            std::ostringstream report;
            report << category << " seed " << seed << " (TALLORA_SEQUENCE_SEED=" << seed << "), " << shortest.size()
                   << " steps still failing:\n";
            for (const Step& step : shortest)
                report << "  " << Describe(step) << "\n";
            report << "after the last one:\n";
            for (const std::string& line : last.lines)
                report << "  " << line << "\n";
            ADD_FAILURE() << report.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, YearSequences, ::testing::Values(1L, 9L),
                         [](const ::testing::TestParamInfo<long>& info) {
                             return info.param == 1 ? "JanuaryDecember" : "SeptemberAugust";
                         });

} // namespace
