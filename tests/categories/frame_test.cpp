// The "Categories" and "Categories groups" commands of the main window over a
// data folder of several years, a past year open: renames and moves reach
// every year or none, the window stays on its year, its lists follow.

#include "fixture.h"

#include "accounts/composites.h"
#include "accounts/group_edits.h"
#include "accounts/group_rows.h"
#include "app/accounts.h"
#include "categories/categories.h"
#include "categories/selectcategory.h"
#include "database/startupsteps.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

using namespace cattest;
using testsupport::AnswerMessage;
using testsupport::ClickButton;
using testsupport::ExpectMessage;
using testsupport::RunPendingEvents;

namespace
{

// Looks at the direct children of parent, not deeper, and compares labels with case. The first
// match wins; with none the item returned fails IsOk().
wxTreeItemId Child(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(item) == label)
            return item;
    return wxTreeItemId();
}

// Answers the target picker with a main category, keeping what it offered.
class PickMain : public wxExpectModalBase<SelectCategory, PickMain>
{
public:
    PickMain(const wxString& main, wxArrayString* offered) : main(main), offered(offered) {}

protected:
    // Runs in place of showing the picker, and its result becomes that of ShowModal. The method is
    // const, so what was offered goes out through the pointer, which must still be valid at that
    // moment.
    int OnInvoked(SelectCategory* picker) const override
    {
        *offered = *picker->dtx.CategoryList;
        picker->dtx.SelectedCategory = main;
        return wxID_OK;
    }

private:
    wxString main;
    wxArrayString* offered;
};

// Build comes before Start, which reads the paths left in global, years and open; Manage needs the
// window that Start creates. The checks on years open the files anew by path, so they see what has
// reached the disk and not what the window holds.
class FrameCategories : public testsupport::DataFolderTest
{
protected:
    Accounts* frame = nullptr;
    wxString global;
    wxArrayString years;
    wxString open; // a past year

    // Writes one global file and count year files from 2010 on, with the same categories,
    // defaults, budget and group in each, so that one expected result fits all the years.
    void Build(int count)
    {
        global = Folder() + "Tallora.db";
        {
            wxSQLite3Database db;
            testsupport::OpenNewGlobalBase(db, global);
            db.Close();
        }
        for (int i = 0; i < count; ++i)
        {
            const wxString file = Folder() + wxString::Format("Tallora%d.db", 2010 + i);
            wxSQLite3Database db;
            testsupport::OpenNewYearBase(db, file);
            Exec(db, "INSERT INTO TousLesComptes VALUES ('Main','Checking',0,'EUR');"
                     "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel,Type) VALUES ('Main',0,'Y','Checking')");
            wxArrayString list;
            AddCategories(db, list, {"Food", "Food:Bread", "Home", "Home:Rent"});
            AddMovement(db, 10 * i + 1, "Food:Bread");
            AddMovement(db, 10 * i + 2, "Food:Food");
            AddMovement(db, 10 * i + 3, "Food:Bread", "D", 300, "", "MouvementsEnAttente");
            AddDefaults(db, "Baker", "Food:Bread");
            AddDefaults(db, "Agency", "Home:Rent");
            Exec(db, "INSERT INTO Budget (Categorie,Montant,DebitCredit,Compte) VALUES ('Food:Bread',40,'D','Main')");
            accounts::GroupLists lists;
            accounts::AddGroup(&db, accounts::GroupCategories, "Daily", wxString(), lists);
            // The group holds a sub-category and a main category, so a rename has a membership row
            // to rewrite as well.
            accounts::AddMembers(&db, accounts::GroupCategories, "Daily", wxSplit("Food:Bread,Home", ','), lists,
                                 nullptr);
            db.Close();
            years.Add(file);
        }
        // Taken from the middle, so years lie on both sides: 2011 for three files (index 1), 2016
        // for twelve (index 6).
        open = years[count / 2];
    }

    // Also called by a test between two rounds. Clearing frame at the end makes the later call by
    // the test framework return at once.
    void TearDown() override
    {
        if (frame == nullptr)
            return;
        frame->ReleaseResources();
        frame->Destroy();
        RunPendingEvents();
        frame = nullptr;
    }

