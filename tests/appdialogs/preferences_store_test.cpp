// The rules behind the preferences: the stored row, the days box, currencies,
// the card payment instrument and the move of the data folder.

#include "diskfaults.h"
#include "harness.h"

#include "fixtures.h"

#include "app/preferences_store.h"
#include "database/globaldb.h"
#include "foundation/dberror.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <unistd.h>

using namespace testsupport;
using namespace appdialogs;

namespace
{

// Each test starts on a new global base and a new year base, both left open. The connections
// belong to the derived class, so they are destroyed before the members of the base fixture. A
// test that replaces a base file must close its connection first.
class StoreTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        OpenNewGlobalBase(global, temp.File("Tallora.db"));
        OpenNewYearBase(year, temp.File("Tallora2025.db"));
    }
    wxSQLite3Database global;
    wxSQLite3Database year;
};

// The temporary wxFFile closes at the end of its statement, so no handle stays open on a base that
// a test copies or replaces next.
wxString FileText(const wxString& path)
{
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
}

} // namespace

// The days column only counts for rows expected to be a Number; the 0 in the other rows is a
// filler that is not compared.
TEST(DaysBox, OnlyWholeNumbersCount)
{
    struct Case
    {
        const char* text;
        DaysText expected;
        long days;
    };
    // One leading sign is accepted, so "+7" gives 7, but a blank is not, so " 5" is Invalid. The
    // bound is inclusive on both sides: 36500, which is 100 times 365, passes and 36501 does not.
    // 2147483647 still fits a 32-bit long, so it has to be refused by the range and not by the
    // parsing.
    const Case cases[] = {
        {"", DaysText::Empty, 0},       {"10", DaysText::Number, 10},
        {"-3", DaysText::Number, -3},   {"+7", DaysText::Number, 7},
        {"-1", DaysText::Number, -1},   {"-", DaysText::Invalid, 0},
        {"+", DaysText::Invalid, 0},    {"1a", DaysText::Invalid, 0},
        {"1.5", DaysText::Invalid, 0},  {" 5", DaysText::Invalid, 0},
        {"--2", DaysText::Invalid, 0},  {"99999999999", DaysText::Invalid, 0},
        // a horizon is bounded to a hundred years, so its cut-off is a date
        {"36500", DaysText::Number, 36500}, {"-36500", DaysText::Number, -36500},
        {"36501", DaysText::Invalid, 0},    {"2147483647", DaysText::Invalid, 0},
    };
    for (const Case& c : cases)
    {
        long days = 0;
        EXPECT_EQ(CheckDaysText(c.text, &days), c.expected) << "'" << c.text << "'";
        if (c.expected == DaysText::Number)
        {
            EXPECT_EQ(days, c.days) << "'" << c.text << "'";
        }
    }
}

