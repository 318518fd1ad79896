// The Management menu's "Preferences" item: the dialog, then the move of the
// data folder and the new settings carried into the frame.

#include "app/accounts.h"
#include "app/preferences.h"
#include "app/preferences_store.h"
#include "app/settings.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace
{

// Copies the databases to the folder chosen in the dialog. Every outcome but
// a plain "no move" is told to the user.
void MoveToChosenFolder(Accounts& frame, const PreferencesDTX& dtx)
{
    // MoveDataFolder does the copying and returns a status; the rest turns that status into a
    // message. Only the two Moved statuses change the frame's folder fields, so after any other
    // outcome the frame goes on with the folder it had.
    const wxString oldFolder = frame.dataFolder;
    // Handed to MoveDataFolder as its question to the user. It lists bare file names, one per
    // line, and gives true only for a Yes.
    auto confirmReplace = [&](const wxArrayString& files) {
        wxString names;
        for (const wxString& file : files)
            names += "\n" + wxFileName(file).GetFullName();
        wxString question = _("The folder 'f*older' already holds these files:");
        // Filled in before the file names are appended, since Replace works on the whole string
        // and would also change a file name that held the placeholder.
        question.Replace("f*older", WithTrailingSlash(dtx.DataFolder));
        question += names + "\n\n" + _("Replace them with the files of the folder in use?");
        return wxMessageBox(question, _("Message"), wxYES_NO | wxICON_QUESTION, &frame) == wxYES;
    };
    const DataFolderMove move =
        MoveDataFolder(oldFolder, dtx.DataFolder, dtx.RemoveOriginalFiles, frame.iniFile,
                       confirmReplace);

    wxString message;
    switch (move.status)
    {
    case MoveStatus::NoMove:
        return;
    case MoveStatus::Declined:
        message = _("No file was copied. Tallora goes on using the folder 'd*ataPath'.");
        message.Replace("d*ataPath", oldFolder);
        break;
    case MoveStatus::CopyFailed:
        message = _("File F*ile not copied. Copy interrupted.");
        message.Replace("F*ile", move.failedFile);
        break;
    case MoveStatus::SettingsFailed:
        message = _("The database files have been copied, but the settings file 'f*ile' could "
                    "not be written. Tallora goes on using the folder 'd*ataPath'.");
        message.Replace("f*ile", frame.iniFile);
        message.Replace("d*ataPath", oldFolder);
        break;
    // Both statuses switch the frame to the new folder; MovedNotSynced only adds a paragraph to
    // the message.
    case MoveStatus::MovedNotSynced:
    case MoveStatus::Moved:
        message = _("All database files have been copied to the new folder. Tallora will now use "
                    "the new folder.");
        if (move.status == MoveStatus::MovedNotSynced)
        {
            wxString unsure = _("The settings file 'f*ile' names the new folder, but the system did not confirm "
                                "that it is on the disk: the next start uses the new folder, unless the "
                                "computer stops first; then it uses 'd*ataPath' again, and removes nothing.");
            unsure.Replace("f*ile", frame.iniFile);
            unsure.Replace("d*ataPath", oldFolder);
            message += "\n\n" + unsure;
        }
        // An empty purgeFolder means nothing is to be removed, so the user is not told of a
        // removal.
        if (!move.purgeFolder.empty())
        {
            wxString removal =
                _("Files in 'd*ataPath' will be removed next time Tallora is launched.");
            removal.Replace("d*ataPath", oldFolder);
            message += "\n\n" + removal;
        }
        // The start-up run below opens the new folder (it reads the settings
        // file) and must not empty the old one while it is still open.
        frame.defaultDataFolder = move.newFolder;
        frame.otherBaseFolder.clear();
        frame.purgeFolder = move.purgeFolder;
        frame.purgeAllowed = false;
        break;
    }
    wxMessageBox(message, _("Message"), wxOK | wxCENTRE, &frame);
}

// Copies the plain settings into the frame. The cutoff date and the card payment system are left
// out on purpose: ApplyHorizon and ApplyCardPaymentSystem compare the frame's old value with the
// new one to see whether the database needs work.
void TakeSettings(Accounts& frame, const PreferencesDTX& dtx)
{
    frame.separatorComma = dtx.SeparatorComma;
    frame.dateYYYYMMDD = dtx.DateYYYYMMDD;
    frame.daysInAdvanceText = dtx.DaysInAdvance;
    frame.displayAntiVirusMessage = dtx.DisplayAntiVirusMessage;
    frame.displayPageSetupDialog = dtx.DisplayPageSetupDialog;
    frame.printFontSize = dtx.PrintFontSize;
    frame.displayTotalsToDate = dtx.DisplayTotalsToDate;
    frame.principalCurrency = dtx.PrincipalCurrency;
    frame.categorieCotisation = dtx.CategorieCotisation;
    frame.searchFont = dtx.Font;
    // With the totals switched off, the ordinal becomes the number of rows now in the list.
    // Without a list it keeps its value.
    if (!frame.displayTotalsToDate && frame.listCtrlMouvements != nullptr)
        frame.totalsToDateOrdinal = frame.listCtrlMouvements->GetItemCount();
}

// Moves transactions between the booked and the pending table when the
// latest date shown changed.
void ApplyHorizon(Accounts& frame)
{
    // Kept before it is overwritten, because SyncMouvementsEnAttente needs both the old and the
    // new cutoff.
    const wxString oldCutoff = frame.cutoffDate;
    long days = 0;
    // "-1" is a setting of its own, not a count of days, so it is tested before the number check
    // and leaves daysInAdvance alone. Text that is neither "-1" nor a number changes nothing, and
    // the sync below is then skipped.
    if (frame.daysInAdvanceText == "-1")
        frame.cutoffDate = DateFuture(frame.todayIso, 0, -1);
    else if (CheckDaysText(frame.daysInAdvanceText, &days) == DaysText::Number)
    {
        frame.daysInAdvance = days;
        frame.cutoffDate = HorizonCutoff(frame.todayIso, days);
    }
    if (frame.cutoffDate != oldCutoff)
        GuardDatabase(&frame, {frame.db, frame.globalDb},
                      [&] { frame.SyncMouvementsEnAttente(oldCutoff, frame.cutoffDate); });
}

// Must be called while the frame still holds the old name: an equal name returns at once, without
// touching the database.
void ApplyCardPaymentSystem(Accounts& frame, const wxString& name)
{
    if (name == frame.cardPaymentSystem)
        return;
    frame.cardPaymentSystem = name;
    GuardDatabase(&frame, {frame.db}, [&] { AddCardPaymentInstrument(*frame.db, name); });
}

// Shows the displayed account again with the view of its own type.
void ReloadShownAccount(Accounts& frame)
{
    // The caller gets here even when the dialog was cancelled, and possibly with no database open;
    // then there is nothing to show again.
    if (frame.db == nullptr || !frame.db->IsOpen())
        return;
    wxString header;
    if (frame.staticHeader3 != nullptr)
    {
        // The label may carry a translated suffix that is not part of the account name. "Savings
        // (Inactive)" has it at position 7, so Left(7) gives back "Savings".
        header = frame.staticHeader3->GetLabel();
        const int inactive = header.Find(_(" (Inactive)"));
        if (inactive != wxNOT_FOUND)
            header = header.Left(inactive);
    }
    GuardDatabase(&frame, {frame.db}, [&] {
        const ShownAccount shown = ShownAccountOf(*frame.db, frame.compte, header);
        const wxString& account = shown.account;
        const wxString& type = shown.type;
        // In each case the two shown flags end up opposite: stocksAccountShown is true for a
        // securities account alone.
        switch (AccountLoaderOf(type))
        {
        case AccountLoader::Consolidated:
            frame.LoadCompteConsolidation(account);
            frame.stocksAccountShown = false;
            frame.currentAccountShown = true;
            break;
        case AccountLoader::Securities:
            // Set before the loader runs, as in the loan case; for a current account the type is
            // instead what LoadCompteCourant returns.
            frame.compteType = type;
            frame.stocksAccountShown = true;
            frame.currentAccountShown = false;
            frame.LoadCompteTitres(account);
            break;
        case AccountLoader::Loan:
            frame.compteType = type;
            frame.stocksAccountShown = false;
            frame.currentAccountShown = true;
            frame.LoadComptePret(account, frame.baseFile);
            break;
        case AccountLoader::Current:
            frame.stocksAccountShown = false;
            frame.currentAccountShown = true;
            frame.compteType = frame.LoadCompteCourant(account, frame.baseFile);
            break;
        }
        // Comes after the switch because it depends on the compteType settled there.
        frame.LoadInstruments(frame.compteType);
    });
}

} // namespace

