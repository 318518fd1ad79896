// The main frame's side of the update check: starting a check, polling it
// from the new-version timer, asking the user, and installing a downloaded
// version (the data brought to its shape, then the frame closed).

#include "app/accounts.h"

#include "app/information.h"
#include "foundation/dberror.h"
#include "securities/share_positions.h"
#include "update/globalmigration.h"
#include "update/modaltracker.h"
#include "update/newversion.h"
#include "update/versioncheck.h"
#include "update/versionfile.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

void Accounts::StartVersionCheck(int periodMs)
{
    timerNewVersion.Stop();
    // One check at a time: the previous one goes with its request, and the
    // window of a download it led to.
    delete versionCheck;
    versionCheck = nullptr;
    if (newVersion != nullptr && !newVersion->IsModal())
    {
        newVersion->StopRequest();
        newVersion->Destroy();
        newVersion = nullptr;
    }
    newVersionTitle = "Tallora";
    timerNewVersion.SetOwner(this, ID_TIMER_NEW_VERSION);
    const wxString localeName = locale != nullptr && !locale->GetCanonicalName().empty()
                                    ? locale->GetCanonicalName()
                                    : localeShortName;
    // No window: the update window is made only for a download.
    versionCheck = new VersionCheck(newVersionTitle, archiveSuffix, version, localeName);
    versionCheck->CheckNewVersion();
    timerNewVersion.Start(periodMs);
}

void Accounts::OnMENUITEMCheckUpdateClick(wxCommandEvent& event)
{
    event.Skip();
}

void Accounts::OnTimerNewVersion(wxTimerEvent&)
{
    if (versionCheck == nullptr)
    {
        timerNewVersion.Stop();
        return;
    }
    switch (versionCheck->resultCode)
    {
    case VersionCheck::Failed:
    case VersionCheck::UpToDate:
        timerNewVersion.Stop();
        return;
    case VersionCheck::NewerListed:
        versionCheck->resultCode = VersionCheck::Pending;
        timerNewVersion.Stop();
        versionCheck->VerifyFileExists();
        timerNewVersion.Start(50);
        return;
    case VersionCheck::ArchiveFound:
        break;
    default:
        return;
    }

    // The question never comes up inside the start-up or another dialog:
    // it waits, the code kept, until they are over.
    if (startUpRunning || ModalDialogShown() || IsClosing())
        return;
    versionCheck->resultCode = VersionCheck::Pending;
    timerNewVersion.Stop();

    wxString question =
        _("You are using version c*urrent of a*pp. Version n*ew is available\n\nWhatIsNew");
    question.Replace("a*pp", newVersionTitle);
    question.Replace("c*urrent", versionCheck->currentVersion);
    question.Replace("n*ew", DottedVersion(versionCheck->latestDigits));
    question.Replace("WhatIsNew", versionCheck->whatsNew);
    int answer = wxID_NO;
    {
        wxMessageDialog box(this, question, _("New version"), wxYES_NO | wxCENTRE);
        box.SetYesNoLabels(_("Download"), _("Not now"));
        answer = box.ShowModal();
    }
    if (answer != wxID_YES)
        return;
    if (newVersion == nullptr)
        newVersion = new NewVersion(this, wxID_ANY, _("New version"), wxPoint(displaySize.x / 2, displaySize.y / 2),
                                    wxDefaultSize, wxCAPTION | wxTAB_TRAVERSAL | wxSTAY_ON_TOP, newVersionTitle,
                                    desktopFolder, GetFont(), archiveSuffix, version);
    newVersion->TakeCheck(*versionCheck);
    if (newVersion->ShowModal() != 5100)
        return;
    InstallNewVersion();
}

bool Accounts::MigrateGlobalDB()
{
    GlobalMigrationSettings settings;
    settings.baseFiles = baseFiles;
    settings.globalName = appName;
    settings.applicationFontSize = applicationFontSize;
    const GlobalMigrationOutcome outcome = MigrateGlobalBase(*globalDb, settings);
    if (outcome.migrated)
        return true;
    wxMessageBox(_("The global database could not be brought up to date; it is left as it was.\n\n"
                   "The version is not recorded, so the next start tries again."),
                 _("Message"), wxOK | wxCENTRE, this);
    return false;
}

void Accounts::InstallNewVersion()
{
    // The quantities held are recounted first, whatever happens next.
    GuardDatabase(this, {globalDb}, [&] { UpdateSharesPositions(); });

    if (windowInformation == nullptr)
        windowInformation = new Information(this, ID_INFORMATION, _("Information"),
                                            wxDefaultPosition, wxSize(400, 300));
    windowInformation->SetTitle(_("Patience, installing the new version"));
    windowInformation->Show();
    bool installed = false;
    {
        wxBusyCursor busy;
        installed = MigrateGlobalDB();
        // Every year file, whatever version the global base records: the
        // opening records the version it migrated to.
        if (installed && nbBaseFiles > 0)
        {
            // A connection of its own: the frame's stays on the year shown,
            // whatever the user answers when the frame closes.
            wxSQLite3Database year;
            for (const wxString& path : baseFiles)
            {
                const wxFileName file(path);
                if (file.GetExt() != "db" || file.GetName() == appName)
                    continue;
                if (!InitDB(path, &year))
                {
                    installed = false;
                    break;
                }
            }
            CloseQuietly(&year);
        }
        if (installed)
        {
            installed = GuardDatabase(this, {globalDb}, [&] { UpdateVersion(version); });
            if (installed)
                storedVersion = version;
        }
    }
    windowInformation->Hide();
    Close();
}