TEST_F(StoreTest, OneUpdateWritesEveryValueWithApostrophesIntact)
{
    PreferenceValues values;
    values.separatorComma = false;
    values.dateYYYYMMDD = 2;
    // The sign must not reach the base. The row has to hold 30 with the SQL type integer, which
    // typeof checks below, because the text '+30' would compare differently in SQL.
    values.daysInAdvance = "+30";
    values.displayAntiVirusMessage = true;
    values.displayPageSetupDialog = false;
    values.listControlFontSize = 13;
    values.printFontSize = 6;
    values.displayTotalsToDate = true;
    values.principalCurrency = "GBP";
    // The apostrophes here and in the category would end an SQL literal early if they were pasted
    // in undoubled.
    values.cardPaymentSystem = "Carte d'Or";
    values.categorieCotisation = wxString::FromUTF8("Dons:Cotisation d'adhérent");
    StorePreferences(global, values);

    // Storing changes the existing row and must not add a second one, since the reads of
    // Preferences name no row.
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Preferences"), 1);
    wxSQLite3ResultSet row = global.ExecuteQuery(
        "SELECT SeparatorComma, DateYYYYMMDD, DaysInAdvance, typeof(DaysInAdvance), "
        "DisplayAntiVirusMessage, DisplayPageSetupDialog, ListControlFontSize, PrintFontSize, "
        "DisplayTotalsToDate, PrincipalCurrency, CardPaymentSystem, CategorieCotisation, "
        "BaseFontSize, DisplayFutureTransactionWarning FROM Preferences");
    ASSERT_TRUE(row.NextRow());
    // The order is that of the SELECT, and typeof takes a place of its own, which makes 14 values.
    // The last two columns, BaseFontSize and DisplayFutureTransactionWarning, are not set by this
    // test and must come out as 11 and Y.
    const char* expected[] = {"N",   "2",   "30",  "integer",    "Y",
                              "N",   "13",  "6",   "Y",          "GBP",
                              "Carte d'Or", "Dons:Cotisation d'adhérent", "11", "Y"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(row.GetAsString(i), wxString::FromUTF8(expected[i])) << "column " << i;
}

// OK of the preferences at each stop (a crash, a power cut) and on a full
// disk: the row is as before or holds every new value, and a write said to
// be done is not lost.
TEST_F(StoreTest, ThePreferencesAreWholeAtEveryStopAndOnAFullDisk)
{
    // The file is copied and overwritten below, so the fixture's connection must not be open on
    // it.
    global.Close();
    const wxString file = temp.File("Tallora.db");
    const wxString kept = temp.File("kept.db");
    ASSERT_TRUE(wxCopyFile(file, kept));
    // A journal left by an interrupted run belongs to the previous content of the file. SQLite
    // would roll it back into the fresh copy at the next open and spoil the starting state, so it
    // goes first.
    const auto prepare = [&] {
        wxRemoveFile(file + "-journal");
        ASSERT_TRUE(wxCopyFile(kept, file));
    };
    // The connection lives only inside the call, so each run opens the file as a newly started
    // program would and leaves no lock behind.
    const auto store = [&] {
        wxSQLite3Database db;
        OpenDatabase(db, file);
        PreferenceValues values;
        values.separatorComma = false;
        values.daysInAdvance = "+30";
        values.principalCurrency = "GBP";
        values.categorieCotisation = "Dons:Cotisation";
        StorePreferences(db, values);
    };
    // Reading through a new connection lets SQLite roll back a journal left by a stop, so this is
    // the recovered row. The four columns are joined into one text, which makes a half-written row
    // differ from both the old and the new one.
    const auto row = [&] {
        wxSQLite3Database db;
        db.Open(file);
        return Value(db, "SELECT SeparatorComma || DaysInAdvance || PrincipalCurrency || CategorieCotisation "
                         "FROM Preferences");
    };
    prepare();
    const wxString before = row();
    store();
    const wxString after = row();
    // If storing changed nothing, the checks below would hold whatever happened.
    ASSERT_NE(before, after);
    // At a stop either row is acceptable, as long as it is whole. With n at 0 only the new row
    // will do.
    const int syncs = AtEverySync(prepare, store, [&](int n) {
        const wxString now = row();
        EXPECT_TRUE(now == before || now == after) << now;
        if (n == 0)
        {
            EXPECT_EQ(now, after);
        }
    });
    // Guards the test itself: with too few syncs there would be hardly a stop to check.
    EXPECT_GE(syncs, 3);
    // The disk gets 512 bytes more at each turn until the store succeeds, so every smaller budget
    // has been seen to fail cleanly. The limit of 1 << 20 ends the loop after 2048 turns should
    // the store never succeed.
    for (long long budget = 0;; budget += 512)
    {
        SCOPED_TRACE(budget);
        ASSERT_LT(budget, 1 << 20);
        prepare();
        const int stored = WithDiskBudget(budget, [&] {
            try
            {
                store();
                return 1;
            }
            catch (const wxSQLite3Exception&)
            {
                return 0;
            }
        });
        // This is stricter than at the syncs: an exception must mean the old row and a normal
        // return the new one.
        EXPECT_EQ(row(), stored == 1 ? after : before);
        if (stored == 1)
            break;
    }
    // Gives the fixture back the open connection that SetUp made.
    global.Open(file);
}

// 15 is the horizon of a new base. All three saves go to the same row, so it has to survive each
// of them while the other values are written.
TEST_F(StoreTest, HorizonThatIsNoNumberKeepsTheStoredOne)
{
    for (const char* days : {"-", "", "abc"})
    {
        PreferenceValues values;
        values.daysInAdvance = days;
        StorePreferences(global, values);
        EXPECT_EQ(Value(global, "SELECT DaysInAdvance FROM Preferences"), "15") << days;
    }
}

// The calls build on each other: "Chf" is only a duplicate because "chf" was added just before.
// The new base already lists usd, and codes shorter or longer than three letters are ignored.
TEST_F(StoreTest, CurrencyCodesAreAddedOnceInUpperCase)
{
    EXPECT_EQ(AddCurrency(global, "usd"), CurrencyAdd::AlreadyListed);
    EXPECT_EQ(AddCurrency(global, "ch"), CurrencyAdd::Ignored);
    EXPECT_EQ(AddCurrency(global, "chfr"), CurrencyAdd::Ignored);
    EXPECT_EQ(AddCurrency(global, "chf"), CurrencyAdd::Added);
    EXPECT_EQ(AddCurrency(global, "Chf"), CurrencyAdd::AlreadyListed);
    // The list comes back sorted, with CHF first although it was added last, and the ignored codes
    // have left no entry.
    EXPECT_EQ(LoadCurrencies(global), Lines({"CHF", "EUR", "GBP", "JPY", "USD"}));
}

TEST_F(StoreTest, CardPaymentSystemSwitchedBackAndForthAddsEachNameOnce)
{
    // A new base may come with instruments and terms of its own, so the checks below compare
    // differences and not totals.
    const long instruments = Count(year, "SELECT COUNT(*) FROM Instruments");
    const long terms = Count(year, "SELECT COUNT(*) FROM DBTerms");
    EXPECT_TRUE(AddCardPaymentInstrument(year, "Paypal"));
    EXPECT_TRUE(AddCardPaymentInstrument(year, "Pay'lib"));
    EXPECT_FALSE(AddCardPaymentInstrument(year, "Paypal")) << "A, B, A: the second A adds nothing";
    EXPECT_FALSE(AddCardPaymentInstrument(year, ""));

    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Instruments") - instruments, 2);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM DBTerms") - terms, 2);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Instruments WHERE Instrument = ''"), 0);
    wxSQLite3ResultSet row = year.ExecuteQuery(
        "SELECT Sens, Display, Checking, \"Checking Pro\", \"Life Insurance\", Savings, Stocks, "
        "Loan FROM Instruments WHERE Instrument = 'Pay''lib'");
    ASSERT_TRUE(row.NextRow());
    wxString flags;
    for (int i = 0; i < 8; ++i)
        flags += row.GetAsString(i);
    // The letters follow the SELECT: D for Sens, Y for Display, Checking and Checking Pro, then N
    // for Life Insurance, Savings, Stocks and Loan.
    EXPECT_EQ(flags, "DYYYNNNN");
    EXPECT_EQ(Value(year, "SELECT fr FROM DBTerms WHERE en = 'Pay''lib'"), "Pay'lib");
}

