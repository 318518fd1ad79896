// The category manager under X as a user meets it: its buttons in both
// modes, the new-name field, "Finished", additions with their questions and
// refusals, deletions, the picker of a move.

#include "fixture.h"

#include "categories/categories.h"
#include "categories/selectcategory.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

using namespace cattest;
using testsupport::AnswerMessage;
using testsupport::ClickButton;
using testsupport::ExpectMessage;
using testsupport::ExpectNothingCutOff;
using testsupport::SeenMessage;

namespace
{

// The tree item of a path ("" the root).
wxTreeItemId Find(wxTreeCtrl* tree, const wxString& path)
{
    // The path is cut at its first colon: "Food:Bread" looks for Food on the first level and then
    // for Bread below it, while "Food" stops at the first level. A path that is not there ends in
    // an item that fails IsOk().
    const wxTreeItemId root = tree->GetRootItem();
    if (path.empty())
        return root;
    const wxString main = path.BeforeFirst(':');
    const wxString sub = path.Find(':') == wxNOT_FOUND ? wxString() : path.AfterFirst(':');
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk(); item = tree->GetNextChild(root, cookie))
    {
        if (tree->GetItemText(item) != main)
            continue;
        if (sub.empty())
            return item;
        wxTreeItemIdValue inner;
        for (wxTreeItemId child = tree->GetFirstChild(item, inner); child.IsOk(); child = tree->GetNextChild(item, inner))
            if (tree->GetItemText(child) == sub)
                return child;
    }
    return wxTreeItemId();
}

// Tests fill the year through Add, hand it to a dialog through Data and act on the dialog inside
// Show. The dialog gets pointers to year and list, so its edits are there to check once it has
// closed.
class Manager : public YearTest
{
protected:
    CategoriesDTX Data(bool pick)
    {
        CategoriesDTX data;
        data.Database = &year;
        data.PickMode = pick;
        data.CategoryList = &list;
        // Larger than the default font, so the cut-off checks meet wider text.
        data.Font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Larger();
        return data;
    }

    // Lets queued events run after the selection, so that the buttons have settled before a test
    // reads them.
    void Select(Categories& dialog, const wxString& path)
    {
        const wxTreeItemId item = Find(dialog.treeCategories, path);
        ASSERT_TRUE(item.IsOk()) << path;
        dialog.treeCategories->SelectItem(item);
        testsupport::RunPendingEvents();
    }

    // SetValue replaces the text and sends a text event, as typing does; ChangeValue would leave
    // the dialog unaware.
    void Type(Categories& dialog, const wxString& text) { dialog.textNew->SetValue(text); }

    // Runs steps inside the shown dialog, then leaves with `button`.
    int Show(Categories& dialog, const std::function<void()>& steps, int button = wxID_OK)
    {
        // Queued before ShowModal, which blocks until the dialog ends, so the steps run in its
        // event loop. The click comes after steps even when an ASSERT there returns early; without
        // it the dialog would stay open.
        dialog.CallAfter([&dialog, steps, button] {
            steps();
            ClickButton(&dialog, button);
        });
        return dialog.ShowModal();
    }

    // The tree's labels, depth-first, a sub-category under its main one.
    wxArrayString TreeLabels(Categories& dialog)
    {
        wxArrayString labels;
        wxTreeCtrl* tree = dialog.treeCategories;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie))
        {
            labels.Add(tree->GetItemText(item));
            wxTreeItemIdValue inner;
            for (wxTreeItemId child = tree->GetFirstChild(item, inner); child.IsOk();
                 child = tree->GetNextChild(item, inner))
                labels.Add(tree->GetItemText(item) + ":" + tree->GetItemText(child));
        }
        return labels;
    }
};

// Gives one character per button in the order Add, Rename, Move, Delete. Hidden is tested first,
// so a hidden button reads '-' whether enabled or not: "0---" is a disabled Add with the other
// three hidden.
std::string States(Categories& dialog)
{
    std::string states;
    for (wxWindow* button : {static_cast<wxWindow*>(dialog.buttonAdd), static_cast<wxWindow*>(dialog.buttonRename),
                             static_cast<wxWindow*>(dialog.buttonMove), static_cast<wxWindow*>(dialog.buttonDelete)})
        states += !button->IsShown() ? '-' : button->IsEnabled() ? '1' : '0';
    return states;
}

} // namespace

