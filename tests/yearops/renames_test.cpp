// Renames of categories and third parties applied to every year file.

#include "accounts/group_edits.h"
#include "budget/budget_edits.h"
#include "database/renames.h"
#include "fixture.h"
#include "diskfaults.h"
#include "messages.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;
using namespace yearops;

namespace
{

using Lines = std::vector<std::string>;

class Renames : public DataFolderTest
{
protected:
    wxString folder;
    wxArrayString files; // as the frame lists them: every ".db" of the folder
    wxArrayString years;

    // The list's global file made the program's own, where renames record
    // what they have not finished.
    void ProgramGlobalFile()
    {
        wxSQLite3Database global;
        OpenNewGlobalBase(global, folder + "Tallora-new.db");
        global.Close();
        wxRemoveFile(folder + "Tallora.db");
        wxRenameFile(folder + "Tallora-new.db", folder + "Tallora.db");
    }

    // count year files in a folder whose name holds an apostrophe: calendar
    // years, the last ones spanning two calendar years; beside them the
    // global file and a stray ".db" file, both holding category-like data.
    void Build(int count)
    {
        folder = Folder() + "l'an 2/";
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (int i = 0; i < count; ++i)
        {
            const wxString label = i < count - 2 ? wxString::Format("%d", 2010 + i)
                                                 : wxString::Format("%d-%d", 2010 + i, 2011 + i);
            const wxString file = folder + "Tallora" + label + ".db";
            MakeYearFile(file);
            Exec(file, "INSERT INTO Categories (Categorie) VALUES ('Car');"
                       "INSERT INTO Categories (Categorie) VALUES ('Car:Fuel');"
                       "INSERT INTO Categories (Categorie) VALUES ('Car:Insurance');"
                       "INSERT INTO Categories (Categorie) VALUES ('Carpool');"
                       "INSERT INTO Categories (Categorie) VALUES ('Food:Bread');"
                       "INSERT INTO Tiers (Tier) VALUES ('O''Brien');"
                       "INSERT INTO MouvementsType VALUES ('O''Brien','Check','Car:Fuel','');"
                       "INSERT INTO MouvementsTitres (Ordinal,Compte,Categorie) VALUES (1,'PEA','Car')");
            if (i % 2 == 0)
                Exec(file, "INSERT INTO Tiers (Tier) VALUES ('Dupont');"
                           "INSERT INTO MouvementsType VALUES ('Dupont','Transfer','Home','B')");
            // The groups as the groups manager writes them, the sub-category
            // member as older files hold it ("Car.Fuel"); a budget line.
            {
                wxSQLite3Database db;
                db.Open(file);
                budget::AddLine(&db, "Main", "Car:Fuel", -50);
                wxArrayString existing;
                accounts::AddGroup(&db, accounts::GroupCategories, "Transport", wxString(), {});
                accounts::AddMembers(&db, accounts::GroupCategories, "Transport",
                                     wxSplit("Car.Fuel,Car,Carpool", ','), {}, &existing);
                accounts::AddGroup(&db, accounts::GroupThirdParties, "Trades", wxString(), {});
                accounts::AddMembers(&db, accounts::GroupThirdParties, "Trades",
                                     i % 2 == 0 ? wxSplit("O'Brien,Dupont", ',') : wxSplit("O'Brien", ','), {},
                                     &existing);
                db.Close();
            }
            AddRows(file, "Mouvements",
                    {{1, "Main", "2010-01-02", "Check", "O'Brien", "D", 10, "Car:Fuel"},
                     {2, "Main", "2010-01-03", "Check", "Shop", "D", 10, "Car"},
                     {3, "Main", "2010-01-04", "Check", "Shop", "D", 10, "Food:Bread"}});
            AddRows(file, "MouvementsEnAttente", {{4, "Main", "2011-01-02", "Check", "O'Brien", "D", 10, "Car:Insurance"}});
            years.Add(file);
        }
        for (const char* other : {"Tallora.db", "notes.db"})
        {
            const wxString file = folder + other;
            Exec(file, "CREATE TABLE Categories (Categorie TEXT);"
                       "INSERT INTO Categories VALUES ('Car');"
                       "CREATE TABLE CompositeCategories (CompositeCategorie TEXT);"
                       "INSERT INTO CompositeCategories VALUES ('Transport:Car')");
            files.Add(file);
        }
        for (const wxString& year : years)
            files.Add(year);
    }