TEST_F(StoreTest, CardPaymentNameKnownOnlyAsTermStillGetsItsInstrument)
{
    // Only the term exists beforehand. The two tables must be looked up separately: a single check
    // on the terms would skip the instrument, and an unconditional insert would double the term.
    year.ExecuteUpdate("INSERT INTO DBTerms VALUES ('Paylib', 'Paylib')");
    const long terms = Count(year, "SELECT COUNT(*) FROM DBTerms");
    EXPECT_TRUE(AddCardPaymentInstrument(year, "Paylib"));
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Instruments WHERE Instrument = 'Paylib'"), 1);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM DBTerms"), terms);
}

// A name of blanks only becomes empty, and AddCardPaymentInstrument adds nothing for an empty
// name.
TEST(CardPaymentName, BlanksAroundDoNotCount)
{
    EXPECT_EQ(CardPaymentSystemName("  Paypal "), "Paypal");
    EXPECT_EQ(CardPaymentSystemName("   "), "");
}

// The old folder holds five bases and one other file, the new one is empty, and the first line of
// the settings file names the folder in use.
class MoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxFileName::Mkdir(from);
        wxFileName::Mkdir(to);
        for (const char* name : {"Tallora.db", "Tallora2023.db", "Tallora2024.db",
                                 "Tallora2025.db", "Tallora2026.db"})
            WriteFile(from + name, wxString("content of ") + name);
        WriteFile(from + "notes.txt", "not a database");
        WriteFile(ini, wxString(from + "\n"));
    }
    // Must stay the first member: from, to and ini are built from its path, and members are
    // initialised in the order of their declaration.
    TempDir dir;
    const wxString from = dir.Path() + "old/";
    const wxString to = dir.Path() + "new/";
    const wxString ini = dir.Path() + "tallora.ini";
    int questions = 0;
    // The callback counts how often the move asks and gives a fixed reply. It captures this, so it
    // must not outlive the test.
    std::function<bool(const wxArrayString&)> answer(bool yes)
    {
        return [this, yes](const wxArrayString&) {
            ++questions;
            return yes;
        };
    }
};