// Add, Rename, Move, Delete: '1' enabled, '0' disabled, '-' hidden.
TEST_F(Manager, ButtonsFollowTheSelectionAndTheNewName)
{
    Add({"Food", "Food:Bread", "Home"});
    struct Case
    {
        const char* selected;
        const char* typed;
        bool doubleClick;
        const char* management;
        const char* pick;
    };
    // The two 'Home' rows with a name typed show the double click at work: without it the name may
    // be added below 'Home' ("1000"), with it the name may replace 'Home' ("0100"). In pick mode
    // both give "1---". Delete needs a selected category and an empty name field.
    const Case cases[] = {
        {"", "", false, "0000", "0---"},
        {"", "Gifts", false, "1000", "1---"},
        {"Home", "Rent", false, "1000", "1---"},
        {"Home", "", false, "0001", "0---"},
        {"Home", "Flat", true, "0100", "1---"},
        {"Food:Bread", "Cake", false, "0110", "0---"},
        {"Food:Bread", "", false, "0011", "0---"},
    };
    for (bool pick : {false, true})
    {
        Categories dialog(nullptr);
        dialog.dtx = Data(pick);
        Show(dialog, [&] {
            EXPECT_EQ(dialog.dtx.PickMode, pick);
            EXPECT_NE(dialog.staticInstruction->IsShown(), pick);
            EXPECT_NE(dialog.textOriginal->IsShown(), pick);
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(pick ? "pick: " : "management: ") + c.selected + " / " + c.typed);
                // Going back to the root makes the next selection a change even when two cases in
                // a row name the same category; selecting the item already selected need not send
                // an event.
                Select(dialog, "");
                Select(dialog, c.selected);
                if (c.doubleClick)
                {
                    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, dialog.treeCategories,
                                         dialog.treeCategories->GetSelection());
                    dialog.treeCategories->GetEventHandler()->ProcessEvent(activate);
                }
                // In pick mode the field is disabled for a sub-category, so nothing can be typed
                // in those cases.
                if (dialog.textNew->IsEnabled())
                    Type(dialog, c.typed);
                EXPECT_EQ(States(dialog), pick ? c.pick : c.management);
                // Undoes the double click by hand, so the cases after it do not start with a
                // category taken for renaming.
                dialog.itemTakenForRenaming = false;
                dialog.textOriginal->Clear();
            }
            // A sub-category selection disables the new name in pick mode.
            Select(dialog, "Food:Bread");
            EXPECT_NE(dialog.textNew->IsEnabled(), pick);
        });
    }
}

TEST_F(Manager, FirstLetterTypedBecomesUpperCase)
{
    Categories dialog(nullptr);
    dialog.dtx = Data(false);
    Show(dialog, [&] {
        Type(dialog, "b");
        // The capital comes from the dialog; text appended later keeps its case, and an emptied
        // field starts afresh.
        EXPECT_EQ(dialog.textNew->GetValue(), "B");
        dialog.textNew->AppendText("read");
        EXPECT_EQ(dialog.textNew->GetValue(), "Bread");
        Type(dialog, "");
        Type(dialog, "c");
        EXPECT_EQ(dialog.textNew->GetValue(), "C");
    });
}

TEST_F(Manager, FinishedReturnsTheSelectionOrTheAddition)
{
    Add({"Food", "Food:Bread"});
    struct Case
    {
        const char* selected;
        const char* added; // under the selection
        bool returnSelection;
        const char* expected;
    };
    // Without ReturnSelection the selected 'Food' gives an empty result. In the last case
    // 'Food:Bread' is selected after 'Cake' was added, yet the addition is returned.
    const Case cases[] = {
        {"Food", "", true, "Food"},
        {"Food:Bread", "", true, "Food:Bread"},
        {"", "", true, ""},
        {"Food", "", false, ""},
        {"Food", "Cake", true, "Food:Cake"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.selected) + " + " + c.added);
        wxArrayString selected;
        Categories dialog(nullptr);
        dialog.dtx = Data(true);
        dialog.dtx.ReturnSelection = c.returnSelection;
        dialog.dtx.SelectedCategories = &selected;
        EXPECT_EQ(Show(dialog, [&] {
                      Select(dialog, c.selected);
                      if (*c.added)
                      {
                          Type(dialog, c.added);
                          ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE);
                          Select(dialog, "Food:Bread");
                      }
                  }),
                  wxID_OK);
        EXPECT_EQ(dialog.dtx.SelectedCategory, c.expected);
    }
    EXPECT_NE(list.Index("Food:Cake"), wxNOT_FOUND);
}