    Lines Everything(const wxString& file)
    {
        Lines all;
        wxSQLite3Database db;
        db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        for (const std::string& table : Tables(db))
            for (const std::string& row :
                 Rows(db, "SELECT * FROM \"" + wxString::FromUTF8(table) + "\" ORDER BY 1"))
                all.push_back(table + ": " + row);
        db.Close();
        return all;
    }

    std::vector<Lines> Snapshot()
    {
        std::vector<Lines> all;
        for (const wxString& file : files)
            all.push_back(Everything(file));
        return all;
    }
};

} // namespace

TEST_F(Renames, MainCategoryTakesItsSubCategoriesAlongInEveryYear)
{
    for (int count : {3, 12})
    {
        SCOPED_TRACE(count);
        years.Clear();
        files.Clear();
        Build(count);
        const Lines global = Everything(folder + "Tallora.db");
        const Lines stray = Everything(folder + "notes.db");

        ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car", "Auto", "Rename"), RenameOutcome::Done);
        for (const wxString& year : years)
        {
            SCOPED_TRACE(year.utf8_string());
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM Categories ORDER BY Categorie"),
                      (Lines{"Auto", "Auto:Fuel", "Auto:Insurance", "Carpool", "Food:Bread"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM Mouvements ORDER BY Ordinal"),
                      (Lines{"Auto:Fuel", "Auto", "Food:Bread"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM MouvementsEnAttente"), (Lines{"Auto:Insurance"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM MouvementsType WHERE Tier='O''Brien'"), (Lines{"Auto:Fuel"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie, Montant FROM Budget ORDER BY Categorie"),
                      (Lines{"Auto|-50", "Auto:Fuel|-50"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM MouvementsTitres"), (Lines{"Auto"}));
            EXPECT_EQ(Rows(year, "SELECT * FROM CompositeCategories ORDER BY 1"),
                      (Lines{"Transport", "Transport:Auto", "Transport:Auto:Fuel", "Transport:Carpool"}));
        }
        EXPECT_EQ(Everything(folder + "Tallora.db"), global);
        EXPECT_EQ(Everything(folder + "notes.db"), stray);
        for (const wxString& file : files)
            wxRemoveFile(file);
    }
}

TEST_F(Renames, SubCategoryWithAnApostrophe)
{
    Build(3);
    ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Food:Bread", "Food:Baker's", "Rename"),
              RenameOutcome::Done);
    ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car:Fuel", "Food:Fuel", "Move"),
              RenameOutcome::Done);
    for (const wxString& year : years)
    {
        EXPECT_EQ(Rows(year, "SELECT Categorie FROM Categories ORDER BY Categorie"),
                  (Lines{"Car", "Car:Insurance", "Carpool", "Food:Baker's", "Food:Fuel"}));
        EXPECT_EQ(Rows(year, "SELECT Categorie FROM Mouvements ORDER BY Ordinal"),
                  (Lines{"Food:Fuel", "Car", "Food:Baker's"}));
        EXPECT_EQ(Rows(year, "SELECT * FROM CompositeCategories ORDER BY 1"),
                  (Lines{"Transport", "Transport:Car", "Transport:Carpool", "Transport:Food:Fuel"}));
    }
}

TEST_F(Renames, ThirdPartyMergesWhereTheNewNameExists)
{
    for (int count : {3, 12})
    {
        SCOPED_TRACE(count);
        Build(count);
        ASSERT_EQ(RenameInEveryYear(files, "Tiers", "Tier", "O'Brien", "Dupont", ""), RenameOutcome::Done);
        for (const wxString& year : years)
        {
            SCOPED_TRACE(year.utf8_string());
            EXPECT_EQ(Rows(year, "SELECT Tier FROM Tiers"), (Lines{"Dupont"}));
            EXPECT_EQ(Rows(year, "SELECT Tier FROM Mouvements ORDER BY Ordinal"), (Lines{"Dupont", "Shop", "Shop"}));
            EXPECT_EQ(Rows(year, "SELECT Tier FROM MouvementsEnAttente"), (Lines{"Dupont"}));
            // One set of remembered defaults: Dupont's own where it had one.
            const bool hadDupont = years.Index(year) % 2 == 0;
            EXPECT_EQ(Rows(year, "SELECT Tier,Instrument FROM MouvementsType"),
                      (Lines{hadDupont ? "Dupont|Transfer" : "Dupont|Check"}));
            EXPECT_EQ(Rows(year, "SELECT * FROM CompositeTiers ORDER BY 1"), (Lines{"Trades", "Trades:Dupont"}));
        }
        for (const wxString& file : files)
            wxRemoveFile(file);
        years.Clear();
        files.Clear();
    }
}

TEST_F(Renames, TroubleInTheLastYearChangesNoYear)
{
    Build(12);
    const std::vector<Lines> before = Snapshot();
    const wxString last = years.Last();
    {
        SCOPED_TRACE("the new category exists in the last year only");
        Exec(last, "INSERT INTO Categories (Categorie) VALUES ('Auto')");
        const std::vector<Lines> withAuto = Snapshot();
        EXPECT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car", "Auto", "Rename"),
                  RenameOutcome::NameExists);
        EXPECT_EQ(Snapshot(), withAuto);
        Exec(last, "DELETE FROM Categories WHERE Categorie='Auto'");
    }
    struct Case
    {
        const char* what;
        const char* table;
        const char* column;
        const char* trap;
    };
    const Case cases[] = {
        {"a category row fails", "Categories", "Categorie",
         "CREATE TRIGGER trap BEFORE UPDATE ON CompositeCategories BEGIN SELECT RAISE(ABORT,'x'); END"},
        {"a third party row fails", "Tiers", "Tier",
         "CREATE TRIGGER trap BEFORE UPDATE ON MouvementsEnAttente BEGIN SELECT RAISE(ABORT,'x'); END"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExecOne(last, c.trap);
        const std::vector<Lines> trapped = Snapshot();
        EXPECT_EQ(RenameInEveryYear(files, c.table, c.column, c.table == wxString("Tiers") ? "O'Brien" : "Car",
                                    "Auto", c.table == wxString("Tiers") ? "" : "Rename"),
                  RenameOutcome::Failed);
        EXPECT_EQ(Snapshot(), trapped);
        Exec(last, "DROP TRIGGER trap");
    }
    {
        SCOPED_TRACE("a year file is held by a reader");
        HeldReader reader(last, "Categories");
        EXPECT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car", "Auto", "Rename"), RenameOutcome::Failed);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Renames, UpdateAllDataBasesReportsAndAttachesNothing)
{
    Build(3);
    wxSQLite3Database global;
    global.Open(folder + "Tallora.db");
    Exec(years[1], "INSERT INTO Categories (Categorie) VALUES ('Auto')");

    bool result = true;
    wxTEST_DIALOG(result = UpdateAllDataBases(&global, &files, "Categories", "Categorie", "Car", "Auto", "Rename"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("Value already exists"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(UpdateAllDataBases(&global, &files, "Categories", "Categorie", "Car", "Voiture", "Rename"));
    EXPECT_EQ(Count(years[2], "SELECT COUNT(*) FROM Categories WHERE Categorie LIKE 'Voiture%'"), 3);

    EXPECT_EQ(testsupport::FilesOpenOn(global).GetCount(), 1u);
    EXPECT_TRUE(global.GetAutoCommit());
    global.Close();
}

// A sub-category member as older files hold it ("Group:Main.Sub") follows a
// rename of the sub-category, then of its main category, and is written as
// the groups manager writes it now, the path.
TEST_F(Renames, GroupMembersFollowInTheFormTheGroupsManagerWrites)
{
    Build(3);
    ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car:Fuel", "Car:Petrol", "Rename"),
              RenameOutcome::Done);
    ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car", "Auto", "Rename"), RenameOutcome::Done);
    ASSERT_EQ(RenameInEveryYear(files, "Tiers", "Tier", "O'Brien", "O'Neil", ""), RenameOutcome::Done);
    for (const wxString& year : years)
    {
        SCOPED_TRACE(year.utf8_string());
        EXPECT_EQ(Rows(year, "SELECT * FROM CompositeCategories ORDER BY 1"),
                  (Lines{"Transport", "Transport:Auto", "Transport:Auto:Petrol", "Transport:Carpool"}));
        EXPECT_EQ(Rows(year, "SELECT CompositeTier FROM CompositeTiers WHERE CompositeTier LIKE '%O''%'"),
                  (Lines{"Trades:O'Neil"}));
    }
}

// A third party renamed to its own name, or a category: nothing changes.
TEST_F(Renames, EqualNamesChangeNothing)
{
    Build(3);
    const std::vector<Lines> before = Snapshot();
    EXPECT_EQ(RenameInEveryYear(files, "Tiers", "Tier", "O'Brien", "O'Brien", ""), RenameOutcome::Done);
    EXPECT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car", "Car", "Rename"), RenameOutcome::Done);
    EXPECT_EQ(Snapshot(), before);
}

// The association's fee category, named in the preferences, follows a
// rename of itself or of its main category, in the commit that records the
// rename; a preference left empty stands for "0 Cotisation".
TEST_F(Renames, TheFeeCategoryOfThePreferencesFollowsItsRename)
{
    Build(3);
    ProgramGlobalFile();
    for (const wxString& year : years)
        Exec(year, "INSERT INTO Categories (Categorie) VALUES ('0 Cotisation')");
    const wxString global = folder + "Tallora.db";
    const struct
    {
        const char* preference;
        const char* oldName;
        const char* newName;
        const char* followed;
    } cases[] = {
        {"", "Carpool", "Pool", ""},
        {"", "0 Cotisation", "0 Adhesion", "0 Adhesion"},
        {"Car:Fuel", "Car", "Auto", "Auto:Fuel"},
        {"Auto:Fuel", "Auto:Fuel", "Auto:Petrol", "Auto:Petrol"},
        {"Auto:Petrol", "Food:Bread", "Food:Loaf", "Auto:Petrol"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.oldName);
        Exec(global, wxString::Format("UPDATE Preferences SET CategorieCotisation = '%s'", c.preference));
        ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", c.oldName, c.newName, "Rename"),
                  RenameOutcome::Done);
        EXPECT_EQ(Scalar(global, "SELECT CategorieCotisation FROM Preferences"), c.followed);
    }
}

// The program stopped (killed) between the second and third of five commits:
// the next start finishes the rename in the years that lack it.
TEST_F(Renames, ARenameStoppedBetweenTwoCommitsIsFinishedAtTheNextStart)
{
    Build(5);
    ProgramGlobalFile();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        SetRenameCommitObserver([](int committed) {
            if (committed == 2)
                _exit(0);
        });
        RenameInEveryYear(files, "Categories", "Categorie", "Car", "Auto", "Rename");
        _exit(3); // the stop did not happen
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Lines renamed;
    for (const wxString& year : years)
        renamed.push_back(Scalar(year, "SELECT COUNT(*) FROM Categories WHERE Categorie = 'Auto'").utf8_string());
    EXPECT_EQ(renamed, (Lines{"1", "1", "0", "0", "0"}));
    EXPECT_EQ(Rows(folder + "Tallora.db", "SELECT RenameTable,OldName,NewName,Mode FROM UnfinishedRenames"),
              (Lines{"Categories|Car|Auto|Rename"}));

    ASSERT_TRUE(FinishUnfinishedRenames(files));
    for (const wxString& year : years)
    {
        SCOPED_TRACE(year.utf8_string());
        EXPECT_EQ(Rows(year, "SELECT Categorie FROM Categories ORDER BY Categorie"),
                  (Lines{"Auto", "Auto:Fuel", "Auto:Insurance", "Carpool", "Food:Bread"}));
        EXPECT_EQ(Rows(year, "SELECT Categorie FROM Mouvements ORDER BY Ordinal"),
                  (Lines{"Auto:Fuel", "Auto", "Food:Bread"}));
    }
    EXPECT_EQ(Count(folder + "Tallora.db", "SELECT COUNT(*) FROM UnfinishedRenames"), 0);
    // Nothing left to finish: a second start changes nothing.
    const std::vector<Lines> after = Snapshot();
    ASSERT_TRUE(FinishUnfinishedRenames(files));
    EXPECT_EQ(Snapshot(), after);
}

// A year file held by another program: the rename gives up within seconds,
// not after the wrapper's minute, and changes nothing.
TEST_F(Renames, AFileHeldElsewhereFailsWithinSeconds)
{
    Build(3);
    const std::vector<Lines> before = Snapshot();
    wxSQLite3Database holder;
    holder.Open(years[1]);
    holder.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
    const wxLongLong start = wxGetLocalTimeMillis();
    EXPECT_EQ(RenameInEveryYear(files, "Categories", "Categorie", "Car", "Auto", "Rename"), RenameOutcome::Failed);
    EXPECT_LT((wxGetLocalTimeMillis() - start).GetValue(), 30000);
    holder.Rollback();
    holder.Close();
    EXPECT_EQ(Snapshot(), before);
}

// A failure after the first years have committed: the message says what was
// changed and that the rest follows, and the next start finishes it.
TEST_F(Renames, AFailureAfterACommitSaysWhatWasChanged)
{
    Build(4);
    ProgramGlobalFile();

    // The second commit fails, as a full disk would make it.
    SetRenameCommitObserver([](int committed) {
        if (committed == 1)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "disk full");
    });
    testsupport::SeenMessage said;
    bool changed = false;
    wxTEST_DIALOG(changed = UpdateAllDataBases(nullptr, &files, "Tiers", "Tier", "O'Brien", "O'Neil", ""),
                  testsupport::AnswerMessage(wxOK, &said));
    SetRenameCommitObserver({});
    EXPECT_TRUE(changed);
    EXPECT_TRUE(said.text.StartsWith("The change was made in some years")) << said.text;
    EXPECT_FALSE(said.text.Contains("Nothing was changed"));
    Lines renamed;
    for (const wxString& year : years)
        renamed.push_back(Scalar(year, "SELECT COUNT(*) FROM Tiers WHERE Tier = 'O''Neil'").utf8_string());
    EXPECT_EQ(renamed, (Lines{"1", "0", "0", "0"}));

    ASSERT_TRUE(FinishUnfinishedRenames(files));
    for (const wxString& year : years)
        EXPECT_EQ(Rows(year, "SELECT Tier FROM Tiers WHERE Tier LIKE 'O''%'"), (Lines{"O'Neil"})) << year;
}

namespace
{

// A category whose sub-category is the fee category of the preferences, and
// an account, renamed over the years Renames::Build makes.
struct RenameCase
{
    const char* what;
    const char* table;
    const char* column;
    const char* oldName;
    const char* newName;
    const char* mode;
    const char* fee; // the preference once renamed
};
const RenameCase kCategoryAndAccount[] = {
    {"a category", "Categories", "Categorie", "Car", "Auto", "Rename", "Auto:Fuel"},
    {"an account", kAccountsRename, "Compte", "Main", "Primary", "", "Car:Fuel"},
};

void ExpectRenamedEverywhere(const RenameCase& c, const wxArrayString& years, const wxString& global)
{
    for (const wxString& year : years)
    {
        EXPECT_EQ(Count(year, wxString::Format("SELECT COUNT(*) FROM Mouvements WHERE %s = '%s'", c.column, c.oldName)), 0)
            << year;
        EXPECT_GT(Count(year, wxString::Format("SELECT COUNT(*) FROM Mouvements WHERE %s LIKE '%s%%'", c.column,
                                               c.newName)),
                  0)
            << year;
    }
    EXPECT_EQ(Scalar(global, "SELECT CategorieCotisation FROM Preferences"), c.fee);
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM UnfinishedRenames"), 0);
}

} // namespace

// A full disk at any point of a rename of a category (the fee category of
// the preferences follows it) or of an account: what the user is told holds,
// and so does what the next start does. "Nothing was changed" leaves every
// file as it was, the preferences and the record of unfinished renames
// included; a rename made, or left to the next start, is whole in every year
// once that start has run.
TEST_F(Renames, AFullDiskAtAnyPointIsToldAsItIsAndTheNextStartAgrees)
{
    Build(4);
    ProgramGlobalFile();
    const wxString global = folder + "Tallora.db";
    Exec(global, "UPDATE Preferences SET CategorieCotisation = 'Car:Fuel'");
    testsupport::TempDir pristine;
    for (const wxString& file : files)
        ASSERT_TRUE(wxCopyFile(file, pristine.Path() + wxFileName(file).GetFullName()));
    const auto restore = [&] {
        wxArrayString left;
        wxDir::GetAllFiles(folder, &left, wxEmptyString, wxDIR_FILES);
        for (const wxString& file : left)
            wxRemoveFile(file);
        for (const wxString& file : files)
            ASSERT_TRUE(wxCopyFile(pristine.Path() + wxFileName(file).GetFullName(), file));
    };
    // What the next start finds first: a commit cut short is rolled back.
    const auto settle = [&] {
        for (const wxString& file : files)
        {
            wxSQLite3Database db;
            db.Open(file);
            db.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master");
            db.Close();
        }
    };
    const std::vector<Lines> before = Snapshot();
    for (const RenameCase& c : kCategoryAndAccount)
    {
        SCOPED_TRACE(c.what);
        std::set<int> outcomes;
        for (long long budget = 0;; budget += 2048)
        {
            SCOPED_TRACE(testing::Message() << "budget " << budget);
            ASSERT_LT(budget, 4 << 20) << "the rename never ended";
            restore();
            const int outcome = testsupport::WithDiskBudget(budget, [&] {
                return static_cast<int>(RenameInEveryYear(files, c.table, c.column, c.oldName, c.newName, c.mode));
            });
            ASSERT_GE(outcome, 0);
            outcomes.insert(outcome);
            settle();
            const std::vector<Lines> told = Snapshot();
            ASSERT_TRUE(FinishUnfinishedRenames(files));
            const std::vector<Lines> next = Snapshot();
            switch (static_cast<RenameOutcome>(outcome))
            {
            case RenameOutcome::Failed:
                EXPECT_EQ(told, before);
                EXPECT_EQ(next, before) << "the next start made a rename said not to be made";
                break;
            case RenameOutcome::Done:
                EXPECT_EQ(next, told);
                [[fallthrough]];
            case RenameOutcome::Deferred:
            case RenameOutcome::AtNextStart:
                ExpectRenamedEverywhere(c, years, global);
                break;
            default:
                ADD_FAILURE() << "outcome " << outcome;
            }
            if (outcome == static_cast<int>(RenameOutcome::Done) || HasFatalFailure())
                break;
        }
        EXPECT_EQ(outcomes.count(static_cast<int>(RenameOutcome::Failed)), 1u);
    }
}

// The first year's commit fails after the rename was recorded with the fee
// category it changes: "Nothing was changed" holds, the record and the
// preference undone. When even that cannot be written (the global file held
// elsewhere), the user is told that the next start makes the rename, and it
// does. Account renames take the same path.
TEST_F(Renames, AFirstCommitThatFailsUndoesTheRecordOrSaysTheNextStartMakesIt)
{
    Build(3);
    ProgramGlobalFile();
    const wxString global = folder + "Tallora.db";
    Exec(global, "UPDATE Preferences SET CategorieCotisation = 'Car:Fuel'");
    files.Sort(); // as UpdateAllDataBases sorts the list it is given
    std::vector<Lines> before = Snapshot();
    wxSQLite3Database holder;
    for (const RenameCase& r : kCategoryAndAccount)
    {
        SCOPED_TRACE(r.what);
        SetRenameCommitObserver([](int committed) {
            if (committed == 0)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "disk full");
        });
        testsupport::SeenMessage said;
        bool changed = true;
        wxTEST_DIALOG(changed = UpdateAllDataBases(nullptr, &files, r.table, r.column, r.oldName, r.newName, r.mode),
                      testsupport::AnswerMessage(wxOK, &said));
        EXPECT_FALSE(changed);
        EXPECT_TRUE(said.text.StartsWith("Operation failed. Nothing was changed")) << said.text;
        EXPECT_EQ(Snapshot(), before);
        ASSERT_TRUE(FinishUnfinishedRenames(files));
        EXPECT_EQ(Snapshot(), before) << "the next start made a rename said not to be made";

        // The record cannot go: the global file is held by another program.
        SetRenameCommitObserver([&](int committed) {
            if (committed != 0)
                return;
            holder.Open(global);
            holder.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
            throw wxSQLite3Exception(WXSQLITE_ERROR, "disk full");
        });
        wxTEST_DIALOG(changed = UpdateAllDataBases(nullptr, &files, r.table, r.column, r.oldName, r.newName, r.mode),
                      testsupport::AnswerMessage(wxOK, &said));
        SetRenameCommitObserver({});
        holder.Rollback();
        holder.Close();
        EXPECT_FALSE(changed);
        EXPECT_TRUE(said.text.Contains("It will be made in every year at the next start")) << said.text;
        ASSERT_TRUE(FinishUnfinishedRenames(files));
        ExpectRenamedEverywhere(r, years, global);
        // The next case starts from the files as they are now.
        Exec(global, "UPDATE Preferences SET CategorieCotisation = 'Car:Fuel'");
        before = Snapshot();
    }
}
