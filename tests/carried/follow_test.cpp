// Carried opening balances over three year files written by the program,
// every later year carried from the one before by Generation, then one write
// to an old year as the program makes it (each writer of rows and balances):
// afterwards every carried opening balance is the year before's closing
// balance worked out here from the rows of every file (the last valuation
// row deciding where there is one), a typed one stays as typed, and no write
// went around the watch. For a January-December and a September-August year.

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "database/carried.h"
#include "database/globaldb.h"
#include "database/nextyear.h"
#include "database/openingbalances.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "database/yearwatch.h"
#include "dbhelpers.h"
#include "diskfaults.h"
#include "entry/entry_recording.h"
#include "foundation/dberror.h"
#include "harness.h"
#include "listactions/deletion.h"
#include "messages.h"
#include "pending/pendingactions.h"
#include "qif/qifimport.h"
#include "qif/qifreader.h"
#include "recorder.h"
#include "securities/securities_recording.h"
#include "securities/share_list.h"
#include "securitiesentry.h"

#include <wx/datetime.h>
#include <wx/filefn.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace testsupport;

namespace
{

// The three years, their files and the writes of a user in them.
class Chain : public DataFolderTest, public ::testing::WithParamInterface<long>
{
public:
    void SetUp() override
    {
        month = GetParam();
        global = Folder() + "Tallora.db";
        wxSQLite3Database globalDb;
        OpenNewGlobalBase(globalDb, global);
        InsertShare(&globalDb, ShareFields{"ACME", "", "", "EUR", "NYSE"});
        for (long k = 0; k < 3; ++k)
        {
            files.push_back(Folder() + "Tallora" + Label(k) + ".db");
            wxSQLite3Database db;
            OpenNewYearBase(db, files.back());
            const wxString start = wxString::Format("%ld", month);
            const wxString end = wxString::Format("%ld", month == 1 ? 12 : month - 1);
            RecordTestAccount(db, "Main", "Checking", "15", "5", start, end);
            RecordTestAccount(db, "Livret", "Savings", "15", "5", start, end);
            RecordTestAccount(db, "Assurance", "Life Insurance", "15", "5", start, end);
            RecordTestAccount(db, "Empty", "Savings", "15", "5", start, end);
            RecordTestSecuritiesAccount(db, "Titres", "Main");
            if (k == 0)
                Typed(db, "Main", 100000);
            YearRecorder year(db, globalDb, 2024 + k, month);
            year.Row("Main", Day(k, 0, 3), "Check deposit", "Employer", "C", 200000 + k, "Salary");
            rent[k] = year.Row("Main", Day(k, 2, 5), "Direct debit", "Landlord", "D", 80000 + k, "Rent");
            transfer[k] = year.Transfer("Main", "Livret", Day(k, 4, 10), 50000 + k, "Account to account transfer");
            deposit[k] = year.Row("Assurance", Day(k, 1, 2), "Check deposit", "Insurer", "C", 150000 + k, "Savings");
            value[k] = year.Row("Assurance", Day(k, 8, 30), "Update value", "Insurer", "C", 130000 + k, "Update value");
            year.Row("Assurance", Day(k, 4, 1), "Update value", "Insurer", "C", 160000 + k, "Update value");
            year.Repeat("Main", Day(k, 6, 12), "Phone", "D", 2500 + k, "Phone", 3, Day(k, 0, 1));
            db.Close();
        }
        for (long k = 1; k < 3; ++k)
            Generate(k);
        globalDb.Close();
        loose = yearwatch::LooseWrites();
    }

    wxString Label(long k) const
    {
        return month == 1 ? wxString::Format("%ld", 2024 + k) : wxString::Format("%ld-%ld", 2024 + k, 2025 + k);
    }

    // A day of year k: months after its first month, then the day.
    wxString Day(long k, int months, int day) const
    {
        wxDateTime date(1, static_cast<wxDateTime::Month>(month - 1), 2024 + k);
        date.Add(wxDateSpan::Months(months));
        date.SetDay(static_cast<wxDateTime::wxDateTime_t>(day));
        return date.FormatISODate();
    }

