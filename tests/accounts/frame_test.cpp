// The main frame's account commands, on a real frame over the test bases.

#include "fixture.h"
#include "messages.h"

#include "accounts/card_use.h"
#include "accounts/composites.h"
#include "accounts/gestioncomptes.h"
#include "accounts/updateloanlimit.h"
#include "app/accounts.h"
#include "reports/detaildesoperations.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

using accountstest::BaseTest;
using testsupport::ClickButton;
using testsupport::MessageCatcher;

namespace
{

// Runs the real main window on the fixture's two files. The frame opens its own connections, so
// tests fill the base through year while the frame reads and writes through db, and each side sees
// only what the other has committed.
class FrameTest : public BaseTest
{
protected:
    void SetUp() override
    {
        // Comes first because the files the frame opens below are created there.
        BaseTest::SetUp();
        frame = new Accounts();
        frame->homeRoot = temp.Path();
        frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(800, 500),
                      wxDEFAULT_FRAME_STYLE);
        // Stopped so that its handler cannot run during a test; the bases, dates and lists are set
        // by hand instead.
        frame->timerStart.Stop();
        frame->db->Open(yearFile);
        frame->globalDb->Open(globalFile);
        // Fixed dates keep results independent of the day the tests run: thirty days before 12
        // March 2025 is 10 February.
        frame->todayIso = "2025-03-12";
        frame->thirtyDaysBack = "2025-02-10";
    }

    void TearDown() override
    {
        // Resources go while the frame still exists. Destroy only schedules the deletion of a
        // top-level window, so pending events are run before the fixture closes its bases.
        frame->ReleaseResources();
        frame->Destroy();
        testsupport::RunPendingEvents();
        BaseTest::TearDown();
    }

    // The frame's lists as the start-up loads them.
    void FrameLists()
    {
        // The arrays are copied into the frame, so later changes on either side do not reach the
        // other. Call this after the accounts are inserted.
        LoadLists();
        frame->allAccounts = all;
        frame->allAccountsTypes = types;
        frame->currentAccounts = current;
        frame->stockAccounts = stocks;
        frame->consolidatedAccounts = consolidated;
        frame->accountGroups = accountGroups;
    }

    // Runs step inside the next modal dialog the command opens.
    static void InNextDialog(std::function<void(wxDialog*)> step, int id)
    {
        // Must be queued before the command, which blocks in the dialog's modal loop; that loop
        // then runs the step. The step has to close the dialog, or the command does not return. If
        // no dialog has this id, the assertion records a failure and the step is skipped.
        wxTheApp->CallAfter([step, id] {
            auto* dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(id));
            ASSERT_NE(dialog, nullptr);
            step(dialog);
        });
    }

    // Freed through Destroy in TearDown, not with delete.
    Accounts* frame = nullptr;
};

void SetLimit(wxDialog* dialog, const wxString& account, const wxString& amount)
{
    auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(ID_LISTBOX_LOAN_ACCOUNTS));
    list->SetStringSelection(account);
    // SetStringSelection sends no event, so the choice is announced by hand. The amount is typed
    // afterwards, so nothing the selection handler writes can replace it.
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    dialog->GetEventHandler()->ProcessEvent(chosen);
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ID_TEXTCTRL_LOAN_LIMIT))->SetValue(amount);
    ClickButton(dialog, wxID_OK);
}

} // namespace

