// The account list and the credit cards driven under X.

#include "fixture.h"

#include "accounts/composites.h"
#include "accounts/compte.h"
#include "accounts/creditcards.h"
#include "accounts/gestioncomptes.h"

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using accountstest::BaseTest;
using testsupport::ClickButton;
using Strings = std::vector<std::string>;

namespace
{

// Drives the account list and the credit card grid through their own controls, then compares the
// widgets, the fixture's lists and the database. The steps are queued before ShowModal and run
// inside its loop. Nested dialogs are answered by wxTEST_DIALOG, by ExpectManager or by
// DialogCounter, so none waits for a user. The tests also fix when changes are written: moves in
// the account list wait for Apply, whereas deletions remain even if the dialog is then cancelled.
bool Enabled(wxWindow* dialog, int id)
{
    return dialog->FindWindow(id)->IsEnabled();
}

// The search respects case, so "a" would not find "A". SetSelection raises no event, so one is
// sent by hand. Its handler runs before Select returns, which is why a dialog opened by the
// selection can be expected around this call.
void Select(wxListBox* list, const wxString& name)
{
    const int at = list->FindString(name, true);
    ASSERT_NE(at, wxNOT_FOUND) << name;
    list->SetSelection(at);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(at);
    list->GetEventHandler()->ProcessEvent(event);
}

// The groups manager, answered Abandon; its data is kept for a look.
class ExpectManager : public wxExpectModalBase<Composites, ExpectManager>
{
public:
    explicit ExpectManager(CompositesDTX* seen) : seen(seen) {}

protected:
    // Called in place of showing the manager, and its result is what ShowModal returns. The method
    // is const, but it may still write through the pointer. The data is copied out because the
    // dialog may be gone when the test looks at it.
    int OnInvoked(Composites* dialog) const override
    {
        *seen = dialog->dtx;
        return wxID_CANCEL;
    }

private:
    CompositesDTX* seen;
};

class ListDialogs : public BaseTest
{
};

} // namespace

TEST_F(ListDialogs, MovedAccountsAreRankedByApply)
{
    AddCurrent("A");
    AddStocks("B", "A");
    AddCurrent("C");
    LoadLists();
    GestionComptes dialog(nullptr);
    dialog.dtx = ListData();
    dialog.CallAfter([&] {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ID_LISTBOX_GC_COMPTES));
        EXPECT_EQ(list->GetStrings(), wxSplit("A,B,C", ','));
        // With nothing selected there is no account to act on, so the four buttons are off.
        for (int id : {ID_BITMAPBUTTON_UP, ID_BITMAPBUTTON_DOWN, ID_BUTTON_MODIFY_GC, ID_BUTTON_DELETE_GC})
            EXPECT_FALSE(Enabled(&dialog, id)) << id;
        // C is last of three: it can go up but not down.
        Select(list, "C");
        EXPECT_TRUE(Enabled(&dialog, ID_BITMAPBUTTON_UP));
        EXPECT_FALSE(Enabled(&dialog, ID_BITMAPBUTTON_DOWN));
        EXPECT_TRUE(Enabled(&dialog, ID_BUTTON_MODIFY_GC));
        // The selection follows the moved account, from index 2 to 1, so a second click moves the
        // same account again.
        ClickButton(&dialog, ID_BITMAPBUTTON_UP);
        EXPECT_EQ(list->GetSelection(), 1);
        EXPECT_TRUE(Enabled(&dialog, ID_BITMAPBUTTON_DOWN));
        ClickButton(&dialog, ID_BITMAPBUTTON_UP);
        // First place reached: the selection goes, and the buttons with it.
        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(Enabled(&dialog, ID_BITMAPBUTTON_UP));
        EXPECT_FALSE(Enabled(&dialog, ID_BUTTON_DELETE_GC));
        // Nothing is written before Apply.
        EXPECT_EQ(Scalar("SELECT Compte FROM TousLesComptes WHERE Rank=0"), "A");
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // C went from rank 2 to 0, which pushes A from 0 to 1 and B from 1 to 2.
    EXPECT_EQ(Rows("SELECT Compte, Rank FROM TousLesComptes ORDER BY Rank"), (Strings{"C|0", "A|1", "B|2"}));
    // Ranks are shared by all kinds of account: the table of current accounts shows 0 and 1, and
    // the 2 is found in ComptesTitres.
    EXPECT_EQ(Rows("SELECT Compte, RANK FROM ComptesCourants ORDER BY RANK"), (Strings{"C|0", "A|1"}));
    EXPECT_EQ(Scalar("SELECT Rank FROM ComptesTitres"), "2");
    EXPECT_EQ(all, wxSplit("C,A,B", ','));
    // The types move with their accounts, so Stocks is still at the index of B.
    EXPECT_EQ(types, wxSplit("Checking,Checking,Stocks", ','));
}

