// The frame's reference-list commands: what each dialog leaves in the files
// and which of the frame's lists it rebuilds, whichever button closes it.

#include "fixture.h"
#include "messages.h"

#include "app/accounts.h"
#include "database/startupsteps.h"
#include "thirdparties/bank.h"
#include "thirdparties/bank_edits.h"
#include "thirdparties/gestionprototypes.h"
#include "thirdparties/gestiontiers.h"
#include "thirdparties/instruments.h"
#include "thirdparties/thirdparty_edits.h"
#include "view/transactionlist.h"

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace testsupport;
using namespace thirdpartiestest;

namespace
{

// Runs the real frame over the files of YearsTest. The fixture's own two connections are closed on
// the way, so tests read and write through frame->db and frame->globalDb.
class FrameTest : public YearsTest
{
protected:
    void SetUp() override
    {
        YearsTest::SetUp();
        year.Close();
        frame = new Accounts();
        frame->homeRoot = temp.Path();
        frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(800, 500),
                      wxDEFAULT_FRAME_STYLE);
        // Stopped so that its event cannot arrive while a dialog's modal loop or RunPendingEvents
        // is dispatching.
        frame->timerStart.Stop();
        frame->db->Open(File(2025));
        global.Close();
        frame->globalDb->Open(temp.File("Tallora.db"));
        frame->baseFiles = files;
        frame->baseFile = frame->exerciseBaseFile = File(2025);
        frame->compte = "Main";
        frame->compteType = "Checking";
        // May 2025 is the "now" of these tests; the shortlist test below expects this 5 in the
        // global file.
        frame->currentMonth = 5;
        frame->currentYear = 2025;
    }

    void TearDown() override
    {
        // The order matters: Destroy only queues a top-level window for deletion, so pending
        // events are run to finish it before the base class tears down the data folder.
        frame->ReleaseResources();
        frame->Destroy();
        RunPendingEvents();
        YearsTest::TearDown();
    }

    // Runs step inside the next modal dialog the command opens.
    static void InNextDialog(std::function<void(wxDialog*)> step, int id)
    {
        // CallAfter queues the step, and the dialog's own modal loop then runs it. So this must be
        // called before the command, and the step must close the dialog, or the command would not
        // return.
        wxTheApp->CallAfter([step, id] {
            auto* dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(id));
            ASSERT_NE(dialog, nullptr);
            step(dialog);
        });
    }

    // ProcessEvent calls the handler directly, so its work is done when this returns. The event
    // carries the row index and nothing about the mouse.
    static void RightClick(wxDialog* dialog, int listId, long row)
    {
        wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, listId);
        event.SetIndex(row);
        dialog->GetEventHandler()->ProcessEvent(event);
    }

    // Returns once the command's dialog has closed, so the checks that follow see the final state.
    void Menu(void (Accounts::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event(wxEVT_MENU);
        (frame->*handler)(event);
    }

    Accounts* frame = nullptr;
};

} // namespace

TEST_F(FrameTest, ThirdPartyRenameRebuildsPrototypesAndShortlistWhicheverButtonCloses)
{
    for (int closeWith : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(closeWith);
        wxSQLite3Database& db = *frame->db;
        // Both passes need the same start, as the first one leaves the renamed third party in the
        // tables and lists.
        Exec(db, "DELETE FROM Tiers; DELETE FROM MouvementsType; DELETE FROM MostUsedTiers");
        frame->tiers.Clear();
        AddThirdParty(db, "Old'Name", "", &frame->tiers);
        AddThirdParty(db, "Other", "", &frame->tiers);
        AddPrototype(db, "Old'Name", "Check", "Food");
        Exec(db, "INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Old''Name', 11)");
        // The rows were inserted behind the frame's back; loading them now gives the lists the old
        // name, which the rename then has to replace.
        LoadPrototypes(db, frame->prototypeTiers, frame->prototypeInstruments, frame->prototypeCategories,
                       frame->prototypeBanks);
        frame->mostUsedTiers.Clear();
        // The list in memory differs from the table on purpose: "Other" is not stored. After the
        // rename it must still be there, in first place, while the table holds the one renamed
        // row.
        frame->mostUsedTiers.Add("Other");
        frame->mostUsedTiers.Add("Old'Name");

        InNextDialog(
            [closeWith](wxDialog* dialog) {
                RightClick(dialog, ID_LISTCTRL_TIERS, 0);
                // Typed with a small n and expected below as "New Name", so the edit's change of
                // case is tested too.
                dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ID_TEXTCTRL_TIERS_TR))->SetValue("New name");
                ClickButton(dialog, ID_BUTTON_MODIFY_TIERS);
                ClickButton(dialog, closeWith);
            },
            ID_GESTIONTIERS);
        Menu(&Accounts::OnMENUITEMGestionTiersClick);

        EXPECT_EQ(Strings(frame->tiers), (std::vector<std::string>{"New Name", "Other"}));
        EXPECT_EQ(Strings(frame->prototypeTiers), std::vector<std::string>{"New Name"});
        EXPECT_EQ(Strings(frame->mostUsedTiers), (std::vector<std::string>{"Other", "New Name"}));
        EXPECT_EQ(Rows(db, "SELECT Tier FROM MostUsedTiers"), std::vector<std::string>{"New Name"});
        EXPECT_EQ(frame->dialogGestionTiers, nullptr);
    }
}

