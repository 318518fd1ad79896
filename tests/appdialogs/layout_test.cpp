// Nothing cut off in the choosers, the about box and the preferences, in a
// font larger than the toolkit's.

#include "harness.h"

#include "fixtures.h"

#include "app/apropos.h"
#include "app/choixannees.h"
#include "app/choixcompte.h"
#include "app/choixdate.h"
#include "app/choixdisque.h"
#include "app/preferences.h"

#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/settings.h>

using namespace testsupport;
using namespace appdialogs;

namespace
{

// Opens dialogs with filled data and checks, from inside the modal loop, that no control is cut
// off. ExpectWhole does the shared work: it queues the check, runs any further steps the test
// passes in, ends the dialog and blocks in ShowModal meanwhile. Those further steps change the
// content and call the check again, because the first check saw only the opening state.
wxFont UserFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Larger();
}

// Shows the dialog, checks it once its data are in, then closes it.
void ExpectWhole(wxDialog& dialog, const std::function<void()>& more = {})
{
    // Queued before ShowModal, so it waits for the modal loop to run it. The references it
    // captures stay valid because ShowModal returns only after the dialog has ended.
    dialog.CallAfter([&] {
        ExpectNothingCutOff(&dialog);
        // An empty std::function tests as false; calling it would throw.
        if (more)
            more();
        // Ends the loop directly, so the helper needs no knowledge of which buttons a dialog has.
        // The result is not used.
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
}

} // namespace

TEST(Layout, Choosers)
{
    wxArrayString accounts = Lines({"Main", "L'épargne de Noël", "Car loan"});
    {
        // Each chooser has its own block, so one dialog is destroyed before the next is built.
        ChoixCompte dialog(nullptr);
        dialog.dtx.AccountList = &accounts;
        dialog.dtx.TitleSubject = "transfer";
        dialog.dtx.Font = UserFont();
        ExpectWhole(dialog, [&] {
            // The check in ExpectWhole came before this selection, so it is repeated with the
            // accented entry selected.
            dialog.listBoxComptes->SetSelection(1);
            ExpectNothingCutOff(&dialog);
        });
    }
    {
        ChoixDate dialog(nullptr);
        dialog.dtx.Prompt = "Last date included in the statement";
        dialog.dtx.SelectedDate = "2025-03-14";
        ExpectWhole(dialog);
    }
    {
        // Declared before the dialog and so destroyed after it, as the dtx only points to the
        // list. The longest label is not the first one.
        wxArrayString years = Lines({"2023", "2024", "2024-2025", "2025"});
        ChoixAnnees dialog(nullptr);
        dialog.dtx.YearList = &years;
        dialog.dtx.Font = UserFont();
        ExpectWhole(dialog);
    }
    {
        ChoixDisque dialog(nullptr);
        dialog.dtx.DiskLetters = "CDEFGH";
        dialog.dtx.Font = UserFont();
        ExpectWhole(dialog);
    }
}

TEST(Layout, AboutBox)
{
    Apropos dialog(nullptr);
    dialog.dtx.ApplicationName = "Tallora";
    dialog.dtx.Version = "2.2122";
    dialog.dtx.BuildDate = "05/03/2025 16:45";
    dialog.dtx.DataFolder = "/home/ann/Desktop/Tallora/";
    dialog.dtx.Font = UserFont();
    ExpectWhole(dialog);
}

// With and without the association's fee, and once another folder is picked.
TEST(Layout, Preferences)
{
    // Locals are destroyed in reverse order, so the folder outlives the database file opened in
    // it.
    TempDir temp;
    wxSQLite3Database global;
    OpenNewGlobalBase(global, temp.File("Tallora.db"));
    wxArrayString categories = Lines({"Food", wxString::FromUTF8("Dons:Cotisation d'adhérent")});
    // A calendar year hides the fee category and an own fiscal year shows it, so the dialog has
    // two layouts to check.
    for (bool calendar : {true, false})
    {
        SCOPED_TRACE(calendar ? "calendar year" : "own fiscal year");
        Preferences dialog(nullptr);
        dialog.dtx.GlobalDatabase = &global;
        dialog.dtx.DaysInAdvance = "15";
        dialog.dtx.Font = UserFont();
        dialog.dtx.PrincipalCurrency = "EUR";
        dialog.dtx.SeparatorComma = true;
        dialog.dtx.CategoryList = &categories;
        dialog.dtx.CategorieCotisation = wxString::FromUTF8("Dons:Cotisation d'adhérent");
        dialog.dtx.CalendarExercise = calendar;
        dialog.dtx.IniFile = temp.File("config/tallora.ini");
        dialog.dtx.DataFolder = "/home/ann/Desktop/Tallora/";
        dialog.dtx.FolderPrompt = "Select the folder 'Tallora' where the databases will be stored";
        dialog.dtx.FolderHint = "If necessary create it";
        ExpectWhole(dialog, [&] {
            // The folder label takes over the picked path, so this longer text has to fit where
            // the shorter one stood.
            const wxString picked = temp.Path() + "a folder with a rather long name/Tallora/";
            wxFileDirPickerEvent event(wxEVT_DIRPICKER_CHANGED, dialog.dirPickerDefaultDir,
                                       ID_DIRPICKERCTRL_DEFAULT_DIR, picked);
            dialog.dirPickerDefaultDir->GetEventHandler()->ProcessEvent(event);
            // The printer's font size from one digit to two.
            for (int i = 0; i < 2; ++i)
                ClickButton(&dialog, ID_BITMAPBUTTON_PLUS);
            ExpectNothingCutOff(&dialog);
        });
    }
}