TEST_F(ListDialogs, DeleteAsksAndConsolidatedDeleteIsReported)
{
    AddCurrent("A");
    AddCurrent("B");
    // A consolidated account is built by hand from its three rows: the group's heading, its member
    // A, and the account itself at rank 2, after A and B. LoadLists must come afterwards to pick
    // them up.
    Exec("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('All');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('All:A');"
         "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('All', 'Consolidation', 2)");
    LoadLists();
    GestionComptes dialog(nullptr);
    dialog.dtx = ListData();
    dialog.CallAfter([&] {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ID_LISTBOX_GC_COMPTES));
        Select(list, "B");
        // wxTEST_DIALOG fails if the expected question does not appear. Answering No keeps the
        // three accounts but drops the selection, so B has to be selected again before the next
        // try.
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_DELETE_GC), wxExpectModal<wxMessageDialog>(wxNO));
        EXPECT_FALSE(Enabled(&dialog, ID_BUTTON_DELETE_GC));
        EXPECT_EQ(list->GetCount(), 3u);
        Select(list, "B");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_DELETE_GC), wxExpectModal<wxMessageDialog>(wxYES));
        EXPECT_EQ(list->GetStrings(), wxSplit("A,All", ','));

        // Selecting the consolidated account opens the groups manager on it.
        CompositesDTX handed;
        // The selection event itself opens the manager, so it is Select that is wrapped here, not
        // a button click.
        wxTEST_DIALOG(Select(list, "All"), ExpectManager(&handed));
        EXPECT_EQ(handed.ConsolidatedAccount, "All");
        // Compares addresses: the manager works on the fixture's own list, not on a copy.
        EXPECT_EQ(handed.GroupList, &consolidated);
        // Modify stays off for a consolidated account, while Delete can still be used.
        EXPECT_FALSE(Enabled(&dialog, ID_BUTTON_MODIFY_GC));
        // Two dialogs are expected in this order: the question, then the notice that the
        // consolidated account was deleted.
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_DELETE_GC), wxExpectModal<wxMessageDialog>(wxYES),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("consolidated account deleted"));
        ClickButton(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    // Left in dtx so that the caller can learn of the deletion although the dialog was cancelled.
    EXPECT_EQ(dialog.dtx.DeletedAccount, "All");
    EXPECT_EQ(Rows("SELECT Compte, Rank FROM TousLesComptes ORDER BY Rank"), Strings{"A|0"});
    // Both the heading "All" and the member row "All:A" are gone, while account A itself remains.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComptesConsolides"), 0);
    EXPECT_EQ(all, wxSplit("A", ','));
    EXPECT_EQ(types, wxSplit("Checking", ','));
    EXPECT_EQ(current, wxSplit("A", ','));
}

