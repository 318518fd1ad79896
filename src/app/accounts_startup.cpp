// The start-up sequence: run once by the start-up timer, again after each
// OK of the preferences. It fixes the paths, prepares the help, checks the
// translation catalogue, greets a first run and opens the databases.

#include "app/accounts.h"
#include "app/helpbook.h"

#include "app/settings.h"
#include "database/startupsteps.h"
#include "foundation/dberror.h"
#include "reconciliation/shownmarks.h"

#include <wx/display.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace
{

// Where a new version of the program can be fetched; named in the questions
// about a damaged catalogue.
const char* const updateSiteHost = "www.tallora.org";

wxString UpdateSiteSentence()
{
    return wxString("\nL'application tentera de recharger une nouvelle version depuis le site ") +
           updateSiteHost + "\n\nRecharger ?";
}

} // namespace

void Accounts::OnTIMERStart(wxTimerEvent&)
{
    TimerStart();
}

void Accounts::TimerStart()
{
    // The update question waits while this runs.
    struct Running
    {
        bool& flag;
        explicit Running(bool& flag) : flag(flag) { flag = true; }
        ~Running() { flag = false; }
    } running(startUpRunning);

    const wxString executable = wxStandardPaths::Get().GetExecutablePath();

    appName = _("Tallora");
    appNameLength = static_cast<int>(appName.length());
    selectFolderMessage = _("Select the folder 'f*older' where the databases will be stored");
    selectFolderMessage.Replace("f*older", appName);
    createFolderMessage = _("If necessary create a folder 'f*older' and select it.");
    createFolderMessage.Replace("f*older", appName);

    sortColumn = "DateOperation";
    sortDirection = "ASC";

    iniFile = SettingsFilePath(appName);

    programFolder = wxFileName(executable).GetPath(wxPATH_GET_VOLUME) + "/";
    catalogFolder = programFolder + language + "/";
    languageFolder = catalogFolder;
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogFolder);

    desktopFolder = WithTrailingSlash(homeRoot) + CurrentUserName() + "/" + _("Desktop") + "/";
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix("/usr/share/Nerimo");

    defaultDataFolder = desktopFolder + appName + "/";
    dataFolder = defaultDataFolder;

    // The folder chosen in the preferences, when it is still there.
    wxString chosenFolder, folderToPurge;
    if (ReadSettingsFile(iniFile, &chosenFolder, &folderToPurge) && !chosenFolder.empty())
    {
        chosenFolder = WithTrailingSlash(chosenFolder);
        if (wxFileName::DirExists(chosenFolder))
            dataFolder = chosenFolder;
        else
        {
            wxString message = _("The data folder 'f*older' named in the settings cannot be found.\n\n"
                                 "The default folder is used.");
            message.Replace("f*older", chosenFolder);
            wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
        }
    }
    // Another base opened during this run stays open until the program ends.
    if (!otherBaseFolder.empty() && wxFileName::DirExists(otherBaseFolder))
        dataFolder = otherBaseFolder;
    if (!folderToPurge.empty())
        purgeFolder = WithTrailingSlash(folderToPurge);
    // The purge never touches the folder being opened.
    if (SameFolder(purgeFolder, dataFolder))
        purgeFolder.clear();

    // Only the run that makes the folder greets the user; firstRun stays set
    // for the rest of the program's run.
    bool greet = false;
    if (!wxFileName::DirExists(dataFolder))
    {
        MakePrivateFolder(dataFolder);
        firstRun = true;
        greet = true;
    }

    archiveSuffix = ".tar.gz";

    // The book is read when Help is first opened: reading it (and the
    // system's file types it looks up) would slow every start.
    delete helpController;
    helpController = nullptr;
    {
        const wxString canonical = locale != nullptr && !locale->GetCanonicalName().empty()
                                       ? locale->GetCanonicalName()
                                       : localeShortName;
        helpBookFile = FindHelpBook(programFolder, language, canonical);
    }

    // A catalogue that did not load: damaged or missing files (the texts are
    // French on purpose, the catalogue being what is broken).
    bool secondQuestion = false;
    if (!catalogLoaded)
    {
        wxString message = "Le fichier de traduction 'F*ile.mo' est ";
        message.Replace("F*ile", localeShortName);
        const wxString catalogFile = catalogFolder + localeShortName + ".mo";
        bool sound = false;
        if (wxFileName::FileExists(catalogFile))
        {
            wxFile file(catalogFile, wxFile::read);
            if (file.IsOpened() && file.Length() == catalogSize)
                sound = true;
            else
                message += "inutilisable.";
        }
        else
            message += "inaccessible.";
        if (!sound)
        {
            message += "\n\n" + UpdateSiteSentence();
            if (wxMessageBox(message, _("Message"), wxYES_NO, this) != wxYES)
            {
                CloseApplication();
                return;
            }
            secondQuestion = true;
        }
    }

    if (greet)
    {
        const wxString welcome =
            _("Tallora in a nutshell.\n\n") +
            _("This application comes with a standard set of payment instruments, which can be "
              "modified (Management menu).\n\n") +
            _("Third parties and categories can be defined as needed when entering transactions.\n\n") +
            _("Amounts can be entered with a point or a comma.\n\n") +
            _("A checking or a savings account must be defined before a stocks account can be "
              "defined.\n\n") +
            _("Full help is available under 'Help' menu.");
        wxMessageBox(welcome, _("Message"), wxOK | wxCENTRE, this);
    }

    if (secondQuestion)
    {
        const wxString message =
            "Le fichier de traduction 'fr/fr_FR.mo' est inaccessible." + UpdateSiteSentence();
        if (wxMessageBox(message, _("Message"), wxYES_NO, this) != wxYES)
        {
            CloseApplication();
            return;
        }
    }

    const wxString folder = dataFolder;
    const auto openDatabases = [&]() {
        return startDataBaseHook ? startDataBaseHook(folder) : StartDataBase(folder);
    };
    const bool opened = GuardDatabase(this, {db, globalDb}, [&]() {
        if (openDatabases())
            openDatabases();
    });
    // The opening closes the frame itself when the databases cannot be made.
    if (!opened || IsClosing())
        return;

    // Fitted to its contents the window would shrink to the list's minimum:
    // it takes the screen at the least, as when it was made.
    Fit();
    const wxRect screen = wxDisplay(this).GetClientArea();
    wxSize size = GetSize();
    size.IncTo(screen.GetSize());
    SetSize(wxRect(screen.GetPosition(), size));
    Layout();
    SetFocus();
    StartVersionCheck(50);
    // A matching window made before this start keeps up with it.
    if (dialogRapprochement != nullptr)
        PrepareMatchingWindow(*this);
}