TEST_F(Manager, AdditionsWithTheirQuestionsAndRefusals)
{
    Add({"Food", "Home"});
    // Filed while 'Food' has no sub-category, so that the first one added has a transaction to
    // move to Food:Food.
    AddMovement(year, 1, "Food");
    Categories dialog(nullptr);
    dialog.dtx = Data(false);
    wxArrayString added;
    dialog.dtx.SelectedCategories = &added;
    Show(dialog, [&] {
        SeenMessage said;
        // The name begins with the existing main category 'Food', so the dialog asks whether to
        // split it; yes gives Food:Market. For "home office" further down the answer is no, and
        // the name stays whole as a main category.
        Type(dialog, "food market");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE), AnswerMessage(wxYES, &said));
        EXPECT_EQ(said.text, "Shouldn't it rather be 'Market' attached to 'Food'?");
        EXPECT_TRUE(dialog.dtx.CategoriesModified); // the first sub-category re-filed transaction 1

        Select(dialog, "");
        Type(dialog, "home office");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE), AnswerMessage(wxNO));

        // The three spellings count as one name, and the message shows the stored one.
        for (const char* duplicate : {"food", "FOOD", "Food"})
        {
            Select(dialog, "");
            Type(dialog, duplicate);
            wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE),
                          ExpectMessage("Category 'Food' already exists"));
        }
        Select(dialog, "");
        Type(dialog, "Food:Bread:Rye");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE),
                      ExpectMessage("A category name cannot be empty or hold ':'"));
        Select(dialog, "Food:Market");
        dialog.textNew->Enable();
        Type(dialog, "Rye");
        // With a sub-category selected Add is disabled, so it is enabled by hand to reach the
        // handler's own refusal of a third level.
        dialog.buttonAdd->Enable();
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE), ExpectMessage("Only 2 levels"));

        Select(dialog, "");
        Type(dialog, "kid's");
        // No message is expected here; the apostrophe goes through and the first letter becomes a
        // capital.
        ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE);
        const wxArrayString labels = TreeLabels(dialog);
        for (const char* label : {"Food:Food", "Food:Market", "Home office", "Kid's"})
            EXPECT_NE(labels.Index(label), wxNOT_FOUND) << label;
    });
    wxArrayString expected = wxSplit("Food,Food:Food,Food:Market,Home,Home office,Kid's", ',');
    for (const wxString& path : expected)
        EXPECT_NE(list.Index(path, true), wxNOT_FOUND) << path;
    // The list must match the table in number too, so a row added on one side alone would show.
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Categories"), static_cast<long>(list.size()));
    // Food:Food, made by the rule and not typed, is left out; the names come in the order added.
    EXPECT_EQ(added, wxSplit("Food:Market,Home office,Kid's", ','));
    EXPECT_EQ(dialog.dtx.SelectedCategory, "Kid's");
    EXPECT_EQ(Scalar(year, "SELECT Categorie FROM Mouvements"), "Food:Food");
}

TEST_F(Manager, Deletions)
{
    Add({"Car", "Carpet", "Food", "Food:Bread", "Leisure"});
    // The one transaction names 'carpet', in small letters; the refusal below is for 'Car', whose
    // letters that name begins with.
    AddMovement(year, 1, "carpet");
    Categories dialog(nullptr);
    dialog.dtx = Data(false);
    Show(dialog, [&] {
        Select(dialog, "Car");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_DELETE_CATEGORIE),
                      ExpectMessage("This category is in use and cannot be deleted"));
        Select(dialog, "Food");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_DELETE_CATEGORIE),
                      ExpectMessage("Sure you want to delete category 'Food' and all its children?", "Message", wxNO));
        EXPECT_NE(list.Index("Food:Bread"), wxNOT_FOUND);
        Select(dialog, "Food");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_DELETE_CATEGORIE),
                      ExpectMessage("Sure you want to delete category 'Food' and all its children?", "Message", wxYES));
        // The tree shows its root again, and nothing acts on the items gone.
        EXPECT_EQ(dialog.selectedItem, dialog.rootItem);
        EXPECT_FALSE(dialog.buttonDelete->IsEnabled());
        Select(dialog, "Leisure");
        ClickButton(&dialog, ID_BUTTON_DELETE_CATEGORIE);
    }, wxID_CANCEL);
    // Deletions have a flag of their own and leave CategoriesModified false. They stand although
    // the dialog was left with wxID_CANCEL.
    EXPECT_TRUE(dialog.dtx.CategoriesDeleted);
    EXPECT_FALSE(dialog.dtx.CategoriesModified);
    // Food:Food was never passed to Add; it came with Food:Bread and goes with its parent.
    for (const char* gone : {"Food", "Food:Food", "Food:Bread", "Leisure"})
    {
        EXPECT_EQ(list.Index(gone), wxNOT_FOUND) << gone;
        EXPECT_EQ(Count(year, wxString("SELECT COUNT(*) FROM Categories WHERE Categorie='") + gone + "'"), 0) << gone;
    }
    EXPECT_NE(list.Index("Car"), wxNOT_FOUND);
}