    wxString FirstDay(long k) const { return Day(k, 0, 1); }
    wxString LastDay(long k) const
    {
        wxDateTime next(1, static_cast<wxDateTime::Month>(month - 1), 2025 + k);
        return next.Subtract(wxDateSpan::Day()).FormatISODate();
    }

    static void Typed(wxSQLite3Database& db, const wxString& account, long cents)
    {
        const accounts::StoredAccount stored = accounts::LoadStoredAccount(&db, account, "Checking");
        accounts::AccountForm form = accounts::FormOfStored(stored);
        form.balance = wxString::Format("%ld,%02ld", cents / 100, cents % 100);
        ASSERT_EQ(accounts::RecordAccount(&db, true, form, stored, accounts::AccountLists(), {}).outcome,
                  accounts::RecordOutcome::Recorded);
    }

    void Generate(long k)
    {
        wxSQLite3Database db, before;
        OpenDatabase(db, files[k]);
        OpenDatabase(before, files[k - 1]);
        wxString blocking;
        ASSERT_EQ(CarryOpeningBalances(&db, &before, &blocking), OpeningBalances::Done) << blocking;
    }

    // Runs work on year k's file and the global file as the program opens
    // them.
    void In(long k, const std::function<void(wxSQLite3Database&, wxSQLite3Database&)>& work)
    {
        wxSQLite3Database db, globalDb;
        OpenDatabase(globalDb, global);
        OpenDatabase(db, files[k]);
        work(db, globalDb);
        db.Close();
        globalDb.Close();
    }

