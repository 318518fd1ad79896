// Choosing the account to show: the "Accounts" button, the associated
// account line of a securities account, and the reconciliation refresh
// timer that follows the shown account.

#include "app/accounts.h"

#include "app/choixcompte.h"
#include "app/preferences_store.h"
#include "app/settings.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "reconciliation/shownmarks.h"
#include "reconciliation/statementperiod.h"
#include "view/viewsteps.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

// The stored type picks the loader, and each branch sets the two shown flags to opposites. For an
// ordinary account the loader returns the type to use, replacing the stored one, which is why
// LoadInstruments comes last. announceEmpty is on only while the loader runs.
void ShowAccount(Accounts& frame, const wxString& account)
{
    frame.compte = account;
    frame.compteType = StoredAccountType(*frame.db, account);
    frame.searchRow = 0;
    frame.announceEmpty = true;
    if (frame.compteType == "Consolidation")
    {
        frame.LoadCompteConsolidation(account);
        frame.stocksAccountShown = false;
        frame.currentAccountShown = true;
    }
    else if (frame.compteType == "Stocks")
    {
        frame.stocksAccountShown = true;
        frame.currentAccountShown = false;
        frame.LoadCompteTitres(account);
    }
    else if (frame.compteType == "Loan" || frame.compteType == "Savings" || frame.compteType == "Life Insurance")
    {
        frame.stocksAccountShown = false;
        frame.currentAccountShown = true;
        frame.LoadComptePret(account, frame.baseFile);
    }
    else
    {
        frame.stocksAccountShown = false;
        frame.currentAccountShown = true;
        frame.compteType = frame.LoadCompteCourant(account, frame.baseFile);
    }
    frame.announceEmpty = false;
    frame.LoadInstruments(frame.compteType);
}

void Accounts::OnBUTTONComptesClick(wxCommandEvent&)
{
    // Ticks not yet validated are settled before the account changes: Yes marks them and goes on
    // only if GuardDatabase reports success, No goes on without marking, Cancel stays.
    if (nbRapprochesNonValides > 0)
    {
        answer = wxMessageBox(
            _("This account has reconciled transactions which have not been validated.\n\nShould they be validated "
              "now?"),
            _("Message"), wxYES_NO | wxCANCEL | wxCENTRE, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES)
        {
            const bool done = GuardDatabase(this, {db}, [&] {
                MarkShownTicks(*this, ValidationMarkOfPreviousMonth(todayIso));
                ReloadShownAccount(*this);
            });
            if (!done)
                return;
        }
    }
    if (!enteredOrdinals.IsEmpty())
        GuardDatabase(this, {db}, [&] { RefreshDisplay(compte, cutoffDate, checkBoxPresentationReleve->GetValue(), false); });
    CloseOpenReports();

    wxString shown = staticHeader3->GetLabel();
    // The header may carry a translated suffix that is no part of the account's name: in Savings
    // (Inactive), Find returns 7 and Left keeps Savings.
    const int inactive = shown.Find(_(" (Inactive)"));
    if (inactive != wxNOT_FOUND)
        shown = shown.Left(static_cast<size_t>(inactive));
    ChoixCompteDTX dtx;
    dtx.SelectedAccount = shown;
    dtx.ExcludedAccount = shown;
    dtx.Database = db;
    dtx.TitleSubject = currentYearText;
    dtx.Font = applicationFont;
    dtx.AccountList = &allAccounts;
    int result = wxID_CANCEL;
    {
        // The block destroys the dialog before the chosen account is loaded; its data is copied
        // back only on OK, so a cancelled choice changes nothing.
        ChoixCompte dialog(this, 10134, _("Select account"), wxDefaultPosition, wxSize(400, 300),
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
        dialog.dtx = dtx;
        result = dialog.ShowModal();
        if (result == wxID_OK)
            dtx = dialog.dtx;
    }
    if (result == wxID_OK)
        GuardDatabase(this, {db}, [&] { ShowAccount(*this, dtx.SelectedAccount); });
    // Also after Cancel: while the timer is wanted, this records the file's state anew, so marks
    // written above are not taken for a change from elsewhere.
    UpdateRefreshTimer();
}

void Accounts::OnCCAssocieLeftUp(wxMouseEvent&)
{
    if (compteAssocie.empty() || !stocksAccountShown)
        return;
    // A copy, because ShowAccount takes a reference and reads it several times; a loader that
    // rewrote compteAssocie would otherwise change the name halfway through.
    const wxString account = compteAssocie;
    GuardDatabase(this, {db}, [&] { ShowAccount(*this, account); });
    UpdateRefreshTimer();
}

void Accounts::UpdateRefreshTimer()
{
    // The folder is a keyed line of the settings file ("RefreshFolder=<path>").
    if (!iniFile.empty())
    {
        wxString configured;
        ReadSettingsValue(iniFile, "RefreshFolder", &configured);
        refreshFolder = configured;
    }
    // The timer runs only when all four conditions hold. The folder is looked for at this call
    // only, so one that appears later is noticed at the next call.
    const bool wanted = compteType == "Checking Pro" && viewKind == ViewKind::current && !refreshFolder.empty() &&
                        wxFileName::DirExists(refreshFolder);
    if (!wanted)
    {
        timerRap.Stop();
        return;
    }
    // What the year file is now: the program's own writes so far reload nothing.
    refreshFileCounter = FileChangeCounter(baseFile);
    refreshDataVersion = DataVersion(db);
    timerRap.SetOwner(this, ID_TIMER_RAP);
    // Starting a running timer restarts it, so repeated calls do not add a second one; it ticks
    // every two seconds until stopped.
    timerRap.Start(2000);
}