TEST_F(Manager, PickerOffersEachOtherMainCategoryOnce)
{
    // 'Car 2' sorts between 'Car' and 'Car:Fuel', since a space comes before a colon, so dropping
    // repeats by comparing neighbours alone would offer 'Car' twice.
    Add({"Car", "Car 2", "Car:Fuel", "Food", "Food:Bread", "Home"});
    // Puts the category in table and list if a new year lacks it; the picker must leave it out.
    Exec(year, "INSERT OR IGNORE INTO Categories (Categorie) VALUES ('Account to account transfer')");
    if (list.Index("Account to account transfer") == wxNOT_FOUND)
        list.Add("Account to account transfer");
    wxArrayString files; // no year file: the move is left at the picker
    Categories dialog(nullptr);
    dialog.dtx = Data(false);
    dialog.dtx.YearDatabases = &files;
    wxArrayString offered;
    Show(dialog, [&] {
        Select(dialog, "Food:Bread");
        EXPECT_TRUE(dialog.buttonMove->IsEnabled());
        // Queued before the click on Move, which blocks in the picker's own modal loop.
        dialog.CallAfter([&] {
            auto* picker = dynamic_cast<SelectCategory*>(wxWindow::FindWindowById(ID_SELECTCATEGORY));
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->GetTitle(), "Select a main category");
            EXPECT_FALSE(picker->buttonOk->IsEnabled());
            offered = *picker->dtx.CategoryList;
            ExpectNothingCutOff(picker);
            ClickButton(picker, wxID_CANCEL);
        });
        ClickButton(&dialog, ID_BUTTON_MOVE_CATEGORIE);
        EXPECT_FALSE(dialog.buttonMove->IsEnabled());
    });
    // Left out are 'Food', the present parent, the transfer category and the sub-categories.
    EXPECT_EQ(offered, wxSplit("Car,Car 2,Home", ','));
    EXPECT_NE(list.Index("Food:Bread"), wxNOT_FOUND);
}

TEST_F(Manager, NothingCutOffInEitherMode)
{
    Add({"Food", "Food:Bread", "Home"});
    for (bool pick : {false, true})
    {
        SCOPED_TRACE(pick);
        Categories dialog(nullptr);
        dialog.dtx = Data(pick);
        Show(dialog, [&] {
            ExpectNothingCutOff(&dialog);
            // A selection changes the state of the controls, so the fit is checked before and
            // after it.
            Select(dialog, "Food:Bread");
            ExpectNothingCutOff(&dialog);
        });
    }
}

TEST_F(Manager, FailedAdditionIsReportedAndLeavesTreeAndListAsTheTable)
{
    Add({"Food"});
    // Makes an insert into Budget abort, which is how the addition is made to fail. It is created
    // after Add, so 'Food' itself goes in normally.
    year.ExecuteUpdate("CREATE TRIGGER trap BEFORE INSERT ON Budget BEGIN SELECT RAISE(ABORT,'x'); END");
    const wxArrayString before = list;
    Categories dialog(nullptr);
    dialog.dtx = Data(false);
    Show(dialog, [&] {
        Select(dialog, "Food");
        Type(dialog, "Bread");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_ADD_CATEGORIE),
                      ExpectMessage("Database Error\n\nTransaction not recorded"));
        // The rule's own Food:Food would have come with Bread, so it must be absent as well.
        EXPECT_FALSE(Find(dialog.treeCategories, "Food:Bread").IsOk());
        EXPECT_FALSE(Find(dialog.treeCategories, "Food:Food").IsOk());
    });
    EXPECT_EQ(list, before);
    EXPECT_FALSE(dialog.dtx.CategoriesModified);
    EXPECT_EQ(dialog.dtx.SelectedCategory, "");
}