    // Sets up an open year by hand: the start timer is stopped, the paths are set with the global
    // file first, and both databases are opened. The lists are loaded after that because they are
    // read through frame->db.
    void Start()
    {
        frame = new Accounts();
        frame->homeRoot = Folder();
        frame->Create(nullptr);
        frame->timerStart.Stop();
        frame->dataFolder = Folder();
        frame->appName = "Tallora";
        frame->baseFile = open;
        frame->baseFiles.Clear();
        frame->baseFiles.Add(global);
        for (const wxString& year : years)
            frame->baseFiles.Add(year);
        frame->db->Open(open);
        frame->globalDb->Open(global);
        frame->compte = "Main";
        frame->applicationFont = *wxNORMAL_FONT;
        frame->LoadTables(frame->db);
        // The four arrays are parallel: one index stands for one third party in all of them, which
        // the tests check by comparing sizes.
        LoadPrototypes(*frame->db, frame->prototypeTiers, frame->prototypeInstruments, frame->prototypeCategories,
                       frame->prototypeBanks);
        // A statement the view might have left open on the year.
        frame->resultSet = frame->db->ExecuteQuery("SELECT * FROM Mouvements");
        // Mouvements holds two rows, so after this step the statement is unfinished and still
        // reads the year while the manager works.
        frame->resultSet.NextRow();
    }

    // Runs steps in the shown manager, then leaves it with button.
    void Manage(const std::function<void(Categories&)>& steps, int button)
    {
        // The steps are queued before the command is sent, since ProcessEvent does not return
        // until the modal dialog closes; they run inside its event loop. A failed ASSERT in steps
        // leaves steps alone, so the button is still clicked.
        frame->CallAfter([this, steps, button] {
            Categories* dialog = frame->dialogCategories;
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
            ClickButton(dialog, button);
        });
        wxCommandEvent event(wxEVT_MENU, ID_MENUITEM_GESTION_CATEGORIES);
        frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(frame->dialogCategories, nullptr);
    }

    void Select(Categories& dialog, const wxString& main, const wxString& sub = wxString())
    {
        wxTreeCtrl* tree = dialog.treeCategories;
        wxTreeItemId item = Child(tree, tree->GetRootItem(), main);
        if (!sub.empty())
            item = Child(tree, item, sub);
        ASSERT_TRUE(item.IsOk()) << main << ":" << sub;
        tree->SelectItem(item);
    }

    // Adds a third party through the window's connection and counts it in each file by path: one
    // in the open year and none elsewhere. The row stays behind, so a comparison of contents must
    // come before this call.
    void ExpectTheWindowOnItsYear()
    {
        wxArrayString files;
        EXPECT_EQ(testsupport::FilesOpenOn(*frame->db, &files), wxSplit("main", ',')) << "nothing attached";
        EXPECT_EQ(files[0], open);
        frame->db->ExecuteUpdate("INSERT INTO Tiers (Tier) VALUES ('Entered after')");
        for (const wxString& year : years)
            EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Tiers WHERE Tier='Entered after'"), year == open ? 1 : 0)
                << year;
    }

    // Gives one list per year, in the order of years, each row prefixed with its table name so
    // that a row changing table counts as a difference. Files are opened read-only, so looking
    // cannot alter them.
    std::vector<Lines> Snapshot()
    {
        std::vector<Lines> all;
        for (const wxString& year : years)
        {
            wxSQLite3Database db;
            db.Open(year, wxEmptyString, WXSQLITE_OPEN_READONLY);
            Lines rows;
            for (const std::string& table : testsupport::Tables(db))
                for (const std::string& row : Rows(db, "SELECT * FROM \"" + wxString::FromUTF8(table) + "\" ORDER BY 1"))
                    rows.push_back(table + ": " + row);
            db.Close();
            all.push_back(rows);
        }
        return all;
    }
};

} // namespace