// The header shows a new limit only for the loan account it shows.
TEST_F(FrameTest, LoanLimitReachesTheHeaderOfItsOwnAccountOnly)
{
    AddCurrent("Car loan", "Loan");
    AddCurrent("House loan", "Loan");
    frame->compte = "Car loan";
    frame->compteType = "Loan";
    frame->soldeToDate = -50000;
    // Marker texts: if the command rewrites either label, the comparison below shows it.
    frame->staticSoldeToCome->SetLabel("limit");
    frame->staticSoldeProjected->SetLabel("available");
    wxCommandEvent menu(wxEVT_MENU, ID_MENUITEM_UPDATE_LOAN_LIMIT);

    // The limit goes to the account that is not displayed, so both markers must survive.
    InNextDialog([](wxDialog* d) { SetLimit(d, "House loan", "7"); }, ID_UPDATELOANLIMIT);
    frame->OnMENUITEMUpdateLoanLimitClick(menu);
    EXPECT_EQ(frame->staticSoldeToCome->GetLabel(), "limit");
    EXPECT_EQ(frame->staticSoldeProjected->GetLabel(), "available");

    InNextDialog([](wxDialog* d) { SetLimit(d, "Car loan", "7"); }, ID_UPDATELOANLIMIT);
    frame->OnMENUITEMUpdateLoanLimitClick(menu);
    EXPECT_EQ(frame->staticSoldeToCome->GetLabel(), "7,00");
    // The limit of 7 is 700 cents, and 700 - 50000 = -49300, shown as -493,00.
    EXPECT_EQ(frame->staticSoldeProjected->GetLabel(), "-493,00");
    // Proves that the first round did store its limit, although the header stayed the same.
    EXPECT_EQ(Scalar("SELECT AuthorizedLimit FROM ComptesCourants WHERE Compte='House loan'"), "700");
}

// The displayed account deleted from the list: the frame takes the first
// account; with none left it says so.
TEST_F(FrameTest, DeletedDisplayedAccount)
{
    // The default ranks are 0 and 1, so "Other" is first in the list once "Shown" is gone.
    AddCurrent("Shown");
    AddCurrent("Other");
    FrameLists();
    frame->compte = "Shown";
    frame->staticHeader3->SetLabel("Shown");
    wxCommandEvent menu(wxEVT_MENU, ID_MENUITEM_GESTION_COMPTES);

    // The returned step keeps its own copy of the names, because it runs later, when the array
    // passed in no longer exists.
    auto deleteAll = [](const wxArrayString& names) {
        return [names](wxDialog* dialog) {
            auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(ID_LISTBOX_GC_COMPTES));
            for (const wxString& name : names)
            {
                list->SetStringSelection(name);
                wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
                dialog->GetEventHandler()->ProcessEvent(chosen);
                // Answers the confirmation with Yes; the test fails if no message dialog appears.
                wxTEST_DIALOG(ClickButton(dialog, ID_BUTTON_DELETE_GC), wxExpectModal<wxMessageDialog>(wxYES));
            }
            ClickButton(dialog, wxID_OK);
        };
    };

    InNextDialog(deleteAll(wxSplit("Shown", ',')), ID_GESTIONCOMPTES);
    frame->OnMENUITEMGestionComptesClick(menu);
    EXPECT_EQ(frame->compte, "Other");
    EXPECT_EQ(frame->compteType, "Checking");
    EXPECT_EQ(frame->allAccounts, wxSplit("Other", ','));
    EXPECT_EQ(frame->allAccountsTypes, wxSplit("Checking", ','));
    EXPECT_FALSE(frame->buttonComptes->IsEnabled());

    frame->staticHeader3->SetLabel("Other");
    InNextDialog(deleteAll(wxSplit("Other", ',')), ID_GESTIONCOMPTES);
    // Set up before the command so that it is in place when the message comes.
    MessageCatcher told("Without an account");
    frame->OnMENUITEMGestionComptesClick(menu);
    EXPECT_EQ(told.caught, 1);
    EXPECT_TRUE(frame->allAccounts.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TousLesComptes"), 0);
}

namespace
{

// The groups manager opened on a consolidated account: deletes that account.
class DeleteOpenedAccount : public wxExpectModalBase<Composites, DeleteOpenedAccount>
{
protected:
    // Takes the place of showing the manager modally, so the data transfer that normally happens
    // on opening is called here. The return value becomes the result of ShowModal.
    int OnInvoked(Composites* manager) const override
    {
        manager->TransferDataToWindow();
        auto* tree = dynamic_cast<wxTreeCtrl*>(manager->FindWindow(ID_TREECTRL_COMPOSITE));
        wxTreeItemIdValue cookie;
        // Relies on the consolidated account being the first entry under the root, as it is the
        // only group the test creates.
        tree->SelectItem(tree->GetFirstChild(tree->GetRootItem(), cookie));
        ClickButton(manager, ID_BUTTON_COMPOSITES_DELETE);
        return wxID_OK;
    }
};

} // namespace