    // An account's closing balance of year k from every file's rows.
    long long Closing(const wxString& account, long k)
    {
        struct Line
        {
            wxString date;
            long long ordinal, cents;
            bool valuation;
        };
        std::vector<Line> lines;
        for (const wxString& file : files)
            for (const std::string& row :
                 Rows(file, "SELECT DateOperation, Ordinal, CASE DebitCredit WHEN 'D' THEN -Montant ELSE Montant END, "
                            "Instrument IN ('Update value', 'Year-end value') FROM Mouvements WHERE Compte = '" +
                                account + "' AND IFNULL(Nature, '') NOT IN ('Detail', 'Multi') AND DateOperation "
                                "BETWEEN '" + FirstDay(k) + "' AND '" + LastDay(k) +
                                "' UNION ALL SELECT DateOperation, Ordinal, CASE DebitCredit WHEN 'D' THEN -Montant "
                                "ELSE Montant END, Instrument IN ('Update value', 'Year-end value') FROM "
                                "MouvementsEnAttente WHERE Compte = '" + account + "' AND IFNULL(Nature, '') NOT IN "
                                "('Detail', 'Multi') AND DateOperation BETWEEN '" + FirstDay(k) + "' AND '" +
                                LastDay(k) + "'"))
            {
                const wxArrayString f = wxSplit(wxString::FromUTF8(row.c_str()), '|', '\0');
                Line line{f[0], 0, 0, f[3] == "1"};
                f[1].ToLongLong(&line.ordinal);
                f[2].ToLongLong(&line.cents);
                lines.push_back(line);
            }
        long long sum = 0, last = Scalar(files[k], "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '" +
                                                       account + "'").empty()
                                      ? 0
                                      : Count(files[k], "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '" +
                                                            account + "'");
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
                last = line.cents < 0 ? -line.cents : line.cents;
            }
        }
        return last + sum;
    }

    // Every carried balance agrees with the year before's rows; the typed
    // ones are as typed; nothing went around the watch.
    void ExpectCarriedBalancesFollow(const std::map<std::pair<long, wxString>, long long>& typed = {})
    {
        for (const auto& [where, cents] : typed)
            EXPECT_EQ(Rows(files[where.first], "SELECT SoldeInitial, SoldeReel FROM ComptesCourants WHERE Compte = '" +
                                                   where.second + "'"),
                      std::vector<std::string>{wxString::Format("%lld|Y", cents).utf8_string()})
                << Label(where.first) << " " << where.second << ": typed";
        for (long k = 1; k < 3; ++k)
            for (const std::string& row : Rows(files[k], "SELECT Compte, SoldeInitial, SoldeReel FROM ComptesCourants"))
            {
                const wxArrayString f = wxSplit(wxString::FromUTF8(row.c_str()), '|', '\0');
                if (typed.count({k, f[0]}) > 0)
                    continue;
                long long opening = 0;
                f[1].ToLongLong(&opening);
                EXPECT_EQ(f[2], "C") << Label(k) << " " << f[0];
                EXPECT_EQ(opening, Closing(f[0], k - 1)) << Label(k) << " " << f[0] << ": carried";
            }
        EXPECT_EQ(yearwatch::LooseWrites(), loose) << "a write went around the watch";
    }

    entry::ModifiedTransaction Modification(wxSQLite3Database& db, long k, const wxString& ordinal)
    {
        const std::vector<std::string> found =
            Rows(db, "SELECT Compte, DateOperation, Instrument, Tier, DebitCredit, Montant, Categorie, IFNULL(Note, '') "
                     "FROM Mouvements WHERE Ordinal = " + ordinal);
        EXPECT_EQ(found.size(), 1u);
        const wxArrayString f = wxSplit(wxString::FromUTF8(found.front().c_str()), '|', '\0');
        entry::ModifiedTransaction t;
        t.ordinal = ordinal;
        t.compte = f[0];
        t.initialDateOperation = t.dateOperation = f[1];
        t.initialInstrument = t.instrument = f[2];
        t.initialTier = t.tier = f[3];
        t.debitCredit = f[4];
        t.initialMontant = t.montant = f[5];
        t.initialCategorie = t.categorie = f[6];
        t.initialNote = t.note = f[7];
        t.numGrandLivre = "0";
        t.exercise.startYear = 2024 + k;
        t.exercise.startMonth = month;
        t.exercise.endYear = month == 1 ? 2024 + k : 2025 + k;
        t.exercise.endMonth = month == 1 ? 12 : month - 1;
        t.exercise.label = Label(k);
        t.nextYearFile = k < 2 ? files[k + 1] : wxString();
        return t;
    }

    // A QIF file of the account recorded into year k, as the import run does.
    QifImportOutcome Import(long k, const wxString& account, const wxString& text)
    {
        QifImportOutcome outcome;
        In(k, [&](wxSQLite3Database& db, wxSQLite3Database& globalDb) {
            const QifFile read = ReadQifFile(text, 2024 + k, "Opening balance", "Account to account transfer");
            QifReader reader;
            LoadQifReferences(reader, &db, &db);
            std::vector<QifRecord> records = read.records;
            ASSERT_EQ(SettleQifRecords(reader, records), QifLast);
            QifImportPlan plan;
            plan.account = account;
            plan.info = ReadQifAccountInfo(&db, account);
            plan.records = records;
            plan.openingBalance = read.openingBalance;
            plan.hasOpeningBalance = read.hasOpeningBalance;
            plan.newCategories = reader.newCategories;
            plan.newTiers = reader.newTiers;
            plan.unspecified = "Unspecified";
            plan.yearFiles = ListBaseFiles(Folder());
            plan.label = Label(k);
            outcome = RecordQifImport(&db, &globalDb, plan);
        });
        return outcome;
    }

    // A QIF date of year k ("M/D/YY").
    wxString QifDay(long k, int months, int day) const
    {
        wxDateTime date;
        date.ParseISODate(Day(k, months, day));
        return wxString::Format("%d/%d/%02d", date.GetMonth() + 1, date.GetDay(), date.GetYear() % 100);
    }

    long month = 1;
    wxString global;
    std::vector<wxString> files;
    wxString rent[3], transfer[3], deposit[3], value[3];
    long loose = 0;
};