TEST_F(FrameCategories, RenameAndMoveReachEveryYearAndTheWindowStaysOnItsYear)
{
    // Twelve year files are more than the ten databases SQLite attaches by default, three are
    // fewer.
    for (int count : {3, 12})
    {
        SCOPED_TRACE(count);
        // Build appends to years, so the paths of the round before must go first.
        years.Clear();
        Build(count);
        Start();
        // Rename a sub-category, then move it, then leave with "Abandon".
        Manage(
            [&](Categories& dialog) {
                Select(dialog, "Food", "Bread");
                // The apostrophe would end an SQL literal early wherever the name was joined to a
                // statement unescaped.
                dialog.textNew->SetValue("Baker's");
                ClickButton(&dialog, ID_BUTTON_RENAME_CATEGORIE);
                EXPECT_TRUE(dialog.dtx.CategoriesModified);
                Select(dialog, "Food", "Baker's");
                wxArrayString offered;
                wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_MOVE_CATEGORIE), PickMain("Home", &offered),
                              ExpectMessage("'Baker's' was detached from 'Food' and attached to 'Home'"));
                // 'Food' is missing because the sub-category already belongs to it.
                EXPECT_EQ(offered, wxSplit("Home", ','));
            },
            wxID_CANCEL);

        for (const wxString& year : years)
        {
            SCOPED_TRACE(year.utf8_string());
            // 'Food:Food' stays although 'Food' lost its other sub-category, and 'Home:Home' was
            // there since Build gave 'Home' its first one.
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM Categories WHERE Categorie LIKE 'Food%' OR Categorie LIKE "
                                 "'Home%' ORDER BY 1"),
                      (Lines{"Food", "Food:Food", "Home", "Home:Baker's", "Home:Home", "Home:Rent"}));
            // The first row went from Food:Bread to Food:Baker's to Home:Baker's; the second was
            // filed under Food:Food and keeps it.
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM Mouvements ORDER BY Ordinal"), (Lines{"Home:Baker's", "Food:Food"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM MouvementsEnAttente"), (Lines{"Home:Baker's"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie FROM MouvementsType WHERE Tier='Baker'"), (Lines{"Home:Baker's"}));
            EXPECT_EQ(Rows(year, "SELECT Categorie, Compte FROM Budget WHERE Montant=40"), (Lines{"Home:Baker's|Main"}));
            // The quote is doubled because the text is joined into an SQL literal; the row sought
            // holds Home:Baker's.
            EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM CompositeCategories WHERE CompositeCategorie='" +
                                      accounts::MembershipRow("Daily", "Home:Baker''s") + "'"),
                      1);
        }
        // The frame's lists, also after "Abandon".
        EXPECT_NE(frame->categoryNames.Index("Home:Baker's"), wxNOT_FOUND);
        EXPECT_EQ(frame->categoryNames.Index("Food:Bread"), wxNOT_FOUND);
        const int baker = frame->prototypeTiers.Index("Baker");
        ASSERT_NE(baker, wxNOT_FOUND);
        EXPECT_EQ(frame->prototypeCategories[baker], "Home:Baker's");
        EXPECT_EQ(frame->prototypeInstruments.size(), frame->prototypeCategories.size());
        EXPECT_EQ(frame->prototypeBanks.size(), frame->prototypeCategories.size());
        ExpectTheWindowOnItsYear();
        // The window must let go of the files before they are removed; the next round makes files
        // of the same names.
        TearDown();
        for (const wxString& year : years)
            wxRemoveFile(year);
        wxRemoveFile(global);
    }
}

TEST_F(FrameCategories, RenameOfAMainCategoryTakesItsSubCategoriesAlong)
{
    Build(3);
    Start();
    Manage(
        [&](Categories& dialog) {
            Select(dialog, "Food");
            // Stands for a double click on the item, which takes a main category up for renaming;
            // selecting it alone leaves Rename disabled.
            wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, dialog.treeCategories, dialog.treeCategories->GetSelection());
            dialog.treeCategories->GetEventHandler()->ProcessEvent(activate);
            dialog.textNew->SetValue("Meals");
            EXPECT_TRUE(dialog.buttonRename->IsEnabled());
            ClickButton(&dialog, ID_BUTTON_RENAME_CATEGORIE);
        },
        wxID_OK);
    for (const wxString& year : years)
    {
        EXPECT_EQ(Rows(year, "SELECT Categorie FROM Categories WHERE Categorie LIKE 'Meals%' ORDER BY 1"),
                  (Lines{"Meals", "Meals:Bread", "Meals:Food"}));
        EXPECT_EQ(Rows(year, "SELECT Categorie FROM Mouvements ORDER BY Ordinal"), (Lines{"Meals:Bread", "Meals:Food"}));
    }
    for (const char* path : {"Meals", "Meals:Bread", "Meals:Food"})
        EXPECT_NE(frame->categoryNames.Index(path), wxNOT_FOUND) << path;
    EXPECT_EQ(frame->prototypeCategories[frame->prototypeTiers.Index("Baker")], "Meals:Bread");
    ExpectTheWindowOnItsYear();
}

