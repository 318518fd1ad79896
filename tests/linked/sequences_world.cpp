/*
 * Plays random steps against a real year file and keeps, beside it, the test's own account of what
 * the file should hold. Run sends a step to one method, which picks a row by the remainder of the
 * step's numbers, drives the program's recording code, list or pending window, and then updates
 * the things, each a set of row numbers with the legs that count in an account. Dialogs opened on
 * the way are met by the Answers object that Run sets up. Check then compares every counting row
 * of the file with the legs foreseen, so it belongs after each Run.
 */
#include "sequences_world.h"

#include "wholeness.h"

#include "frenchcatalogue.h"
#include "securitiesentry.h"

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "composite/compositeamount.h"
#include "database/yearfiles.h"
#include "entry/entry_recording.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "listactions/moveordeletemovement.h"
#include "pending/modifyamount.h"
#include "pending/modifyordeletefuturetransactions.h"
#include "pending/repetitionrecord.h"

#include <gtest/gtest-spi.h>

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <sstream>

namespace linkedtest::sequences
{
namespace
{

// Indexed by the value of Op, so the names must stand in the enum's order; the assertion below
// catches a name too few or too many, not two swapped.
const char* const opNames[] = {"transfer",       "loan",           "life insurance", "remittance",   "expense note",
                               "card purchase",  "card statement", "purchase",       "sale",         "dividend",
                               "move of shares", "form change",    "securities change", "pending amount",
                               "pending delete", "list delete",    "undo",           "move",         "repetition",
                               "show",           "cash account",   "language"};
static_assert(sizeof(opNames) / sizeof(opNames[0]) == static_cast<std::size_t>(Op::Count));

// Steps choose from these two lists by remainder, so a change of order or length makes the same
// seed, and the sequences written out step by step, act on other accounts.
const std::vector<wxString> currentAccounts = {"Main", "Savings", "Checking2", "Mortgage", "Policy"};
const std::vector<wxString> securitiesAccounts = {"Shares", "Other shares", "Third shares"};

// A negative count goes back. The result is an ISO date, which is why dates can be compared as
// plain text all over this code: their text order is their order in time.
wxString AddDays(const wxString& iso, long days)
{
    wxDateTime date = IsoToDateTime(iso);
    date.Add(wxDateSpan::Days(static_cast<int>(days)));
    return date.FormatISODate();
}

// A day on either side of the horizon (today 2025-03-12, fifteen days in
// advance), or of next year when asked: rows booked, rows pending, rows
// waiting for next year's file.
wxString PickDate(std::uint32_t n, bool nextYear = true)
{
    // The remainder by 6 chooses the period and the quotient the day in it, so the two draws don't
    // hang together. With n = 100 the remainder is 4 and the quotient 16, which gives 2025-03-28
    // plus 16 days, 2025-04-13.
    const std::uint32_t spread = n / 6;
    switch (n % 6)
    {
    // Two draws in six: 2025-02-01 to 2025-03-26, short of the horizon of 2025-03-27.
    case 0:
    case 1:
        return AddDays("2025-02-01", static_cast<long>(spread % 54));
    case 5:
        if (nextYear)
            return AddDays("2026-01-05", static_cast<long>(spread % 30));
        // Without next year, this draw joins the days past the horizon.
        [[fallthrough]];
    default:
        // From the day after the horizon to 2025-12-12 at the latest (259 days on), so these rows
        // stay in this year.
        return AddDays("2025-03-28", static_cast<long>(spread % 260));
    }
}

// Amounts unique to their step, so that a row held twice or lost shows.
long Cents(const Step& step, int slot, std::uint32_t n)
{
    // Step 4, slot 2 and n = 57 give 5000 + 200 + 57 = 5257. The slot has to stay under 10 and the
    // last part under 100, or an amount would run into the next slot's or the next step's range.
    return static_cast<long>((step.index + 1) * 1000 + static_cast<std::size_t>(slot) * 100 + n % 100);
}

// Makes an SQL text literal, each quote inside it doubled. Conditions are pasted together as text
// here, so names, notes and categories have to pass through it or a quote in one would end the
// literal early.
wxString Quoted(wxString text)
{
    text.Replace("'", "''");
    return "'" + text + "'";
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Answers every dialog a step opens as its user would: the move-or-delete
// dialog and the pending list's two with the step's choice, a question with
// No, a message with OK, a composite's dialog with Cancel; the pending list
// itself shows. Keeps what the boxes said and any dialog no such user meets.
class Answers : public wxModalDialogHook
{
public:
    // The hook is in force for as long as the object lives. It can't be copied, since a copy would
    // unregister without having been registered.
    Answers() { Register(); }
    ~Answers() override { Unregister(); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    // Until a step chooses otherwise the move-or-delete dialog is cancelled, so one that opens
    // unforeseen changes nothing.
    int moveDelete = wxID_CANCEL;
    wxString target;
    int future = 5101;
    bool thisOnly = true;
    // Text as a user would type it, in euros and not in cents.
    wxString amount;
    // Run searches these for failure texts, and ChangeInForm takes an empty list to mean that no
    // box came up.
    std::vector<wxString> said;
    std::vector<std::string> strange;

protected:
    // Any value but wxID_NONE becomes ShowModal's result without the dialog being shown. Its
    // buttons and their handlers therefore don't run, and what the user would have entered has to
    // be written into its dtx here before returning.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            said.push_back(box->GetMessage());
            // The text is kept before the answer is given, so a question counts among the things
            // said as a plain message does.
            return (box->GetMessageDialogStyle() & wxYES_NO) != 0 ? wxID_NO : wxID_OK;
        }
        if (auto* move = dynamic_cast<MoveOrDeleteMovement*>(dialog))
        {
            move->dtx.TargetAccount = target;
            return moveDelete;
        }
        if (auto* question = dynamic_cast<ModifyOrDeleteFutureTransactions*>(dialog))
        {
            question->dtx.ThisOnly = thisOnly;
            return future;
        }
        if (auto* newAmount = dynamic_cast<ModifyAmount*>(dialog))
        {
            newAmount->dtx.Amount = amount;
            return 5100;
        }
        if (dynamic_cast<CompositeAmount*>(dialog) != nullptr)
            return wxID_CANCEL;
        // wxID_NONE lets the window open for real, because the step then looks up a row and clicks
        // in it.
        if (dynamic_cast<DetailDesOperations*>(dialog) != nullptr)
            return wxID_NONE;
        // Cancelled so that the step can come to an end; Run turns the entry into a failure.
        strange.push_back(Utf8(dialog->GetClassInfo()->GetClassName()) + " \"" + Utf8(dialog->GetTitle()) + "\"");
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Points to a local of Run and is null between steps. The step methods use it without a test, so
// they have to be called through Run.
Answers* answers = nullptr; // the step's

// The texts by which the program says a step failed, in the language it runs in.
bool SaysFailure(const wxString& text)
{
    // Just the first line is compared, in the translation in force at the moment of asking. The
    // question must therefore be put in the language the box was shown in: Run does so at the end
    // of the step, and the step that switches language opens no box itself.
    for (const char* failure : {"Database Error", "Technical problem. Abandon",
                                "Delete of corresponding cash transaction failed.\n\nNothing was deleted.",
                                "This transaction is no longer recorded: the list is read again.", "Delete failed"})
        if (text.StartsWith(wxGetTranslation(failure).BeforeFirst('\n')))
            return true;
    return text.StartsWith(DatabaseErrorMessage().BeforeFirst('\n'));
}

} // namespace

// Writes the numbers as unsigned literals in braces, as in "1: purchase
// {3070111319u,2615787976u,2996722482u,2566484361u,}", so that a failing step can be copied into a
// written sequence together with its index.
std::string Describe(const Step& step)
{
    std::ostringstream out;
    out << step.index << ": " << opNames[static_cast<int>(step.op)] << " {";
    for (std::uint32_t value : step.n)
        out << value << "u,";
    out << "}";
    return out.str();
}

// Calls the fixture's SetUp itself, and the destructor its TearDown, so one test can go through
// many worlds, each with a new year file. The accounts must exist before the lists are loaded, and
// the lists before the targets of a move are set.
World::World(bool startFrench)
{
    SetUp();
    AddAccount("Checking2", "Checking", 0);
    AddAccount("Mortgage", "Loan", 0);
    AddAccount("Policy", "Life Insurance", 0);
    AddSecurities("Shares", "Main");
    AddSecurities("Other shares", "Checking2");
    AddSecurities("Third shares", "Savings");
    AddShare("ACME", 0, 0, 0);
    LoadLists();
    MoveTargets(currentAccounts, securitiesAccounts);
    // Rows that stand there before the first step belong to no thing, so no step picks them; Check
    // still wants each of them unchanged at the end of every step.
    for (const Stored& row : RowsWhere("IFNULL(Nature, '') NOT IN ('Detail', 'Multi')"))
        baseline.push_back({row.ordinal, row.compte, row.Signed()});
    Language(startFrench);
    // The list needs an account on show before the first step clicks in it or asks about Undo.
    Show("Main");
}

World::~World()
{
    // Given up by hand before TearDown: as a member it would otherwise outlive this body, and the
    // catalogue would still be in place while the fixture is taken down.
    french.reset();
    TearDown();
}

// Asking for the language already in force does nothing. Without the test for an existing
// catalogue, the new one would be built before the old one is destroyed, and the old one's end
// would come last.
void World::Language(bool inFrench)
{
    if (inFrench && !french)
        french = std::make_unique<testsupport::FrenchCatalogue>();
    else if (!inFrench)
        french.reset();
}

// Gives the booked rows first, then the pending ones, each by number. This fixed order matters:
// the picks take the n-th candidate, so a seed replays the same way only if the rows come in the
// same order. The condition goes into the SQL as it is, hence Quoted for its texts and IFNULL for
// columns that may be null.
std::vector<World::Stored> World::RowsWhere(const wxString& condition)
{
    std::vector<Stored> rows;
    for (const char* table : {"Mouvements", "MouvementsEnAttente"})
    {
        // The columns are read below by position, so a column added or moved here has to be
        // matched there. Null tiers, notes and natures come back as empty texts.
        wxSQLite3ResultSet found = frame->db->ExecuteQuery(
            wxString("SELECT Ordinal, Compte, IFNULL(Tier, ''), DateOperation, Instrument, DebitCredit, Categorie, "
                     "IFNULL(Note, ''), IFNULL(Nature, ''), CAST(Montant AS INTEGER), DateComptabilisation FROM ") +
            table + " WHERE " + condition + " ORDER BY Ordinal");
        while (found.NextRow())
        {
            Stored row;
            row.table = table;
            row.ordinal = found.GetAsString(0);
            row.compte = found.GetAsString(1);
            row.tier = found.GetAsString(2);
            row.date = found.GetAsString(3);
            row.instrument = found.GetAsString(4);
            row.sense = found.GetAsString(5);
            row.categorie = found.GetAsString(6);
            row.note = found.GetAsString(7);
            row.nature = found.GetAsString(8);
            row.montant = found.GetInt64(9).GetValue();
            row.accounting = found.GetAsString(10);
            rows.push_back(row);
        }
    }
    return rows;
}

// Looks in the two cash tables alone, so the number of a securities row gives nothing; Made relies
// on this to keep such rows out of the legs. The number is pasted in unquoted and mustn't be
// empty.
std::optional<World::Stored> World::Read(const wxString& ordinal)
{
    const std::vector<Stored> rows = RowsWhere("Ordinal = " + ordinal);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Booked, pending and securities rows together in one set. The model tells rows apart by number
// alone, whichever table they are in, so a row that goes from booked to pending under its own
// number isn't taken for a new one.
std::set<wxString> World::AllOrdinals()
{
    std::set<wxString> all;
    wxSQLite3ResultSet rows = frame->db->ExecuteQuery("SELECT Ordinal FROM Mouvements UNION ALL SELECT Ordinal FROM "
                                                      "MouvementsEnAttente UNION ALL SELECT Ordinal FROM "
                                                      "MouvementsTitres");
    while (rows.NextRow())
        all.insert(rows.GetAsString(0));
    return all;
}

// Gives 0 for a row no step recorded, such as those of the baseline, so the ids of things must
// start above 0. The picks leave such rows out, which lets their callers look up the owner in the
// map without a further test.
int World::OwnerOf(const wxString& ordinal) const
{
    for (const auto& [id, thing] : things)
        if (std::find(thing.rows.begin(), thing.rows.end(), ordinal) != thing.rows.end())
            return id;
    return 0;
}

// Finds what a step wrote by difference: each number now in the file and not in the set taken
// before. That set has to be taken right before the recording, with nothing else written in
// between. All the new rows become one thing, and their sums by account must equal what was asked.
void World::Made(const std::string& what, const std::set<wxString>& before, bool transfer,
                 const wxString& securities, const std::map<wxString, long long>& asked,
                 std::vector<std::string>* failures)
{
    Thing thing;
    thing.what = what;
    thing.transfer = transfer;
    thing.securities = securities;
    std::map<wxString, long long> written;
    for (const wxString& ordinal : AllOrdinals())
    {
        if (before.count(ordinal) > 0)
            continue;
        // Every new row belongs to the thing, details and securities rows too, since a later step
        // may name the thing by any of them; only those that count in an account become legs.
        thing.rows.push_back(ordinal);
        const std::optional<Stored> row = Read(ordinal);
        if (row && row->nature != "Detail" && row->nature != "Multi")
        {
            thing.legs.push_back({ordinal, row->compte, row->Signed()});
            written[row->compte] += row->Signed();
        }
    }
    // Zeros are dropped because the maps are compared whole. A move of shares without fees asks
    // for 0 in the cash account and writes no cash row, so an entry of 0 would differ from no
    // entry at all.
    std::map<wxString, long long> wanted;
    for (const auto& [account, cents] : asked)
        if (cents != 0)
            wanted[account] = cents;
    // The test for no rows is needed besides the sums: a move without fees that recorded nothing
    // would have two empty maps, which are equal.
    if (thing.rows.empty() || written != wanted)
    {
        std::ostringstream out;
        out << "[recording] " << what << " wrote";
        for (const auto& [account, cents] : written)
            out << " " << Utf8(account) << " " << cents;
        out << " for";
        for (const auto& [account, cents] : wanted)
            out << " " << Utf8(account) << " " << cents;
        for (const wxString& ordinal : thing.rows)
            if (const std::optional<Stored> row = Read(ordinal))
                out << " | " << Utf8(ordinal) << " " << Utf8(row->table) << " " << Utf8(row->compte) << " "
                    << Utf8(row->date) << " " << row->Signed();
        failures->push_back(out.str());
    }
    // Kept even when the sums were wrong, so that the fault is told once, here, and Check doesn't
    // find the same rows unknown after every later step.
    things[nextThing++] = thing;
}

// From here on the file must hold none of its counting rows: Check reports one left behind as a
// row the test didn't record.
void World::Forget(int id)
{
    things.erase(id);
}

// Asked of the file each time and not remembered, because a step may change the cash account of
// Shares.
wxString World::CashAccountOf(const wxString& securities)
{
    return testsupport::Scalar(*frame->db, "SELECT CompteAssocie FROM ComptesTitres WHERE Compte = " + Quoted(securities));
}

// Gives nothing when no row qualifies, and the step then counts as not having acted. The choice is
// n modulo the number of candidates, so the same step may meet another row once an earlier step
// has been dropped.
std::optional<World::Stored> World::PickBooked(std::uint32_t n, bool composites)
{
    // Booked, and listed once its account is shown: on its side of the horizon.
    std::map<wxString, wxString> horizons;
    std::vector<Stored> candidates;
    for (const Stored& row : RowsWhere("IFNULL(Nature, '') NOT IN ('Detail', 'Multi')"))
    {
        if (row.table != "Mouvements" || OwnerOf(row.ordinal) == 0 || (!composites && row.nature == "Global"))
            continue;
        // The horizon depends on the type of the account, so it is worked out once for each
        // account met.
        if (horizons.count(row.compte) == 0)
            horizons[row.compte] = frame->HorizonFor(testsupport::Scalar(
                *frame->db, "SELECT Type FROM TousLesComptes WHERE Compte = " + Quoted(row.compte)));
        // A row dated on the horizon itself still counts as listed.
        if (row.date <= horizons[row.compte])
            candidates.push_back(row);
    }
    if (candidates.empty())
        return std::nullopt;
    return candidates[n % candidates.size()];
}

// With tradesOnly, moves of shares are left out; otherwise either side of one may be chosen. An
// empty text means there was none.
wxString World::PickSecurities(std::uint32_t n, bool tradesOnly)
{
    std::vector<wxString> candidates;
    wxSQLite3ResultSet rows = frame->db->ExecuteQuery(
        wxString("SELECT Ordinal FROM MouvementsTitres") +
        (tradesOnly ? " WHERE Operation IN ('Buy', 'Sell', 'Dividends')" : "") + " ORDER BY Ordinal");
    while (rows.NextRow())
        if (OwnerOf(rows.GetAsString(0)) != 0)
            candidates.push_back(rows.GetAsString(0));
    return candidates.empty() ? wxString() : candidates[n % candidates.size()];
}

// Showing an account can itself move rows between the tables, so a row picked a moment ago as
// booked may have left the list. Gone pending, it gives false without a failure and the step is
// dropped; still booked, or a securities row, it had to be listed and its absence is reported.
bool World::ShowFor(const wxString& account, const wxString& ordinal, std::vector<std::string>* failures)
{
    Show(account);
    if (RowOf(ordinal) >= 0)
        return true;
    // Shown, its account's horizon may have put it among the pending rows.
    const std::optional<Stored> row = Read(ordinal);
    // Read knows nothing of securities rows, hence the separate question.
    const bool securities = testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsTitres WHERE Ordinal = " +
                                                               ordinal) > 0;
    if (securities || (row && row->table == "Mouvements"))
        failures->push_back("[list] row " + Utf8(ordinal) + " of " + Utf8(account) + " is not listed");
    return false;
}

// Tells whether the step found something to act on and adds a line for each thing that went wrong,
// with its kind in brackets in front. Expectations that fail inside the fixture's helpers are
// caught and become such lines too, so that a failing sequence can be run again and shortened
// without failing the test each time.
bool World::Run(const Step& step, std::vector<std::string>* failures)
{
    ::testing::TestPartResultArray results;
    bool acted = false;
    Answers stepAnswers;
    answers = &stepAnswers;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        try
        {
            switch (step.op)
            {
            case Op::Transfer:
            case Op::Loan:
            case Op::LifeInsurance:
            case Op::Remittance:
            case Op::ExpenseNote:
            case Op::Card:
            case Op::CardStatement:
                acted = RecordThing(step, failures);
                break;
            case Op::Purchase:
            case Op::Sale:
            case Op::Dividend:
            case Op::ShareMove:
                acted = RecordSecurities(step, failures);
                break;
            case Op::FormChange:
                acted = ChangeInForm(step, failures);
                break;
            case Op::SecuritiesChange:
                acted = ChangeSecurities(step, failures);
                break;
            case Op::PendingAmount:
            case Op::PendingDelete:
                acted = InThePendingList(step, failures);
                break;
            case Op::ListDelete:
                acted = DeleteInList(step, failures);
                break;
            case Op::Undo:
                acted = UndoLast(failures);
                break;
            case Op::Move:
                acted = MoveRow(step, failures);
                break;
            case Op::Repeat:
                acted = RepeatRow(step, failures);
                break;
            case Op::Show: {
                std::vector<wxString> all = currentAccounts;
                all.insert(all.end(), securitiesAccounts.begin(), securitiesAccounts.end());
                // Eight accounts, the five current ones first: n = 6 shows "Other shares".
                Show(all[step.n[0] % all.size()]);
                acted = true;
                break;
            }
            case Op::CashAccount:
                acted = ChangeCashAccount(failures);
                break;
            case Op::Language:
                Language(!french);
                acted = true;
                break;
            // Not a step, but the number of them; it stands here so that the switch names every
            // value.
            case Op::Count:
                break;
            }
        }
        catch (const wxSQLite3Exception& e)
        {
            failures->push_back("[exception] " + Utf8(e.GetMessage()));
            // A transaction the failed step left open would swallow the work of the steps after it
            // and hinder the check that follows.
            RollbackQuietly(frame->db);
        }
    }
    // The object it points to ends with this call.
    answers = nullptr;
    // Read after the inner block, when the reporter has gone out of scope and Google Test's own is
    // back in place.
    for (int i = 0; i < results.size(); ++i)
        failures->push_back(std::string("[test] ") + results.GetTestPartResult(i).message());
    for (const std::string& dialog : stepAnswers.strange)
        failures->push_back("[dialog] no user of this step meets " + dialog);
    for (const wxString& text : stepAnswers.said)
        if (SaysFailure(text))
            failures->push_back("[said] " + Utf8(text));
    return acted;
}

// Of the step's numbers, the first gives the date, the second the amount, the third the variant
// and the fourth the parts of a composite. Each case notes in asked what every account should gain
// or lose and leaves the comparison to Made.
bool World::RecordThing(const Step& step, std::vector<std::string>* failures)
{
    const wxString date = PickDate(step.n[0]);
    const long cents = Cents(step, 0, step.n[1]);
    // The note carries the step's place, which keeps one step's rows from being taken for
    // another's series where later steps match rows by their values.
    const wxString note = wxString::Format("s%zu", step.index);
    const std::set<wxString> before = AllOrdinals();
    std::map<wxString, long long> asked;
    const std::uint32_t choice = step.n[2];
    switch (step.op)
    {
    case Op::Transfer: {
        const std::vector<wxString> accounts = {"Main", "Savings", "Checking2"};
        const wxString from = accounts[choice % 3];
        // One or two places further on in the list of three, so never the account itself. With
        // choice = 5, from is accounts[2], Checking2, and to is accounts[(2 + 1 + 1) % 3],
        // Savings.
        const wxString to = accounts[(choice % 3 + 1 + (choice / 3) % 2) % 3];
        recorder->Transfer(from, to, date, cents, _("Account to account transfer"), note);
        asked[from] -= cents;
        asked[to] += cents;
        Made("a transfer from " + Utf8(from) + " to " + Utf8(to), before, true, wxString(), asked, failures);
        return true;
    }
    case Op::Loan: {
        const bool drawdown = choice % 2 == 0;
        const wxString from = drawdown ? "Mortgage" : "Main";
        const wxString to = drawdown ? "Main" : "Mortgage";
        recorder->Transfer(from, to, date, cents,
                           drawdown ? _("Loan acct to current acct") : _("Account to account transfer"), note);
        asked[from] -= cents;
        asked[to] += cents;
        Made(drawdown ? "a loan's drawdown" : "a loan's repayment", before, true, wxString(), asked, failures);
        return true;
    }
    case Op::LifeInsurance: {
        // The instrument goes in under its English name, while the category is in the language of
        // the moment; a later step may meet the row in the other language.
        const wxString instrument = choice % 2 == 0 ? "Advance" : "Buy up";
        recorder->Transfer("Policy", "Main", date, cents, _("Investment") + ":" + wxGetTranslation(instrument), note,
                           nullptr, instrument);
        asked["Policy"] -= cents;
        asked["Main"] += cents;
        Made("a Life Insurance " + Utf8(instrument), before, true, wxString(), asked, failures);
        return true;
    }
    case Op::Remittance:
    case Op::ExpenseNote:
    case Op::CardStatement: {
        const bool remittance = step.op == Op::Remittance;
        const bool statement = step.op == Op::CardStatement;
        const wxString account = step.op == Op::ExpenseNote ? "Checking2" : "Main";
        const wxString reference =
            wxString::Format(remittance ? "REM-%zu" : statement ? "CB-%zu" : "NDF-%zu", step.index);
        std::vector<testsupport::YearRecorder::Part> parts;
        long sum = 0;
        // One to three parts.
        const int count = 1 + static_cast<int>(choice % 3);
        const wxString tiers[] = {"Alice", "Bob", "Carol"};
        for (int i = 0; i < count; ++i)
        {
            // Slots 1 to 3 keep the parts' amounts apart from each other and from slot 0. Shifting
            // by 4 bits here and by 3 below takes different bits of the one number for each part.
            const long part = Cents(step, i + 1, step.n[3] >> (4 * i));
            const long shift = static_cast<long>((step.n[3] >> (3 * i)) % 20);
            // A statement's purchases lie 1 to 20 days before it; the parts of a remittance or an
            // expense note lie from 4 days before to 4 days after.
            parts.push_back({statement ? wxString("Shop") : tiers[i], part, remittance ? "Gifts" : "Food",
                             statement ? AddDays(date, -1 - shift) : AddDays(date, shift % 9 - 4),
                             wxString::Format("part %d", i)});
            sum += part;
        }
        const wxString line = recorder->Composite(account, date, remittance ? "C" : "D", reference, parts);
        // The remainder by 3 has already set the number of parts, so the quotient decides here:
        // half of the notes with two or three parts are marked. This comes before Made, which
        // reads the nature of each row.
        if (step.op == Op::ExpenseNote && count > 1 && choice / 3 % 2 == 0)
            MarkMulti(line, 1);
        // The account moves by the bank line alone, which is the sum of the parts; the details
        // belong to the thing but don't count.
        asked[account] = remittance ? sum : -sum;
        Made(remittance ? "a cheque remittance" : statement ? "a card statement" : "an expense note", before, false,
             wxString(), asked, failures);
        return true;
    }
    case Op::Card:
        recorder->Card("Main", date, "Shop", cents, "Food");
        asked["Main"] -= cents;
        Made("a card purchase", before, false, wxString(), asked, failures);
        return true;
    default:
        return false;
    }
}

// Records through the same function as the securities form. Made is given the securities account,
// and this is how later steps tell a cash row, which can't be changed or moved alone, from any
// other row.
bool World::RecordSecurities(const Step& step, std::vector<std::string>* failures)
{
    const std::uint32_t choice = step.n[2];
    const wxString account = securitiesAccounts[choice % securitiesAccounts.size()];
    const wxString cash = CashAccountOf(account);
    const long cents = Cents(step, 0, step.n[1]);
    const long long quantity = 1 + step.n[3] % 9;
    // No fees in one draw of three, else 1,00 to 2,95 by the step's place: step 12 pays 100 + 12 *
    // 5 = 160 cents. The quotient by 9 is used because the remainder has set the quantity.
    const long fees = (step.n[3] / 9) % 3 == 0 ? 0 : 100 + static_cast<long>(step.index % 40) * 5;
    const wxString operation = step.op == Op::Purchase ? kOperationBuy
                               : step.op == Op::Sale   ? kOperationSell
                               : step.op == Op::Dividend ? kOperationDividends
                                                         : kOperationTransferSent;
    // The date is kept within this year. The category alone is translated, so it is stored in the
    // language of the moment.
    SecuritiesEntry entry =
        testsupport::SecuritiesOperation(account, cash, PickDate(step.n[0], false), operation, "ACME", quantity, cents,
                                         fees, step.op == Op::Dividend ? _("Revenues") : _("Investment"));
    entry.note = wxString::Format("s%zu", step.index);
    std::map<wxString, long long> asked;
    if (step.op == Op::Dividend)
    {
        entry.quantity = 0;
        entry.cost = entry.fees = 0;
        entry.dividend = cents;
        asked[cash] += cents;
    }
    else if (step.op == Op::ShareMove)
    {
        // Again one or two places further on, so the shares don't go to the account they leave.
        entry.receivingAccount =
            securitiesAccounts[(choice % 3 + 1 + (choice / 3) % 2) % securitiesAccounts.size()];
        // Shares change accounts without a price, so the fees are all the cash account sees; at 0
        // Made expects no cash row.
        asked[cash] -= fees;
    }
    else
        asked[cash] += step.op == Op::Purchase ? -(cents + fees) : cents - fees;
    // Taken once the cash account has been read and the entry filled, right before the recording.
    const std::set<wxString> before = AllOrdinals();
    RecordSecuritiesEntry(frame->db, frame->globalDb, entry);
    Made(Utf8(operation) + " in " + Utf8(account), before, false, account, asked, failures);
    return true;
}

// Builds the change as the transaction form would hand it over and records it without the form.
// The values as they were and as they are to be both go in; they start out equal, and one of
// amount, date or note is then altered.
bool World::ChangeInForm(const Step& step, std::vector<std::string>* failures)
{
    const std::optional<Stored> row = PickBooked(step.n[0], false);
    if (!row || !ShowFor(row->compte, row->ordinal, failures))
        return false;
    Thing& thing = things[OwnerOf(row->ordinal)];
    wxCommandEvent event;
    if (!thing.securities.empty())
    {
        // A securities operation's cash row: the list offers its account
        // instead of the form (the user says No).
        Click(RowOf(row->ordinal));
        frame->OnLISTCTRLModifyRepeat(event);
        // The question box is the sign that the list stopped short of the form, so silence is a
        // failure.
        if (answers->said.empty())
            failures->push_back("[form] a securities cash row opened in the transaction form");
        return true;
    }
    entry::ModifiedTransaction t;
    t.ordinal = row->ordinal;
    t.compte = row->compte;
    t.initialDateOperation = t.dateOperation = row->date;
    t.initialInstrument = t.instrument = row->instrument;
    t.initialTier = t.tier = row->tier;
    t.initialMontant = t.montant = wxString::Format("%lld", row->montant);
    t.initialCategorie = t.categorie = row->categorie;
    t.initialNote = t.note = row->note;
    t.debitCredit = row->sense;
    t.numGrandLivre = "0";
    const std::uint32_t kind = step.n[1] % 3;
    const long cents = Cents(step, 0, step.n[2]);
    if (kind == 0)
        t.montant = wxString::Format("%ld", cents);
    else if (kind == 1)
    {
        // From 1 to 20 days, forward when the number is even and back when it is odd: n = 7 goes
        // back 8 days.
        const long shift = 1 + static_cast<long>(step.n[2] % 20);
        wxString date = AddDays(row->date, step.n[2] % 2 == 0 ? shift : -shift);
        // Held within the year, so the row isn't sent to another year's file. A date pushed back
        // onto the old one by these bounds isn't a change, hence the comparison below.
        date = std::max(wxString("2025-01-02"), std::min(wxString("2025-12-20"), date));
        t.dateOperation = date;
        t.dateChanged = date != row->date;
    }
    else
        t.note = row->note + "+";
    // As the form decides: a transfer by what is stored; the copies when asked.
    t.transfer = entry::IsStoredTransfer(*frame->db, row->ordinal);
    // The copies are asked for in half the draws, and then only if there are any, as the user
    // would otherwise not be asked.
    t.applyToPending = step.n[3] % 2 == 0 && entry::PendingCopiesExist(*frame->db, row->compte, row->tier,
                                                                        row->instrument, t.initialMontant,
                                                                        row->categorie);
    t.exercise.startYear = t.exercise.endYear = 2025;
    t.exercise.label = "2025";
    t.nextYearFile = FollowingYearFile(yearFile);
    t.originalDateNote = _("Original date '*' ");

    // What follows a new amount: the other side, and the pending copies asked for.
    std::set<int> repriced;
    if (kind == 0)
    {
        // Gathered before the change is recorded, while the copies still hold the old amount by
        // which they are found. Neither the note nor the side is compared here, unlike in the
        // pending list. A new date or note leaves this set empty, as legs hold neither.
        repriced.insert(OwnerOf(row->ordinal));
        if (t.applyToPending)
            for (const Stored& copy :
                 RowsWhere("Compte = " + Quoted(row->compte) + " AND IFNULL(Tier, '') = " + Quoted(row->tier) +
                           " AND Instrument = " + Quoted(row->instrument) + " AND Categorie = " +
                           Quoted(row->categorie) + " AND Montant = " + t.initialMontant +
                           " AND IFNULL(Nature, '') NOT IN ('Global', 'Detail', 'Multi')"))
                if (copy.table == "MouvementsEnAttente")
                    repriced.insert(OwnerOf(copy.ordinal));
    }
    // The row keeps its number, as the legs are looked up by it afterwards; both legs of a
    // transfer take the new amount and keep their signs, so -5000 and +5000 become -6012 and
    // +6012.
    entry::RecordModification(frame->db, t);
    for (int id : repriced)
        for (Leg& leg : things[id].legs)
            leg.cents = leg.cents < 0 ? -cents : cents;
    return true;
}

// Trades and dividends alone, whose number and cash row's number the change has to leave as they
// are, since the model's rows aren't touched. The price is new each time, the date in one draw of
// three, and the fees stay.
bool World::ChangeSecurities(const Step& step, std::vector<std::string>* failures)
{
    const wxString ordinal = PickSecurities(step.n[0], true);
    if (ordinal.empty())
        return false;
    (void)failures;
    // The count is read without its sign, which is how an entry takes it.
    wxSQLite3ResultSet row = frame->db->ExecuteQuery(
        "SELECT Compte, DateOperation, Operation, Titre, ABS(CAST(Nombre AS INTEGER)), CAST(IFNULL(Frais, 0) AS "
        "INTEGER), Categorie, IFNULL(Note, '') FROM MouvementsTitres WHERE Ordinal = " + ordinal);
    if (!row.NextRow())
        return false;
    const wxString account = row.GetAsString(0);
    const wxString operation = row.GetAsString(2);
    const long cents = Cents(step, 0, step.n[1]);
    SecuritiesEntry entry = testsupport::SecuritiesOperation(
        account, CashAccountOf(account), step.n[2] % 3 == 0 ? PickDate(step.n[3], false) : row.GetAsString(1),
        operation, row.GetAsString(3), row.GetInt64(4).GetValue(), cents, static_cast<long>(row.GetInt64(5).GetValue()),
        row.GetAsString(6));
    entry.note = row.GetAsString(7);
    // Closes the reading before the change is written; all that is needed from the row has been
    // copied above.
    row.Finalize();
    // Money leaves for a purchase, fees added, and comes in for a sale, fees taken off: 13012 at
    // 160 of fees gives -13172 or +12852.
    long long cash = operation == kOperationBuy ? -(cents + entry.fees) : cents - entry.fees;
    if (operation == kOperationDividends)
    {
        entry.quantity = 0;
        entry.cost = entry.fees = 0;
        entry.dividend = cents;
        cash = cents;
    }
    RecordSecuritiesChange(frame->db, frame->globalDb, ordinal, entry);
    // Its one cash row takes the new amount, wherever it stands.
    for (Leg& leg : things[OwnerOf(ordinal)].legs)
        leg.cents = cash;
    return true;
}

// Works out first which things the step should reach, then clicks the row in the real window, and
// last updates the model. The order matters, as the rows that tell a series apart may be gone or
// re-priced after the click.
bool World::InThePendingList(const Step& step, std::vector<std::string>* failures)
{
    std::vector<Stored> candidates;
    for (const Stored& row : RowsWhere("IFNULL(Nature, '') NOT IN ('Detail', 'Multi')"))
        if (row.table == "MouvementsEnAttente" && OwnerOf(row.ordinal) != 0)
            candidates.push_back(row);
    if (candidates.empty())
        return false;
    const Stored row = candidates[step.n[0] % candidates.size()];
    const bool deletion = step.op == Op::PendingDelete;
    const bool thisOnly = step.n[1] % 2 == 0;
    const long cents = Cents(step, 0, step.n[2]);
    const int owner = OwnerOf(row.ordinal);
    const bool group = row.nature == "Global";
    const bool cash = !things[owner].securities.empty();

    // What the test foresees: a composite or a securities operation goes
    // whole (its amount is changed elsewhere); any other row takes its
    // series (the pending rows of its values, on its date or from it on),
    // each copy with what goes with it.
    std::set<int> touched;
    // With a new amount asked for, the set stays empty for these: the program must refuse, and
    // Check reports whatever changed all the same. For the others, take copies on 10 April, 10 May
    // and 10 June and a click on May's: "this one" reaches May, "the following" May and June.
    if (group || cash)
    {
        if (deletion)
            touched.insert(owner);
    }
    else
        for (const Stored& copy : RowsWhere(
                 "Compte = " + Quoted(row.compte) + " AND Instrument = " + Quoted(row.instrument) +
                 " AND IFNULL(Tier, '') = " + Quoted(row.tier) + wxString::Format(" AND Montant = %lld", row.montant) +
                 " AND Categorie = " + Quoted(row.categorie) + " AND IFNULL(Note, '') = " + Quoted(row.note) +
                 " AND DebitCredit = " + Quoted(row.sense) + " AND DateOperation " + (thisOnly ? "=" : ">=") +
                 Quoted(row.date) + " AND IFNULL(Nature, '') NOT IN ('Global', 'Detail', 'Multi')"))
            if (copy.table == "MouvementsEnAttente")
                touched.insert(OwnerOf(copy.ordinal));

    // The result the first dialog gives back, which sends the program to the deletion or to the
    // new amount.
    answers->future = deletion ? 5038 : 5100;
    answers->thisOnly = thisOnly;
    // In place before the window opens, as the dialogs are answered during the click.
    answers->amount = MontantToEurosToString(cents, true);
    InPendingList([&](DetailDesOperations& window) {
        const long listed = window.listCtrlMouvments->FindOrdinal(row.ordinal);
        if (listed < 0)
        {
            failures->push_back("[pending list] row " + Utf8(row.ordinal) + " is not listed");
            return;
        }
        RightClick(window, listed);
    });
    // A thing goes or changes as a whole, so a transfer's other side follows even if it stands in
    // the booked table.
    for (int id : touched)
    {
        if (deletion)
            Forget(id);
        else
            for (Leg& leg : things[id].legs)
                leg.cents = leg.cents < 0 ? -cents : cents;
    }
    return true;
}

// One draw in four deletes from a securities account, the others from a current account, where
// composites may be chosen as well. When the kind drawn has no row the step doesn't act; it
// doesn't try the other kind.
bool World::DeleteInList(const Step& step, std::vector<std::string>* failures)
{
    const bool securities = step.n[0] % 4 == 0;
    wxString ordinal, account;
    bool group = false;
    if (securities)
    {
        ordinal = PickSecurities(step.n[1], false);
        if (ordinal.empty())
            return false;
        account = testsupport::Scalar(*frame->db, "SELECT Compte FROM MouvementsTitres WHERE Ordinal = " + ordinal);
    }
    else if (const std::optional<Stored> row = PickBooked(step.n[1], true))
    {
        ordinal = row->ordinal;
        account = row->compte;
        group = row->nature == "Global";
    }
    if (ordinal.empty() || !ShowFor(account, ordinal, failures))
        return false;
    const int owner = OwnerOf(ordinal);
    answers->moveDelete = kResultDelete;
    Click(RowOf(ordinal));
    wxCommandEvent event;
    // A composite goes through the list's own command for groups, any other row through the
    // move-or-delete dialog answered with a deletion.
    if (group)
        frame->OnLISTCTRLDeleteUngroup(event);
    else
        frame->OnLISTCTRLMoveDelete(event);
    // It goes whole; a current account's deletion can be undone.
    if (!securities)
        lastDeleted = std::make_pair(owner, things[owner]);
    Forget(owner);
    return true;
}

// The button's state must agree with what the test remembers, both ways. Undo has to bring the
// rows back under their old numbers, as the thing returns to the model with the rows and legs it
// had.
bool World::UndoLast(std::vector<std::string>* failures)
{
    const bool offered = frame->buttonUndo->IsEnabled();
    if (offered != lastDeleted.has_value())
        failures->push_back(std::string("[undo] Undo is ") + (offered ? "offered" : "not offered") +
                            ", the test recorded " + (lastDeleted ? "a deletion" : "none"));
    if (!offered)
    {
        // Dropped so that one disagreement isn't reported again at each later Undo.
        lastDeleted.reset();
        return false;
    }
    wxCommandEvent event;
    frame->OnBUTTONUndoClick(event);
    if (lastDeleted)
        things[lastDeleted->first] = lastDeleted->second;
    // One deletion deep: a second Undo in a row must find the button disabled.
    lastDeleted.reset();
    return true;
}

// One draw in three moves a securities row, the others a current account's row. The account the
// row is in is left out of the targets.
bool World::MoveRow(const Step& step, std::vector<std::string>* failures)
{
    wxCommandEvent event;
    answers->moveDelete = kResultMove;
    if (step.n[0] % 3 == 0)
    {
        const wxString ordinal = PickSecurities(step.n[1], false);
        if (ordinal.empty())
            return false;
        wxSQLite3ResultSet row = frame->db->ExecuteQuery(
            "SELECT Compte, Operation, IFNULL(Note, ''), CAST(IFNULL(Frais, 0) AS INTEGER) FROM MouvementsTitres "
            "WHERE Ordinal = " + ordinal);
        if (!row.NextRow())
            return false;
        const wxString account = row.GetAsString(0);
        const bool move = row.GetAsString(1) == kOperationTransferSent || row.GetAsString(1) == kOperationTransferReceived;
        // A move's row holds in its note the account at its other end, which the target is
        // compared with below.
        const wxString otherSide = row.GetAsString(2);
        const bool paid = row.GetInt64(3).GetValue() > 0;
        row.Finalize();
        std::vector<wxString> targets;
        for (const wxString& candidate : securitiesAccounts)
            if (candidate != account)
                targets.push_back(candidate);
        const wxString target = targets[step.n[2] % targets.size()];
        if (!ShowFor(account, ordinal, failures))
            return false;
        answers->target = target;
        const std::set<wxString> before = AllOrdinals();
        Click(RowOf(ordinal));
        frame->OnLISTCTRLMoveDelete(event);
        // Refused onto the other side's own account; else the row takes a new
        // number and what goes with it follows: a trade's cash row to the new
        // account's cash account, a move's other side naming it, and the fees
        // of the side that paid them.
        if (move && target == otherSide)
            return true;
        // Looked up by the old number, which the thing still holds at this point. A moved
        // securities row is expected under a new number, whereas a current account's row and the
        // cash row that follows keep theirs.
        Thing& thing = things[OwnerOf(ordinal)];
        std::vector<wxString> appeared;
        for (const wxString& number : AllOrdinals())
            if (before.count(number) == 0)
                appeared.push_back(number);
        if (appeared.size() != 1)
        {
            failures->push_back("[move] the moved securities row did not take one new number");
            return true;
        }
        std::replace(thing.rows.begin(), thing.rows.end(), ordinal, appeared.front());
        // Holds if the row moved is the one the cash hangs on. Moving the receiving side of a move
        // of shares changes its number in the thing and nothing else, as the fees were paid from
        // the other side.
        if (thing.securities == account)
        {
            thing.securities = target;
            if (!move || paid)
                for (Leg& leg : thing.legs)
                    leg.account = CashAccountOf(target);
        }
        return true;
    }
    const std::optional<Stored> row = PickBooked(step.n[1], false);
    if (!row)
        return false;
    std::vector<wxString> targets;
    for (const wxString& candidate : currentAccounts)
        if (candidate != row->compte)
            targets.push_back(candidate);
    const wxString target = targets[step.n[2] % targets.size()];
    if (!ShowFor(row->compte, row->ordinal, failures))
        return false;
    answers->target = target;
    Click(RowOf(row->ordinal));
    frame->OnLISTCTRLMoveDelete(event);
    // A securities operation's cash row does not move alone, nor a
    // transfer's side onto its other side's account; else the row moves and
    // its other side names the new account.
    Thing& thing = things[OwnerOf(row->ordinal)];
    // For both refusals the model stays as it is, so a move carried out all the same shows up in
    // Check.
    if (!thing.securities.empty())
        return true;
    for (const Leg& leg : thing.legs)
        if (thing.transfer && leg.ordinal != row->ordinal && leg.account == target)
            return true;
    // Just the moved leg changes account; whether the other side names the new one is left to the
    // checks on linked rows.
    for (Leg& leg : thing.legs)
        if (leg.ordinal == row->ordinal)
            leg.account = target;
    return true;
}

// Hands the repetition to the recording function directly, with no dialog. It foresees three
// things: the days that get a copy, the older series that gives way, and the amounts in each copy.
bool World::RepeatRow(const Step& step, std::vector<std::string>* failures)
{
    const std::optional<Stored> row = PickBooked(step.n[0], false);
    if (!row)
        return false;
    const int owner = OwnerOf(row->ordinal);
    // A copy and not a reference, as things are forgotten and added below while it is still in
    // use.
    const Thing thing = things[owner];
    if (!thing.securities.empty())
        return false; // a cash row is not opened in the form
    const long count = 2 + static_cast<long>(step.n[1] % 3);
    // The other side, as the test recorded it.
    std::optional<Stored> other;
    for (const Leg& leg : thing.legs)
        if (thing.transfer && leg.ordinal != row->ordinal)
            other = Read(leg.ordinal);
    // Copies that would fall before today aren't expected, so there may be fewer than asked for,
    // or none.
    std::vector<wxString> dates;
    for (long k = 1; k <= count; ++k)
    {
        const wxString date = DateFuture(row->date, static_cast<int>(k), 0);
        if (date >= frame->todayIso)
            dates.push_back(date);
    }
    // The series in place goes, each copy whole, once copies are written.
    std::set<int> replaced;
    if (!dates.empty())
    {
        // Finds pending rows of the same values on whatever date, leaving out the repeated thing
        // itself. It is asked for both sides of a transfer, since an old copy may be recognised by
        // either; the set keeps each thing once.
        const auto series = [&](const Stored& side) {
            for (const Stored& copy : RowsWhere(
                     "Compte = " + Quoted(side.compte) + wxString::Format(" AND Montant = %lld", row->montant) +
                     " AND Categorie = " + Quoted(side.categorie) + " AND IFNULL(Tier, '') = " + Quoted(side.tier) +
                     " AND Instrument = " + Quoted(side.instrument) + " AND IFNULL(Note, '') = " +
                     Quoted(row->note) + " AND IFNULL(Nature, '') NOT IN ('Global', 'Detail', 'Multi')"))
                if (copy.table == "MouvementsEnAttente" && OwnerOf(copy.ordinal) != owner)
                    replaced.insert(OwnerOf(copy.ordinal));
        };
        series(*row);
        if (other)
            series(*other);
    }
    // As the form's repetition records it once the row is recorded.
    const RepeatedTransaction repeated{row->compte,
                                       row->date,
                                       row->accounting,
                                       row->tier,
                                       row->instrument,
                                       MontantToEurosToString(static_cast<long>(row->montant), true),
                                       row->sense,
                                       row->categorie,
                                       row->note,
                                       CounterpartOf(*frame->db, row->ordinal),
                                       row->ordinal};
    // Taken after the old series has been looked up and before anything is written, so the
    // difference is the new copies.
    const std::set<wxString> before = AllOrdinals();
    RecordRepetition(frame->db, frame->globalDb, repeated, count, 1, frame->todayIso);
    for (int id : replaced)
        Forget(id);
    // Each copy is a thing of its own, with its other side.
    std::map<wxString, std::set<wxString>> byDate;
    for (const wxString& ordinal : AllOrdinals())
        if (before.count(ordinal) == 0)
            if (const std::optional<Stored> copy = Read(ordinal))
                byDate[copy->date].insert(ordinal);
    for (const wxString& date : dates)
    {
        // Made takes everything absent from its set as one thing, so the new rows of the other
        // days are added to it. With copies on 10 April and 10 May, April's call has May's rows
        // among those already there, and the other way round.
        std::set<wxString> others = before;
        for (const auto& [day, ordinals] : byDate)
            if (day != date)
                others.insert(ordinals.begin(), ordinals.end());
        std::map<wxString, long long> asked{{row->compte, row->Signed()}};
        if (other)
            asked[other->compte] -= row->Signed();
        Made("a copy of " + thing.what, others, thing.transfer, wxString(), asked, failures);
    }
    // The reverse test: Made looks at the foreseen days, so rows written on another day would
    // belong to no copy.
    for (const auto& [day, ordinals] : byDate)
        if (std::find(dates.begin(), dates.end(), day) == dates.end())
            failures->push_back("[repetition] rows written on " + Utf8(day) + ", a day of no copy");
    return true;
}

// Goes back and forth between Main and Checking2, so it has something to change every time it is
// drawn.
bool World::ChangeCashAccount(std::vector<std::string>* failures)
{
    (void)failures;
    const accounts::StoredAccount stored = accounts::LoadStoredAccount(frame->db, "Shares", "Stocks");
    accounts::AccountForm form = accounts::FormOfStored(stored);
    const wxString from = stored.compteAssocie;
    form.associatedAccount = from == "Main" ? "Checking2" : "Main";
    accounts::RecordAccount(frame->db, true, form, stored, accounts::AccountLists(), accounts::ShareCategories());
    // Every cash row that names the account follows, booked or pending.
    for (auto& [id, thing] : things)
        if (thing.securities == "Shares")
            for (Leg& leg : thing.legs)
                if (leg.account == from)
                    leg.account = form.associatedAccount;
    return true;
}

// Joins two views: the SQL rules on groups and linked rows, which need no memory, and the model,
// which knows what each row should amount to. The first can't notice a whole transfer gone or both
// its sides at a wrong amount; the second can.
std::vector<std::string> World::Check()
{
    std::vector<std::string> failures;
    // Turns "kind: text" into "[kind] text", the form of the other failures; it counts on a colon
    // in each problem.
    for (const std::string& problem : LinkedProblems(*frame->db, frame->globalDb))
        failures.push_back("[" + problem.substr(0, problem.find(':')) + "]" + problem.substr(problem.find(':') + 1));
    // Each row that counts in an account is one the test recorded, in the
    // account and for the amount it recorded.
    std::map<wxString, Leg> recorded;
    for (const Leg& leg : baseline)
        recorded[leg.ordinal] = leg;
    for (const auto& [id, thing] : things)
        for (const Leg& leg : thing.legs)
            recorded[leg.ordinal] = leg;
    for (const Stored& row : RowsWhere("IFNULL(Nature, '') NOT IN ('Detail', 'Multi')"))
    {
        const auto found = recorded.find(row.ordinal);
        if (found == recorded.end())
        {
            failures.push_back("[money] row " + Utf8(row.ordinal) + " of " + Utf8(row.compte) + " (" +
                               std::to_string(row.Signed()) + ") is none the test recorded");
            continue;
        }
        if (found->second.account != row.compte || found->second.cents != row.Signed())
            failures.push_back("[money] row " + Utf8(row.ordinal) + " is in " + Utf8(row.compte) + " for " +
                               std::to_string(row.Signed()) + ", the test recorded " +
                               Utf8(found->second.account) + " for " + std::to_string(found->second.cents));
        // Struck off once met, so what remains at the end is missing from the file. It also shows
        // a row held both booked and pending: the second one finds its number gone and is reported
        // as not recorded.
        recorded.erase(found);
    }
    for (const auto& [ordinal, leg] : recorded)
        failures.push_back("[money] row " + Utf8(ordinal) + " of " + Utf8(leg.account) + " (" +
                           std::to_string(leg.cents) + ") is gone");
    return failures;
}

} // namespace linkedtest::sequences
