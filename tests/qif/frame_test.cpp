// The "Import QIF file" command of the main window on real files.

#include "fixture.h"
#include "messages.h"

#include "app/accounts.h"
#include "qif/importquickenfile.h"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

using namespace qiftest;
using namespace testsupport;

namespace
{

// Works the import dialog the command shows, then leaves it.
class DriveImport : public wxExpectModalBase<ImportQuickenFile, DriveImport>
{
public:
    explicit DriveImport(std::function<void(ImportQuickenFile*)> act) : act(std::move(act)) {}

protected:
    // Runs in place of the modal loop, and the wxID_CANCEL returned here is what ShowModal gives
    // the command. The year is fixed before act runs, so results do not shift with the clock.
    int OnInvoked(ImportQuickenFile* dialog) const override
    {
        dialog->todayYear = 2025;
        dialog->TransferDataToWindow();
        act(dialog);
        return wxID_CANCEL;
    }

private:
    std::function<void(ImportQuickenFile*)> act;
};

class ImportCommand : public QifFolder
{
protected:
    void SetUp() override
    {
        QifFolder::SetUp();
        // The frame opens the same global base through its own globalDb below, so the fixture's
        // connection is closed first; the base TearDown checks IsOpen and accepts that.
        global.Close();
        open = MakeYear("2025");
        AddAccount(open, "Main", "500.00");
        frame = new Accounts();
        frame->homeRoot = Folder();
        frame->Create(nullptr);
        // Stopped before the fields are filled by hand, so that the start timer cannot fire into
        // the prepared state.
        frame->timerStart.Stop();
        frame->dataFolder = Folder();
        frame->appName = "Tallora";
        frame->baseFile = open;
        frame->exerciseLabel = "2025";
        frame->compte = "Main";
        frame->compteType = "Checking";
        frame->baseFiles = ListBaseFilesOf();
        frame->db->Open(open);
        frame->globalDb->Open(globalFile);
    }

    void TearDown() override
    {
        frame->ReleaseResources();
        frame->Destroy();
        // Destroy only queues a top-level window for deletion; running the pending events lets it
        // go before the base class tears down.
        RunPendingEvents();
        QifFolder::TearDown();
    }

    wxArrayString ListBaseFilesOf()
    {
        // Holds just the global base and the 2025 file, so a 2026 path found in baseFiles after
        // the import must come from the command.
        wxArrayString files;
        files.Add(globalFile);
        files.Add(open);
        return files;
    }

    Accounts* frame = nullptr;
    wxString open;
};

} // namespace

TEST_F(ImportCommand, ImportsIntoNextYearAndTheFrameKnowsTheNewYear)
{
    const wxString path = Folder() + "bank.qif";
    WriteFile(path, "!Type:Bank\nD1/5/26\nT-10\n^\nD1/6/26\nT-10\n^\nD1/7/26\nT-10\n^\n");
    SeenMessage said;
    wxCommandEvent event(wxEVT_MENU, ID_MENUITEM_GESTION_IMPORT_QIF);
    // The steps inside depend on their order. Setting the path sends a text event, after which the
    // year must read 2026, as the records are dated, although todayYear and the open year are
    // 2025. SetStringSelection sends no event, so the choice handler is called by hand before the
    // import starts. The expected dialogs are met in the order given: the import dialog, then the
    // message box whose text lands in said.
    wxTEST_DIALOG(frame->OnMENUITEMGestionImportQifClick(event), DriveImport([&](ImportQuickenFile* d) {
                      EXPECT_EQ(d->dtx.OpenYearLabel, "2025");
                      d->textCtrlQifFile->SetValue(path);
                      EXPECT_EQ(d->textCtrlQifYear->GetValue(), "2026");
                      d->choiceQifAccount->SetStringSelection("Main");
                      wxCommandEvent choose(wxEVT_CHOICE, ID_CHOICE_QIF_ACCOUNT);
                      d->OnCHOICEQifAccountSelected(choose);
                      wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                      d->OnProcessClick(click);
                  }),
                  AnswerMessage(wxOK, &said));
    EXPECT_EQ(said.text, "Processing terminated.\n\n3 transactions were recorded in account 'Main' of year 2026");

    const wxString next = Folder() + "Tallora2026.db";
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM Mouvements WHERE Compte='Main' AND Nature=''"), 3);
    // Main had no rows in 2026: its balance stays, and 2025 is left alone.
    EXPECT_EQ(Scalar(next, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "0");
    EXPECT_EQ(Scalar(open, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "50000");
    EXPECT_TRUE(frame->db->IsOpen());
    EXPECT_NE(frame->baseFiles.Index(next), wxNOT_FOUND);
    EXPECT_EQ(frame->qifFiles, Names({"2025", "2026"}));
    EXPECT_EQ(frame->nextExerciseLabel, "2026");
    // The 2026 file now exists, so the menu must offer to update the next year and no longer to
    // create it.
    EXPECT_FALSE(frame->menuGestion->IsEnabled(ID_MENUITEM_NOUVELLE_ANNEE_CREATION));
    EXPECT_TRUE(frame->menuGestion->IsEnabled(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE));
    EXPECT_EQ(frame->compteType, "Checking");
}

TEST_F(ImportCommand, LeavingAtOnceChangesNothing)
{
    const std::vector<std::string> before = Dump(open);
    wxCommandEvent event(wxEVT_MENU, ID_MENUITEM_GESTION_IMPORT_QIF);
    // The empty act makes the dialog return wxID_CANCEL at once. The command must still have
    // listed the open year in qifFiles and left db open.
    wxTEST_DIALOG(frame->OnMENUITEMGestionImportQifClick(event), DriveImport([](ImportQuickenFile*) {}));
    EXPECT_EQ(Dump(open), before);
    EXPECT_EQ(frame->qifFiles, Names({"2025"}));
    EXPECT_TRUE(frame->db->IsOpen());
}