TEST_F(FrameTest, InstrumentChangesRebuildTheFramesListsAfterAbandon)
{
    frame->LoadInstruments("Checking");
    // Without this check, the later one that "Withdrawal" is gone would also pass if it had never
    // been there.
    ASSERT_NE(frame->instruments.Index("Withdrawal"), wxNOT_FOUND);
    AddPrototype(*frame->db, "Shop", "Withdrawal", "Food");
    InNextDialog(
        [](wxDialog* dialog) {
            auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(ID_LISTBOX_INSTRUMENTS));
            const int at = list->FindString("Withdrawal", true);
            list->SetSelection(at);
            // SetSelection sends no event, so the selection event is made by hand to let the
            // dialog react as to a click.
            wxCommandEvent event(wxEVT_LISTBOX, ID_LISTBOX_INSTRUMENTS);
            event.SetInt(at);
            dialog->GetEventHandler()->ProcessEvent(event);
            dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ID_TEXTCTRL_INSTRUMENT))->SetValue("Cash out");
            // The change brings up a message box; the hook answers it, as it would otherwise wait
            // for a user.
            wxTEST_DIALOG(ClickButton(dialog, ID_BUTTON_MODIFY_INSTRUMENT), AnswerMessage(wxOK));
            // Cancel comes after the change was made, so it must not undo it or keep the frame
            // from reloading.
            ClickButton(dialog, wxID_CANCEL);
        },
        ID_INSTRUMENTS);
    Menu(&Accounts::OnMENUITEMGestionInstrumentsClick);
    EXPECT_EQ(frame->instruments.Index("Withdrawal"), wxNOT_FOUND);
    // The position in instruments also serves for instrumentsSens, so a rename has to keep the two
    // lists in step.
    const int at = frame->instruments.Index("Cash out");
    ASSERT_NE(at, wxNOT_FOUND);
    EXPECT_EQ(frame->instrumentsSens[at], "D");
    EXPECT_EQ(Strings(frame->prototypeInstruments), std::vector<std::string>{"Cash out"});
}

TEST_F(FrameTest, PrototypeAndBankCommandsReloadTheRememberedDefaults)
{
    wxSQLite3Database& db = *frame->db;
    AddPrototype(db, "Bar", "Check", "Food", "Alpha");
    AddPrototype(db, "Zoo", "Check", "Food", "Alpha");
    AddBank(db, "Alpha", &frame->banks);
    LoadPrototypes(db, frame->prototypeTiers, frame->prototypeInstruments, frame->prototypeCategories,
                   frame->prototypeBanks);
    InNextDialog(
        [](wxDialog* dialog) {
            // The right click on row 0 asks a question; Yes removes "Bar", leaving "Zoo".
            wxTEST_DIALOG(RightClick(dialog, ID_LISTCTRL_PROTOTYPES, 0), AnswerMessage(wxYES));
            ClickButton(dialog, ID_BUTTON_GP_ABANDONNER);
        },
        ID_GESTIONPROTOTYPES);
    Menu(&Accounts::OnMENUITEMGestionPrototypesClick);
    EXPECT_EQ(Strings(frame->prototypeTiers), std::vector<std::string>{"Zoo"});

    InNextDialog(
        [](wxDialog* dialog) {
            RightClick(dialog, ID_LISTCTRL_BANK, 0);
            // The trailing blank must be gone both from the bank list and from the remembered
            // default that named "Alpha".
            dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ID_TEXTCTRL_BANK_TR))->SetValue("Beta ");
            ClickButton(dialog, ID_BUTTON_MODIFY_BANK);
            ClickButton(dialog, wxID_CANCEL);
        },
        ID_BANK);
    Menu(&Accounts::OnMENUITEMGestionBanksClick);
    EXPECT_EQ(Strings(frame->banks), std::vector<std::string>{"Beta"});
    EXPECT_EQ(Strings(frame->prototypeBanks), std::vector<std::string>{"Beta"});
}

TEST_F(FrameTest, StartUpRebuildsTheShortlistWithTheSameRule)
{
    wxSQLite3Database& db = *frame->db;
    // Ten uses reach the limit for the stored table, three only that for the list in memory. Hence
    // both names in mostUsedTiers, but just "Gym" in MostUsedTiers.
    AddMovements(db, std::vector<TestMovement>(10, TestMovement{"Gym"}));
    AddMovements(db, std::vector<TestMovement>(3, TestMovement{"Bakery"}));
    AddThirdParty(db, "Gym", "", &frame->tiers);
    AddThirdParty(db, "Bakery", "", &frame->tiers);
    frame->RefreshMostUsedTiers(); // empty table: rebuilt without a word
    EXPECT_EQ(Strings(frame->mostUsedTiers), (std::vector<std::string>{"Gym", "Bakery"}));
    EXPECT_EQ(Rows(db, "SELECT Tier FROM MostUsedTiers"), std::vector<std::string>{"Gym"});
    EXPECT_EQ(Scalar(*frame->globalDb, "SELECT LastShortlistUpdateMonth FROM Versions"), "5");

    // A new month with a shorter list in memory: rebuilt and said.
    frame->mostUsedTiers.Clear();
    // The global file still says 5 from the first rebuild, so 6 counts as a new month.
    frame->currentMonth = 6;
    wxTEST_DIALOG(frame->RefreshMostUsedTiers(),
                  ExpectMessage("The list of most used third parties was regenerated"));
    EXPECT_EQ(Strings(frame->mostUsedTiers), (std::vector<std::string>{"Gym", "Bakery"}));

    // Same month: the stored list as it is.
    frame->mostUsedTiers.Clear();
    // The stored month is 6 by now, so the list is read from the table. "Bakery" with its 3 uses
    // was not stored and drops out.
    frame->RefreshMostUsedTiers();
    EXPECT_EQ(Strings(frame->mostUsedTiers), std::vector<std::string>{"Gym"});
}