TEST_F(MoveTest, AllFilesCopiedThenTheNewFolderRecorded)
{
    // The target is passed without its final slash, yet the result and the settings file must
    // carry it, because file names are appended directly to the folder.
    const DataFolderMove move = MoveDataFolder(from, dir.Path() + "new", true, ini, answer(true));
    EXPECT_EQ(move.status, MoveStatus::Moved);
    EXPECT_EQ(move.newFolder, to);
    EXPECT_EQ(move.purgeFolder, from);
    EXPECT_EQ(questions, 0);
    for (const wxString& file : ListBaseFiles(from))
        EXPECT_EQ(FileText(to + wxFileName(file).GetFullName()), FileText(file));
    EXPECT_FALSE(wxFileName::FileExists(to + "notes.txt"));
    const wxArrayString lines = FileLines(ini);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], to);
    EXPECT_EQ(lines[1], from);
    EXPECT_TRUE(lines[2].StartsWith("PurgeCopies=")) << "each original as it was copied";
    EXPECT_TRUE(wxFileName::FileExists(from + "Tallora.db")) << "originals go only at a later start";
}

TEST_F(MoveTest, KeepingOriginalsRecordsNoFolderToEmpty)
{
    const DataFolderMove move = MoveDataFolder(from, to, false, ini, answer(true));
    EXPECT_EQ(move.status, MoveStatus::Moved);
    EXPECT_EQ(move.purgeFolder, "");
    EXPECT_EQ(FileLines(ini), Lines({to}));
}

// The folder in use with its slash, the same without it and an empty choice all mean that nothing
// moves.
TEST_F(MoveTest, FolderInUseWithOrWithoutFinalSlashIsNoMove)
{
    for (const wxString& chosen : {from, from.BeforeLast('/'), wxString()})
    {
        const DataFolderMove move = MoveDataFolder(from, chosen, true, ini, answer(true));
        EXPECT_EQ(move.status, MoveStatus::NoMove) << chosen;
        EXPECT_EQ(move.purgeFolder, "") << chosen;
    }
    EXPECT_EQ(FileLines(ini), Lines({from})) << "the folder in use is never named for removal";
    EXPECT_EQ(ListBaseFiles(from).size(), 5u);
}

TEST_F(MoveTest, ThirdOfFiveFailingStopsTheMoveAndKeepsTheOldFolder)
{
    // A file that cannot be read: a link to nothing, listed like any file.
    wxRemoveFile(from + "Tallora2024.db");
    ASSERT_EQ(symlink((dir.Path() + "gone.db").fn_str(), (from + "Tallora2024.db").fn_str()), 0);

    // The files are taken in order, so 2023 and the global base are already copied when 2024
    // fails. Those copies stay, while 2025 and 2026 are not attempted.
    const DataFolderMove move = MoveDataFolder(from, to, true, ini, answer(true));
    EXPECT_EQ(move.status, MoveStatus::CopyFailed);
    EXPECT_EQ(move.failedFile, from + "Tallora2024.db");
    EXPECT_EQ(move.purgeFolder, "");
    EXPECT_TRUE(wxFileName::FileExists(to + "Tallora.db"));
    EXPECT_TRUE(wxFileName::FileExists(to + "Tallora2023.db"));
    for (const char* name : {"Tallora2024.db", "Tallora2025.db", "Tallora2026.db"})
        EXPECT_FALSE(wxFileName::Exists(to + name)) << name;
    EXPECT_FALSE(wxFileName::Exists(to + "Tallora2024.db.part"));
    EXPECT_EQ(FileLines(ini), Lines({from})) << "the settings file still names the old folder";
}