// An account renamed from the list keeps its place, as in the base (the
// account ranked first stays the one the start shows).
TEST_F(ListDialogs, RenamedAccountFollowsTheBaseOrder)
{
    AddCurrent("A");
    AddCurrent("B");
    LoadLists();
    GestionComptes dialog(nullptr);
    dialog.dtx = ListData();
    dialog.CallAfter([&] {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ID_LISTBOX_GC_COMPTES));
        Select(list, "A");
        // The form opens in its own loop; this step runs inside it.
        wxTheApp->CallAfter([] {
            auto* form = dynamic_cast<Compte*>(wxWindow::FindWindowById(ID_COMPTE));
            ASSERT_NE(form, nullptr);
            dynamic_cast<wxTextCtrl*>(form->FindWindow(ID_TEXTCTRL_NAME))->SetValue("Alpha");
            ClickButton(form, wxID_OK);
        });
        ClickButton(&dialog, ID_BUTTON_MODIFY_GC);
        // Reached once the form has closed; the new name is already in the old place.
        EXPECT_EQ(list->GetStrings(), wxSplit("Alpha,B", ','));
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // renamedFrom and renamedTo are read in pairs: the old and the new name stand at the same
    // index.
    EXPECT_EQ(dialog.renamedFrom, wxSplit("A", ','));
    EXPECT_EQ(dialog.renamedTo, wxSplit("Alpha", ','));
    EXPECT_EQ(all, wxSplit("Alpha,B", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking", ','));
}

namespace
{

// Counts the modal dialogs shown while it is registered, answering each "No".
class DialogCounter : public wxModalDialogHook
{
public:
    // The hook is active exactly as long as the object lives, so a block is enough to limit what
    // it counts.
    DialogCounter() { Register(); }
    ~DialogCounter() override { Unregister(); }
    int shown = 0;

protected:
    // A result other than wxID_NONE stops the dialog from being shown and becomes the result of
    // ShowModal, so an unexpected dialog is counted instead of blocking the test.
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_NO;
    }
    void Exit(wxDialog*) override {}
};

// Goes to a cell as the user does, from within the grid.
void GoTo(wxGrid* grid, int row, int col)
{
    grid->SetFocus();
    grid->SetGridCursor(row, col);
}

// SetCellValue raises no change event, so one is sent by hand. The value is stored first, because
// a handler reading the cell must find the new content.
void ChangeCell(wxGrid* grid, int row, int col, const wxString& value)
{
    GoTo(grid, row, col);
    grid->SetCellValue(row, col, value);
    wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
    grid->GetEventHandler()->ProcessEvent(event);
}

CreditCardsDTX CardData(wxSQLite3Database* db)
{
    CreditCardsDTX data;
    data.Database = db;
    data.AccountList = wxSplit("Main,Joe's", ',');
    data.Font = *wxNORMAL_FONT;
    return data;
}

} // namespace

TEST_F(BaseTest, CardDeleteNeedsAChosenRowAndAConfirmation)
{
    // The doubled apostrophe is SQL's way of writing one inside a text: the account is Joe's.
    Exec("INSERT INTO CartesDeCredit VALUES ('1234', 'Main');"
         "INSERT INTO CartesDeCredit VALUES ('5678', 'Joe''s')");
    CreditCards dialog(nullptr);
    dialog.dtx = CardData(&year);
    dialog.CallAfter([&] {
        auto* grid = dynamic_cast<wxGrid*>(dialog.FindWindow(ID_GRID_CREDIT_CARDS));
        ASSERT_EQ(grid->GetNumberRows(), 2);
        {
            // The block unregisters the counter before the next steps, which must let
            // wxTEST_DIALOG give the answers.
            DialogCounter counter;
            ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_DELETE);
            EXPECT_EQ(counter.shown, 0) << "no row chosen yet";
        }
        EXPECT_EQ(grid->GetNumberRows(), 2);

        // Moving the cursor from within the grid is what counts as choosing a row; the same click
        // did nothing before it.
        GoTo(grid, 1, 0);
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_DELETE), wxExpectModal<wxMessageDialog>(wxNO));
        EXPECT_EQ(grid->GetNumberRows(), 2);
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_DELETE), wxExpectModal<wxMessageDialog>(wxYES));
        EXPECT_EQ(grid->GetNumberRows(), 1);
        // Row 1 held 5678, so 1234 is the card that must be left.
        EXPECT_EQ(grid->GetCellValue(0, 0), "1234");
        // A row is chosen again after the deletion before Delete is used once more.
        GoTo(grid, 0, 0);
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_DELETE), wxExpectModal<wxMessageDialog>(wxYES));
        EXPECT_EQ(grid->GetNumberRows(), 0);
        // Nothing left: Delete does nothing.
        DialogCounter counter;
        ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_DELETE);
        EXPECT_EQ(counter.shown, 0);
        dialog.Close();
    });
    dialog.ShowModal();
    // The dialog was closed without recording, so the deletions reached the table on their own.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CartesDeCredit"), 0);
}

TEST_F(BaseTest, NewCardIsRecorded)
{
    Exec("INSERT INTO CartesDeCredit VALUES ('1234', 'Main')");
    CreditCards dialog(nullptr);
    dialog.dtx = CardData(&year);
    dialog.CallAfter([&] {
        auto* grid = dynamic_cast<wxGrid*>(dialog.FindWindow(ID_GRID_CREDIT_CARDS));
        ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_ADD);
        ASSERT_EQ(grid->GetNumberRows(), 2);
        // The new row's account cell starts with a hint, which must not pass for an account.
        EXPECT_EQ(grid->GetCellValue(1, 1), "Double-click for list");
        // A number alone is not enough: the account cell still shows the hint, so Record stays
        // off. It comes on once both cells are filled and goes off again when the number is
        // emptied.
        ChangeCell(grid, 1, 0, "98'7");
        EXPECT_FALSE(dialog.FindWindow(ID_BUTTON_CREDIT_CARDS_RECORD)->IsEnabled());
        ChangeCell(grid, 1, 1, "Joe's");
        EXPECT_TRUE(dialog.FindWindow(ID_BUTTON_CREDIT_CARDS_RECORD)->IsEnabled());
        ChangeCell(grid, 1, 0, "");
        EXPECT_FALSE(dialog.FindWindow(ID_BUTTON_CREDIT_CARDS_RECORD)->IsEnabled());
        ChangeCell(grid, 1, 0, "98'7");
        ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_RECORD);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // Recording closes the dialog with OK and adds the card beside the existing one. The numbers
    // sort as text, so "1234" comes before "98'7", whose apostrophe is stored unchanged.
    EXPECT_EQ(Rows("SELECT Carte, Compte FROM CartesDeCredit ORDER BY Carte"), (Strings{"1234|Main", "98'7|Joe's"}));
}