struct Write
{
    const char* what;
    std::function<void(Chain&)> run;
    // Balances typed by the write: (year, account) -> cents.
    std::map<std::pair<long, wxString>, long long> typed = {};
};

class Writes : public Chain
{
public:
    static std::vector<Write> All();
};

std::vector<Write> Writes::All()
{
    return {
        {"a row recorded",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 YearRecorder(db, g, 2024, c.month).Row("Main", c.Day(0, 3, 7), "Check", "Shop", "D", 12345, "Food");
             });
         }},
        {"a row's new amount",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = c.Modification(db, 0, c.rent[0]);
                 t.montant = "91000";
                 entry::RecordModification(&db, t);
             });
         }},
        {"a row dated into the next year",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = c.Modification(db, 0, c.rent[0]);
                 t.dateOperation = c.Day(1, 0, 20);
                 t.dateChanged = true;
                 entry::RecordModification(&db, t);
             });
         }},
        {"a transfer deleted",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 EXPECT_EQ(DeleteTransaction(&db, &g, c.transfer[0]).outcome, DeletionOutcome::Deleted);
             });
         }},
        {"a deletion undone",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 const DeletionResult deleted = DeleteTransaction(&db, &g, c.transfer[0]);
                 ASSERT_EQ(deleted.outcome, DeletionOutcome::Deleted);
                 EXPECT_EQ(RestoreDeletion(&db, &g, deleted.record), RestoreOutcome::Restored);
             });
         }},
        {"a series' new amount",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 const wxString first =
                     Scalar(db, "SELECT MIN(Ordinal) FROM MouvementsEnAttente WHERE Tier = 'Phone'");
                 ModifyPendingAmount(&db, ReadPendingRow(&db, first), false, "4000");
             });
         }},
        {"a series deleted",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 const wxString first =
                     Scalar(db, "SELECT MIN(Ordinal) FROM MouvementsEnAttente WHERE Tier = 'Phone'");
                 DeletePendingSeries(&db, ReadPendingRow(&db, first), false);
             });
         }},
        {"a repetition",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 YearRecorder(db, g, 2024, c.month)
                     .Repeat("Livret", c.Day(0, 2, 20), "Bank", "C", 1500, "Interest", 4, c.Day(0, 0, 1));
             });
         }},
        {"a balance typed in the account form",
         [](Chain& c) { c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) { Chain::Typed(db, "Livret", 100000); }); },
         {}},
        {"an account renamed with its balance typed, then a row the year before",
         [](Chain& c) {
             c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 const accounts::StoredAccount stored = accounts::LoadStoredAccount(&db, "Livret", "Savings");
                 accounts::AccountForm form = accounts::FormOfStored(stored);
                 form.name = "Epargne";
                 form.balance = "1000,00";
                 wxArrayString all = wxSplit("Main,Livret,Assurance,Empty,Titres", ','),
                               current = wxSplit("Main,Livret,Assurance,Empty", ',');
                 accounts::AccountLists lists;
                 lists.all = &all;
                 lists.current = &current;
                 ASSERT_EQ(accounts::RecordAccount(&db, true, form, stored, lists, {}).outcome,
                           accounts::RecordOutcome::Recorded);
             });
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 YearRecorder(db, g, 2024, c.month).Row("Epargne", c.Day(0, 5, 2), "Deposit", "Me", "C", 6300, "Gift");
             });
         },
         {{{1, "Epargne"}, 100000}}},
        {"a QIF import into an empty account",
         [](Chain& c) {
             const QifImportOutcome outcome =
                 c.Import(0, "Empty", "!Type:Bank\nD" + c.QifDay(0, 0, 1) + "\nT500.00\nPOpening balance\nL[Empty]\n^\nD" +
                                          c.QifDay(0, 3, 4) + "\nT200.00\nPBank\nLInterest\n^\n");
             EXPECT_EQ(outcome.recorded, 1);
         }},
        {"a QIF import into a carried year's account with rows",
         [](Chain& c) {
             const QifImportOutcome outcome = c.Import(
                 1, "Main", "!Type:Bank\nD" + c.QifDay(1, 1, 4) + "\nT-30.00\nPShop\nLFood\n^\nD" + c.QifDay(1, 2, 4) +
                                "\nT-12.50\nPShop\nLFood\n^\n");
             EXPECT_EQ(outcome.recorded, 2);
             EXPECT_FALSE(outcome.earlierYearsDeferred);
         },
         {{{0, "Main"}, 100000 + 4250}}},
        {"a valuation re-dated before another",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = c.Modification(db, 0, c.value[0]);
                 t.dateOperation = c.Day(0, 0, 1);
                 t.dateChanged = true;
                 entry::RecordModification(&db, t);
             });
         }},
        {"a deposit changed into a valuation",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 entry::ModifiedTransaction t = c.Modification(db, 0, c.deposit[0]);
                 t.dateOperation = c.Day(0, 10, 1);
                 t.dateChanged = true;
                 t.instrument = "Update value";
                 t.categorie = "Update value";
                 entry::RecordModification(&db, t);
             });
         }},
        {"a share bought, then its securities account paying through another account",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 RecordSecuritiesEntry(&db, &g,
                                       SecuritiesOperation("Titres", "Main", c.Day(0, 3, 2), "Buy", "ACME", 10, 51000, 0,
                                                           "Buy"));
                 const accounts::StoredAccount stored = accounts::LoadStoredAccount(&db, "Titres", "Stocks");
                 accounts::AccountForm form = accounts::FormOfStored(stored);
                 form.associatedAccount = "Livret";
                 accounts::ShareCategories categories{"Shares bought", "Shares sold", "Revenues:Dividends"};
                 ASSERT_EQ(accounts::RecordAccount(&db, true, form, stored, accounts::AccountLists(), categories).outcome,
                           accounts::RecordOutcome::Recorded);
             });
         }},
        {"Generation of the middle year again, after its typed balance",
         [](Chain& c) {
             c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database&) { Chain::Typed(db, "Main", 77700); });
             c.Generate(1);
         }},
    };
}