TEST_F(MoveTest, FilesOfTheTargetAreReplacedOnlyWhenTheUserAgrees)
{
    WriteFile(to + "Tallora2025.db", "the target's own file");

    // The single clash on Tallora2025.db leads to one question, asked before the first copy. As
    // refusing changes nothing, the second call can start from the same folders.
    MoveDataFolder(from, to, true, ini, answer(false));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(FileText(to + "Tallora2025.db"), "the target's own file");
    EXPECT_FALSE(wxFileName::FileExists(to + "Tallora.db")) << "a declined move copies nothing";
    EXPECT_EQ(FileLines(ini), Lines({from}));

    const DataFolderMove move = MoveDataFolder(from, to, false, ini, answer(true));
    EXPECT_EQ(move.status, MoveStatus::Moved);
    EXPECT_EQ(FileText(to + "Tallora2025.db"), "content of Tallora2025.db");
}

TEST_F(MoveTest, UnwritableSettingsFileLeavesTheOldFolderInUse)
{
    // A plain file stands where a folder is needed, so the settings path cannot be created. Unlike
    // a read-only mode, this also stops a test run as root.
    const wxString blocked = dir.Path() + "blocked";
    WriteFile(blocked, "a file where the settings folder should be");
    const DataFolderMove move =
        MoveDataFolder(from, to, true, blocked + "/tallora.ini", answer(true));
    EXPECT_EQ(move.status, MoveStatus::SettingsFailed);
    // Without a recorded new folder the originals remain the data in use, so no folder may be
    // given for emptying.
    EXPECT_EQ(move.purgeFolder, "");
}

TEST(ShownAccount, EachStoredTypeHasTheViewOfItsKind)
{
    // An empty type falls back to the current account view, and Savings and Life Insurance share
    // the loader of Loan.
    const std::pair<const char*, AccountLoader> cases[] = {
        {"Checking", AccountLoader::Current},       {"Checking Pro", AccountLoader::Current},
        {"", AccountLoader::Current},               {"Loan", AccountLoader::Loan},
        {"Savings", AccountLoader::Loan},           {"Life Insurance", AccountLoader::Loan},
        {"Stocks", AccountLoader::Securities},      {"Consolidation", AccountLoader::Consolidated},
    };
    for (const auto& [type, loader] : cases)
        EXPECT_EQ(AccountLoaderOf(type), loader) << type;
}

TEST_F(StoreTest, ConsolidatedViewIsFoundByItsHeaderNotByItsCondition)
{
    year.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES "
                       "('Bank', 'Checking', 0), ('Joint', 'Checking', 1), "
                       "('Shares', 'Stocks', 2), ('Family', 'Consolidation', 3)");
    struct Case
    {
        const char* compte;
        const char* header;
        const char* account;
        const char* type;
    };
    // The first text is a piece of an SQL condition: put between the quotes of Compte='...' it
    // selects Bank and Joint. With one member or none it looks like a plain account or like
    // nothing, so only the header tells a consolidated view. A header that names no account, or an
    // empty one, falls back to the account in compte.
    const Case cases[] = {
        {"Bank' OR Compte='Joint", "Family", "Family", "Consolidation"},
        {"Bank", "Family", "Family", "Consolidation"}, // one member
        {"", "Family", "Family", "Consolidation"},     // no member
        {"Shares", "Shares", "Shares", "Stocks"},
        {"Bank", "Other header", "Bank", "Checking"},
        {"Bank", "", "Bank", "Checking"},
    };
    for (const Case& c : cases)
    {
        const ShownAccount shown = ShownAccountOf(year, c.compte, c.header);
        EXPECT_EQ(shown.account, c.account) << c.compte;
        EXPECT_EQ(shown.type, c.type) << c.compte;
    }
}