// Eleven of the twelve years could take the new name; 2021, the last, already has Food:Cake. The
// open year, 2016, does not, so the conflict cannot be seen from the window's own list.
TEST_F(FrameCategories, ConflictInTheLastYearChangesNoYear)
{
    Build(12);
    {
        wxSQLite3Database last;
        last.Open(years.Last());
        wxArrayString list = wxSplit("Food,Food:Bread,Food:Food", ',');
        AddCategories(last, list, {"Food:Cake"});
        last.Close();
    }
    Start();
    // Taken after Start, so that anything written while opening is in both snapshots.
    const std::vector<Lines> before = Snapshot();
    Manage(
        [&](Categories& dialog) {
            Select(dialog, "Food", "Bread");
            dialog.textNew->SetValue("Cake");
            wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_RENAME_CATEGORIE),
                          ExpectMessage("Value already exists. Modification not possible"));
            EXPECT_FALSE(dialog.dtx.CategoriesModified);
        },
        wxID_OK);
    // Compared before ExpectTheWindowOnItsYear, which adds a row to the open year.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(frame->categoryNames.Index("Food:Bread"), wxNOT_FOUND);
    ExpectTheWindowOnItsYear();
}

TEST_F(FrameCategories, AdditionsAndDeletionsKeepTheDefaultsInStep)
{
    Build(3);
    Start();
    Manage(
        [&](Categories& dialog) {
            Select(dialog, "Home");
            dialog.textNew->SetValue("Energy");
            ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE);
            Select(dialog, "Home", "Rent");
            ClickButton(&dialog, ID_BUTTON_DELETE_CATEGORIE);
        },
        wxID_CANCEL);
    // Agency's default pointed at Home:Rent, so its entry goes with the category, from all four
    // arrays alike.
    EXPECT_EQ(frame->prototypeTiers.Index("Agency"), wxNOT_FOUND);
    EXPECT_EQ(frame->prototypeTiers.size(), frame->prototypeCategories.size());
    EXPECT_EQ(frame->prototypeInstruments.size(), frame->prototypeCategories.size());
    EXPECT_EQ(frame->prototypeBanks.size(), frame->prototypeCategories.size());
    EXPECT_NE(frame->categoryNames.Index("Home:Energy"), wxNOT_FOUND);
    // Only the open year changes.
    for (const wxString& year : years)
        EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Categories WHERE Categorie='Home:Rent'"), year == open ? 0 : 1);
}

TEST_F(FrameCategories, GroupsOfCategories)
{
    Build(3);
    Start();
    // Queued first, since the command blocks in the modal dialog; without EndModal the event would
    // never return.
    frame->CallAfter([this] {
        auto* groups = dynamic_cast<Composites*>(wxWindow::FindWindowById(ID_COMPOSITES));
        ASSERT_NE(groups, nullptr);
        // Addresses are compared, not contents: the dialog works on the window's own lists, so no
        // copy has to be brought back.
        EXPECT_EQ(groups->dtx.MemberList, &frame->categoryNames);
        EXPECT_EQ(groups->dtx.GroupList, &frame->categoryGroups);
        EXPECT_EQ(groups->dtx.MembersCaption, "Categories");
        EXPECT_EQ(groups->dtx.GroupsCaption, "Grouped categories");
        groups->EndModal(wxID_CANCEL);
    });
    wxCommandEvent event(wxEVT_MENU, ID_MENUITEM_CATEGORIES_GROUPS);
    frame->GetEventHandler()->ProcessEvent(event);
}
