// The pictures of the help book: the main window over a small account, the
// transaction form and the statement-matching window, taken under the X
// server of the test. Only when TALLORA_HELP_PICTURES names the folder to
// write them to; scripts/help-pictures runs it once per language.

#include "app_support.h"

#include "../startup/fixture.h"

#include "foundation/ordinal.h"
#include "reconciliation/rapprochement.h"

#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filepicker.h>
#include <wx/modalhook.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

using namespace apptest;
using testsupport::TempDir;

namespace
{

void Settle()
{
    for (int i = 0; i < 20; ++i)
    {
        testsupport::RunPendingEvents();
        wxMilliSleep(25);
    }
}

// The window's picture, its height cut to `height` when given (the main
// window fills the screen, its list mostly empty).
void Picture(wxWindow* window, const wxString& file, int height = 0)
{
    window->Raise();
    window->Update();
    Settle();
    wxRect r = window->GetScreenRect();
    if (height > 0 && r.height > height)
        r.height = height;
    const wxString command =
        wxString::Format("import -window root -crop %dx%d+%d+%d ", r.width, r.height, r.x, r.y) + file;
    wxArrayString output, errors;
    EXPECT_EQ(wxExecute(command, output, errors, wxEXEC_SYNC), 0) << wxJoin(errors, ' ');
}

// Takes the first modal dialog's picture once it shows, then cancels it and
// every dialog after it.
class PictureOfFirstDialog : public wxModalDialogHook
{
public:
    explicit PictureOfFirstDialog(const wxString& file) : file(file) { Register(); }
    ~PictureOfFirstDialog() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (taken)
            return wxID_CANCEL;
        taken = true;
        dialog->CallAfter([dialog, this] {
            dialog->Move(0, 0);
            Picture(dialog, file);
            dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxString file;
    bool taken = false;
};

} // namespace

TEST(HelpPictures, MainWindowTransactionFormAndStatementMatching)
{
    wxString folder;
    if (!wxGetEnv("TALLORA_HELP_PICTURES", &folder) || folder.empty())
        GTEST_SKIP() << "Set TALLORA_HELP_PICTURES to a folder to take the help book's pictures";
    folder = wxFileName::DirName(folder).GetPath() + "/";
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(BuildFolder());

    // No tooltip where the pointer happens to be.
    wxToolTip::Enable(false);
    TempDir home;
    ScopedEnv user("USER", "pictures");
    Accounts* frame = MakeFrame(home.Path(), true);
    const wxString account = wxGetTranslation("Checking");
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return !frame->currentAccounts.IsEmpty(); },
                                                             20000)),
                  AnswerMessage(wxOK), startup::FiscalYearAnswer(1), AnswerMessage(wxOK),
                  startup::AccountAnswer(account));

    const wxString year = frame->todayIso.Left(4);
    // The user's own names in the language of the book.
    const bool french = frame->language == "fr";
    const struct
    {
        const char* day;
        const char* instrument;
        const char* sense;
        long cents;
        const char* tier;
        const char* category;
        const char* mark;
    } rows[] = {
        {"-01-03", "Transfer received", "C", 245000, "ACME", french ? "Salaire" : "Salary", "R-01"},
        {"-01-05", "Direct debit", "D", 7890, "EDF", french ? "Énergie" : "Energy", "R-01"},
        {"-01-09", "Check", "D", 4500, "Garage Martin", french ? "Voiture" : "Car", "r"},
        {"-01-11", "Card debit", "D", 1234, french ? "Boulangerie" : "Bakery", french ? "Alimentation" : "Food", "r"},
        {"-01-14", "Card debit", "D", 6210, french ? "Supermarché" : "Supermarket", french ? "Alimentation" : "Food",
         ""},
        {"-01-20", "Withdrawal", "D", 6000, french ? "Espèces" : "Cash", french ? "Espèces" : "Cash", ""},
        {"-01-24", "Direct debit", "D", 3299, french ? "Téléphone" : "Phone", french ? "Téléphone" : "Telephone", ""},
    };
    for (const auto& row : rows)
        frame->db->ExecuteUpdate(CreateSQLMouvement(
            false, "Mouvements", GetNewOrdinal(frame->globalDb), account, year + row.day, year + row.day,
            row.instrument, wxString::FromUTF8(row.tier), row.sense, wxString::Format("%ld", row.cents),
            wxString::FromUTF8(row.category), row.mark, "", "0", wxString(), wxString()));
    frame->RedisplayAccount();
    Picture(frame, folder + "main-window.png", 640);

    {
        PictureOfFirstDialog hook(folder + "transaction-form.png");
        wxCommandEvent click(wxEVT_BUTTON, ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT);
        frame->ProcessWindowEvent(click);
        testsupport::RunPendingEvents();
    }

    // A statement of the same month, matched against the account.
    const wxString statement = home.Path() + "statement.txt";
    wxFFile(statement, "w").Write("RELEVE DE COMPTE\nCHEQUES EMIS\n09.01 09.01 CHEQUE 1234567 45,00\n"
                                  "PAIEMENTS PAR CARTE\n11.01 11.01 FACTURE CARTE DU 10/01 BAKERY 12,34\n"
                                  "14.01 14.01 FACTURE CARTE DU 13/01 SUPERMARKET 62,10\n");
    wxCommandEvent reconcile(wxEVT_MENU, ID_MENUITEM_GESTION_RECONCILE);
    frame->ProcessWindowEvent(reconcile);
    Rapprochement* matching = frame->dialogRapprochement;
    ASSERT_NE(matching, nullptr);
    matching->SetStatementFile(statement);
    matching->filePickerRap->SetPath(statement);
    matching->yearLabel = frame->exerciseLabel;
    matching->choiceAnnee->SetStringSelection(frame->exerciseLabel);
    EXPECT_TRUE(matching->ProcessStatement());
    matching->Move(20, 20);
    Picture(matching, folder + "reconciliation.png");
    matching->Hide();
    DisposeFrame(frame);
    wxToolTip::Enable(true);
}