TEST_P(Writes, EveryCarriedBalanceFollowsEveryWriteToAnOldYear)
{
    ExpectCarriedBalancesFollow();
    for (const Write& write : All())
    {
        SCOPED_TRACE(write.what);
        for (const wxString& file : files)
            wxRemoveFile(file);
        wxRemoveFile(global);
        files.clear();
        SetUp();
        write.run(*this);
        ExpectCarriedBalancesFollow(write.typed);
    }
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, Writes, ::testing::Values(1L, 9L),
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
    std::vector<wxString> copies;
    for (const wxString& file : files)
    {
        copies.push_back(file + ".copy");
        ASSERT_TRUE(wxCopyFile(file, copies.back()));
    }
    ASSERT_TRUE(wxCopyFile(global, global + ".copy"));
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
    const int syncs = AtEverySync(prepare, work, [&](int n) {
        SCOPED_TRACE(n);
        StartFindings findings;
        FinishYearCreations(Folder(), &findings);
        carried::FinishCarriedBalances(findings.follows);
        for (const wxString& file : files)
            EXPECT_FALSE(Scalar(file, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'CarriedBalancesToFollow'") ==
                         "1")
                << file << " still owes a follow";
        ExpectCarriedBalancesFollow();
    });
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
        wxSQLite3Database other; // that version's own program
        other.Open(files[2]);
        other.ExecuteUpdate(wxString::Format("PRAGMA user_version = %d", kYearFileVersion + 1));
    }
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
        FailOnAnyDialog once; // named once a run
        record(5432);
        RunPendingEvents();
    }
    EXPECT_EQ(Rows(files[2], "SELECT * FROM ComptesCourants ORDER BY Compte"), before);
    EXPECT_EQ(Count(files[1], "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Main'"), Closing("Main", 0));
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, NewerVersion, ::testing::Values(1L));

} // namespace