// The displayed consolidated account deleted in the groups manager that the
// list opened on it: the frame takes the first account.
TEST_F(FrameTest, DisplayedConsolidatedAccountDeletedInTheGroupsManager)
{
    AddCurrent("Main");
    // The consolidated account has a row of its own, and "Home:Main" ties Main to it. Its rank of
    // 1 places it after Main, which AddCurrent gave rank 0.
    Exec("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home:Main');"
         "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Home', 'Consolidation', 1)");
    FrameLists();
    frame->compte = "Home";
    frame->staticHeader3->SetLabel("Home");
    wxCommandEvent menu(wxEVT_MENU, ID_MENUITEM_GESTION_COMPTES);

    InNextDialog(
        [](wxDialog* dialog) {
            auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(ID_LISTBOX_GC_COMPTES));
            list->SetStringSelection("Home");
            wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
            // Selecting a consolidated account opens the manager from inside the event handler, so
            // the expectation wraps the event itself. When it returns, the manager is closed and
            // the list must already have dropped "Home".
            wxTEST_DIALOG(dialog->GetEventHandler()->ProcessEvent(chosen), DeleteOpenedAccount());
            EXPECT_EQ(list->GetStrings(), wxSplit("Main", ','));
            ClickButton(dialog, wxID_OK);
        },
        ID_GESTIONCOMPTES);
    frame->OnMENUITEMGestionComptesClick(menu);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TousLesComptes WHERE Compte='Home'"), 0);
    EXPECT_EQ(frame->allAccounts, wxSplit("Main", ','));
    EXPECT_EQ(frame->compte, "Main");
}

namespace
{

// The details window, filled as when it is shown, then closed.
class ExpectDetails : public wxExpectModalBase<DetailDesOperations, ExpectDetails>
{
public:
    // OnInvoked is const, so the dates leave through this pointer; the array must outlive the
    // dialog call.
    explicit ExpectDetails(wxArrayString* dates) : dates(dates) {}

protected:
    int OnInvoked(DetailDesOperations* window) const override
    {
        window->TransferDataToWindow();
        window->FillList();
        EXPECT_EQ(window->GetTitle(), "Card limit check");
        // Rows with an empty ordinal are passed over, so only lines that carry a transaction
        // number add a date.
        for (long row = 0; row < window->listCtrlMouvments->RowCount(); ++row)
            if (!window->listCtrlMouvments->RowOrdinal(row).empty())
                dates->Add(window->listCtrlMouvments->Cell(row, colDate));
        return wxID_CANCEL;
    }

private:
    wxArrayString* dates;
};

} // namespace

TEST_F(FrameTest, CardUseButtonListsTheRowsByDate)
{
    // The ordinals run against the dates, so a list sorted by ordinal would fail the last check.
    // The "Check" row lies within the same period but must be left out because of its instrument.
    AddMovement(1, "Main", "2025-03-05", "Card debit", "D", 2500);
    AddMovement(2, "Main", "2025-02-20", "Card credit", "C", 1000);
    AddMovement(3, "Main", "2025-03-01", "Check", "D", 9900);
    frame->dateYYYYMMDD = 1;
    frame->encoursCarteQuery =
        accounts::CardUseQuery(frame->db, "Main", frame->thirtyDaysBack, frame->todayIso, "2025-01-01", "");

    wxSQLite3ResultSet rows = frame->db->ExecuteQuery(frame->encoursCarteQuery);
    // Debits count as negative: -2500 + 1000 = -1500, with the 9900 check ignored.
    EXPECT_EQ(frame->CalculEncoursCarte(rows), -1500);
    // No earlier total is passed in, so this builds on the one from the call above: -1500 - 10000
    // = -11500. The button shows it as 115, without sign or cents.
    EXPECT_EQ(frame->UpdateEncoursCarte(frame->buttonEncoursCarte, "D", 10000), -11500);
    EXPECT_EQ(frame->buttonEncoursCarte->GetLabel(), "115");

    wxArrayString dates;
    wxCommandEvent click(wxEVT_BUTTON, ID_BUTTON_ENCOURS_CARTE);
    wxTEST_DIALOG(frame->OnBUTTONEncoursCarteClick(click), ExpectDetails(&dates));
    // Only the two card rows are listed, oldest first, with the day leading in the displayed date.
    EXPECT_EQ(dates, wxSplit("20-02-2025,05-03-2025", ','));
}