// Fills a transfer object from the frame, lets the dialog edit its own copy, and applies the
// result only on OK. The steps after OK run in a fixed order, as the later ones read what the
// earlier ones stored.
void Accounts::OnMENUITEMGestionPreferencesClick(wxCommandEvent&)
{
    PreferencesDTX dtx;
    dtx.GlobalDatabase = globalDb;
    dtx.DateYYYYMMDD = dateYYYYMMDD;
    dtx.SeparatorComma = separatorComma;
    dtx.DaysInAdvance = daysInAdvanceText;
    dtx.DisplayAntiVirusMessage = displayAntiVirusMessage;
    dtx.DisplayPageSetupDialog = displayPageSetupDialog;
    dtx.Font = listFont;
    dtx.CardPaymentSystem = cardPaymentSystem;
    FeeCategory(); // as a rename may have left it
    dtx.CategorieCotisation = categorieCotisation;
    // A pointer to the frame's own list, not a copy, so the dialog sees that very object while it
    // is open.
    dtx.CategoryList = &categoryNames;
    dtx.CalendarExercise = calendarExercise;
    dtx.PrincipalCurrency = principalCurrency;
    dtx.IniFile = iniFile;
    // The folder whose databases are open: the only one a move may start from.
    dtx.DataFolder = dataFolder;
    dtx.FolderPrompt = selectFolderMessage;
    dtx.FolderHint = createFolderMessage;

    Preferences dialog(this, ID_PREFERENCES, _("Preferences"), wxDefaultPosition, wxSize(400, 300),
                       wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                           | wxTAB_TRAVERSAL);
    dialog.dtx = dtx;
    if (dialog.ShowModal() == wxID_OK)
    {
        // Taken back only on OK; after a cancel the edited copy goes away with the dialog.
        dtx = dialog.dtx;
        // A move that does not happen leaves the other settings, already
        // stored by the dialog, to be applied on the folder in use.
        MoveToChosenFolder(*this, dtx);
        // Has to precede ApplyHorizon, which reads the new daysInAdvanceText from the frame and
        // not from dtx.
        TakeSettings(*this, dtx);
        ApplyHorizon(*this);
        ApplyCardPaymentSystem(*this, dtx.CardPaymentSystem);
        TimerStart();
    }
    // Outside the OK branch, so the account is loaded again after a cancel too. After an OK it
    // comes last, when the new settings and cutoff are already in the frame.
    ReloadShownAccount(*this);
}
