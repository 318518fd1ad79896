// Opening a data folder: the global base, the fiscal-year months, this
// year's base, the list of the main window and the first display. Run by the
// start-up and again after the preferences or a change of data folder.

#include "app/accounts.h"

#include "app/information.h"
#include "accounts/account_recording.h"
#include "accounts/compte.h"
#include "app/settings.h"
#include "database/currentyear.h"
#include "database/fiscalyear.h"
#include "database/nextyear.h"
#include "database/carried.h"
#include "database/renames.h"
#include "database/startupsteps.h"
#include "database/transaction.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "database/yearschema.h"
#include "foundation/dberror.h"
#include "thirdparties/shortlist.h"
#include "qif/qifimport.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace
{

void Inform(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, parent);
}

// A paragraph of the purge's message: the reason, then the files.
void AddKept(wxString& text, const wxString& reason, const wxArrayString& files)
{
    if (files.empty())
        return;
    text += (text.empty() ? "" : "\n\n") + reason + "\n";
    for (const wxString& name : files)
        text += "\n" + name;
}

// What the purge left in the former folder, and why.
void TellPurge(wxWindow* parent, const wxString& former, const PurgeReport& report)
{
    wxString text;
    if (report.copiesMissing)
        text = _("No file of the former data folder 'd*ataPath' was removed: the folder in use does not hold "
                 "a copy of each of them.");
    AddKept(text,
            _("These files of the former data folder 'd*ataPath' were kept: they changed after they were "
              "copied to the folder in use, or were never copied there."),
            report.kept);
    AddKept(text,
            _("These files of the former data folder 'd*ataPath' were kept: their copy in the folder in use is "
              "shorter than they are (the copy was cut short)."),
            report.copyShort);
    AddKept(text,
            _("These files of the former data folder 'd*ataPath' were kept: their copy in the folder in use "
              "does not open as a sound database."),
            report.copyUnsound);
    if (text.empty())
        return;
    text.Replace("d*ataPath", former);
    Inform(parent, text);
}

} // namespace

bool Accounts::StartDataBase(wxString folder)
{
    folder = WithTrailingSlash(folder);

    // The purge of a folder the user moved away from in the preferences. Only
    // when the folder opened is the one the settings file names (a missing
    // disk makes the start open another folder, and the former folder then
    // holds the only copies), never the one being opened, and only the files
    // the move copied, unchanged since.
    if (purgeAllowed && !purgeFolder.empty())
    {
        wxString chosen, named;
        if (ReadSettingsFile(iniFile, &chosen, &named) && !named.empty() &&
            SameFolder(named, purgeFolder) && !chosen.empty() && SameFolder(chosen, folder))
        {
            wxString copies;
            ReadSettingsValue(iniFile, purgeCopiesKey, &copies);
            const PurgeReport report = PurgeDatabaseFiles(purgeFolder, folder, copies);
            WriteSettingsFile(iniFile, chosen, wxString(), purgeCopiesKey, wxString());
            TellPurge(this, purgeFolder, report);
        }
        purgeFolder.clear();
    }

    releveShown = false;
    cutoffDate.clear();

    if (folder != dataFolder)
    {
        allAccounts.Clear();
        currentAccounts.Clear();
        stockAccounts.Clear();
        if (listCtrlMouvements)
        {
            listCtrlMouvements->Destroy();
            listCtrlMouvements = nullptr;
        }
        firstPaint = false;
        dataFolder = folder;
    }

    wxString title = _("Folder: ") + dataFolder.Left(dataFolder.length() - 1) + "  " +
                     _("Tallora") + " Version * ?";
    title.Replace("*", version);
    title.Replace("?", buildDate);
    SetTitle(title);

    try
    {
        // A creation of next year's file that a stop cut short is finished,
        // or undone, before the folder's files are listed.
        StartFindings findings;
        const wxArrayString lookedAt = FinishYearCreations(dataFolder, &findings);
        if (!findings.unfinished.IsEmpty())
            Inform(this, wxString::Format(_("The creation of these year files could not be finished; the "
                                            "transactions they take over stay out of sight until it is:\n\n%s\n\n"
                                            "It will be tried again at the next start."),
                                          wxJoin(findings.unfinished, '\n', '\0')));
        globalBaseFile = GlobalFilePath(dataFolder, appName);
        baseFileForQuery = dataFolder + appName;
        const bool globalExisted = wxFileName::FileExists(globalBaseFile);
        firstPaint = InitGlobalDB(globalBaseFile);
        if (!firstPaint)
        {
            Inform(this, _("Error in creation of databases"));
            Close();
            return false;
        }
        // An opening-balance change over the years that a stop cut short.
        FinishPendingOpeningBalances(globalDb);
        // The files the folder held before anything was created here.
        const int filesFound = nbBaseFiles;
        // Every year in the current shape before anything works over all of
        // them: a version installed by hand upgrades no other year.
        {
            YearUpgradeSettings settings;
            settings.principalCurrency = principalCurrency;
            wxArrayString newer;
            const wxArrayString older = UpgradeEveryYearFile(baseFiles, settings, lookedAt, &newer);
            if (!newer.IsEmpty())
                Inform(this, wxString::Format(_("These year files were made by a newer version of the program "
                                                "and are left as they are:\n\n%s"),
                                              wxJoin(newer, '\n', '\0')));
            if (!older.IsEmpty())
                Inform(this, wxString::Format(_("These year files could not be brought to this version's shape:"
                                                "\n\n%s\n\nWhat works over every year will name them when it "
                                                "fails."),
                                              wxJoin(older, '\n', '\0')));
        }
        // A rename stopped before every year had it (a crash, a power loss)
        // is finished before any year is read.
        if (!FinishUnfinishedRenames(baseFiles))
            Inform(this, _("A rename could not be applied to every year yet; it will be tried again at the next "
                           "start."));
        // Opening balances carried from a year whose rows changed just
        // before a stop follow it now.
        carried::FinishCarriedBalances(findings.follows);
        // A new global base holds its seeded preferences: the run works with
        // them, not with the frame's unset members.
        if (!globalExisted)
            GetBasicDataFromGlobalDB();

        // The fiscal-year months, asked once per global base.
        wxSQLite3ResultSet months = globalDb->ExecuteQuery(
            "SELECT MonthStartOfExercise, MonthEndOfExercise FROM ExerciseDates");
        const bool known = months.NextRow();
        if (known)
        {
            exerciseStartMonth = months.GetInt(0);
            exerciseEndMonth = months.GetInt(1);
        }
        months.Finalize();
        if (!known)
        {
            FiscalYearDTX dtx;
            dtx.Font = applicationFont;
            dtx.MonthList = &monthLabels;
            int answer = wxID_CANCEL;
            {
                FiscalYear dialog(this, ID_FISCALYEAR, _("Fiscal year"), wxDefaultPosition,
                                  wxSize(400, 300));
                dialog.dtx = dtx;
                answer = dialog.ShowModal();
                if (answer == wxID_OK)
                    dtx = dialog.dtx;
            }
            if (answer != wxID_OK)
            {
                Inform(this, _("Process aborted. Restart"));
                Close();
                return false;
            }
            exerciseStartMonth = dtx.MonthStart;
            exerciseEndMonth = dtx.MonthEnd;
            DbTransaction transaction(globalDb);
            globalDb->ExecuteUpdate(wxString::Format(
                "INSERT INTO ExerciseDates (MonthStartOfExercise,MonthEndOfExercise)"
                " VALUES ('%ld','%ld')",
                exerciseStartMonth, exerciseEndMonth));
            transaction.Commit();
        }
        calendarExercise = exerciseStartMonth == 1 && exerciseEndMonth == 12;

        const FiscalYearNames names =
            FiscalYearOf(exerciseStartMonth, exerciseEndMonth, currentYear, currentMonth);
        const FiscalYearFiles files = FiscalYearFilesOf(dataFolder, appName, names);
        exerciseStartYear = names.startYear;
        exerciseEndYear = names.endYear;
        lastExerciseStartYear = names.lastExerciseStartYear;
        exerciseLabel = names.label;
        followingExerciseLabel = names.followingLabel;
        exerciseLabelCurrent = exerciseLabel;
        exerciseBaseFile = files.exerciseBaseFile;
        lastYearBaseFile = files.lastYearBaseFile;
        baseFile = exerciseBaseFile;

        // This year's file: made from the latest year the folder holds (last
        // year's, or an earlier one when the program was not started for a
        // whole year), brought to the current shape first. Only a folder
        // without any year starts empty; a copy that fails stops the start
        // with nothing made, as an empty year would block every later carry.
        if (!wxFileName::FileExists(exerciseBaseFile))
        {
            const wxString source = LatestYearFileBefore(baseFiles, exerciseLabel);
            if (findings.waiting.Index(exerciseBaseFile) != wxNOT_FOUND)
            {
                // Its creation, named above, holds next year's rows: the year
                // cannot open until it is finished, and is never made again.
                Close();
                return false;
            }
            if (source.empty())
                CreateAccountsDB(baseFile);
            else
            {
                wxSQLite3Database older;
                const bool current = InitDB(source, &older);
                if (older.IsOpen())
                    older.Close();
                if (!current || !CreateBaseForNextExercise(exerciseBaseFile, source, exerciseLabel,
                                                           YearLabelOfFile(source), false))
                {
                    Close();
                    return false;
                }
            }
        }

        if (db->IsOpen())
            db->Close();
        if (!InitDB(baseFile, db) || !db->IsOpen())
        {
            // The upgrade has said what went wrong; nothing can run without
            // the year's base.
            if (db->IsOpen())
                db->Close();
            Close();
            return false;
        }

        // The files made in this run belong to the folder's list too, so the
        // open year is found in it and the work over all years reaches it.
        for (const wxString& made : {globalBaseFile, exerciseBaseFile})
            if (wxFileName::FileExists(made) && baseFiles.Index(made, true) == wxNOT_FOUND)
                baseFiles.Add(made);
        baseFiles.Sort();
        nbBaseFiles = static_cast<int>(baseFiles.GetCount());
        nbExercises = static_cast<long>(YearLabelsOf(baseFiles).GetCount());
        baseIndex = BaseIndexOf(baseFiles, baseFile);
        globalDb->SetLimit(WXSQLITE_LIMIT_ATTACHED, nbBaseFiles);

        nextBaseFile = files.nextBaseFile;
        excelDir = files.excelDir;
        MakePrivateFolder(excelDir);

        CreateTransactionList();

        LoadStoredTerms(*db, language, dbTermsEnglish, dbTermsTranslated);
        ResyncOrdinalCounter(*db, *globalDb);

        // Year labels of the folder, for the year chooser.
        qifFiles = YearLabelsOf(baseFiles);

        if (filesFound <= 1)
        {
            AskForFirstAccount();
            return false;
        }
        if (nbBaseFiles == 2 && menuAnnee && qifFiles.GetCount() == 1)
        {
            const int item = menuAnnee->FindItem(qifFiles[0]);
            if (item != wxNOT_FOUND)
                menuAnnee->Enable(item, false);
        }
        ShowYearAtStart();
    }
    catch (const wxSQLite3Exception&)
    {
        RollbackQuietly(db);
        RollbackQuietly(globalDb);
        if (windowInformation)
            windowInformation->Hide();
        ShowDatabaseError(this);
        // Going on is possible only on both bases open.
        if (!db->IsOpen() || !globalDb->IsOpen())
            Close();
    }
    // The seeded preferences are read in this run, so no second run is asked.
    return false;
}

void Accounts::CreateTransactionList()
{
    if (bitmapButtonImprimer)
        bitmapButtonImprimer->SetToolTip(
            _("To print a selection, select first, then click icon.\nTo unselect, CTRL + Click"));
    if (menuGestion)
        menuGestion->Enable(ID_MENUITEM_GESTION_IMPORT_QIF, false);
    dashes = "----------";

    SetSize(displaySize);
    Centre(wxBOTH);

    const int frameBorderWidth = wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_X, this);
    const int frameBorderHeight = wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_Y, this);
    if (sizerFrame)
    {
        sizerFrame->SetDimension(wxPoint(0, 0),
                                 wxSize(displaySize.x - std::max(frameBorderHeight, 0),
                                        displaySize.y - std::max(frameBorderWidth, 0)));
        Layout();
    }

    const ListMargins margins = ListMarginsOf(wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this),
                                              wxSystemSettings::GetMetric(wxSYS_MENU_Y, this),
                                              wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this),
                                              frameBorderHeight);
    commandZoneWidth = margins.vertical;
    const int commandZoneHeight = sizerCommandZone ? sizerCommandZone->GetSize().y : 0;
    listCtrlSize = wxSize(std::max(displaySize.x - margins.horizontal, 100),
                          std::max(displaySize.y - commandZoneHeight - margins.vertical, 100));

    if (listCtrlMouvements)
        listCtrlMouvements->Destroy();
    listCtrlMouvements = new TransactionList(this, ID_LISTCTRL_MOUVEMENTS, wxDefaultPosition,
                                             listCtrlSize, wxLC_REPORT | wxLC_VRULES,
                                             wxDefaultValidator, "listCtrl");
    // The size it starts with is no minimum: the list takes what the window
    // leaves it, down to a few rows on a small screen.
    listCtrlMouvements->SetMinSize(wxSize(100, 100));
    if (sizerList)
        sizerList->Add(listCtrlMouvements, 1, wxEXPAND | wxALL, 5);
    if (listFont.IsOk())
        listCtrlMouvements->SetFont(listFont);
    listCtrlMouvements->Bind(wxEVT_KEY_DOWN, &Accounts::OnListKeyDown, this);

    // The height of one row in the list's font, measured on a probe row.
    listCtrlMouvements->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT);
    listCtrlMouvements->AppendRow(TransactionRow({"test"}));
    wxRect rect;
    listCtrlMouvements->GetItemRect(0, rect);
    listRowHeight = rect.height;
    listCtrlMouvements->RemoveRow(0);

    if (buttonComptes)
        buttonColour = buttonComptes->GetBackgroundColour();
    lightBlue = wxColour(220, 255, 255);
    darkBlue = wxColour(145, 215, 250);
    lightGreen = wxColour(220, 255, 220);
    darkGreen = wxColour(140, 240, 140);
    lightGrey = wxColour(240, 240, 240);
    lightRed = wxColour(255, 220, 220);
    Layout();
}

void Accounts::ShowYearAtStart()
{
    wxString account, type;
    if (!AccountRankedFirst(*db, &account, &type))
    {
        AskForFirstAccount();
        return;
    }
    compte = account;
    compteType = type;

    LoadPrototypes(*db, prototypeTiers, prototypeInstruments, prototypeCategories,
                   prototypeBanks);
    LoadBanks(*db, banks);
    ProcessMouvementsEnAttente();

    stocksAccountShown = compteType == "Stocks";
    currentAccountShown = !stocksAccountShown;
    if (currentAccountShown && menuGestion)
        menuGestion->Enable(ID_MENUITEM_GESTION_IMPORT_QIF, true);
    BuildCommandZone(compte, compteType);

    if (windowInformation == nullptr)
        windowInformation = new Information(this, ID_INFORMATION, _("Information"),
                                            wxDefaultPosition, wxSize(400, 300));
    windowInformation->SetTitle(_("Loading data"));
    windowInformation->Show();
    ProcessExercise(exerciseLabel, baseFile, compte);
    windowInformation->Hide();

    if (applicationFontSize == maxApplicationFontSize && bitmapButtonApplicationPlus)
        bitmapButtonApplicationPlus->Enable(false);
    if (buttonComptes)
    {
        wxSQLite3ResultSet count = db->ExecuteQuery("SELECT COUNT(*) FROM TousLesComptes");
        count.NextRow();
        buttonComptes->Enable(count.GetInt(0) > 1);
        count.Finalize();
    }
    listFilled = true;

    RefreshMostUsedTiers();
    Refresh(true);
    db->GetDatabaseList(attachedDbNames, attachedDbFiles);
}

void Accounts::AskForFirstAccount()
{
    if (!db->IsOpen())
        OpenDatabase(*db, exerciseBaseFile);
    if (sizerCommandZone)
        SetHeaderFont(sizerCommandZone, applicationFont);
    if (buttonComptes)
        buttonComptes->Enable(false);
    if (buttonInterro)
        buttonInterro->Enable(false);
    Inform(this, _("To use this application, at least one account must be defined.\n\nPlease use "
                   "the following dialog panel (also available at menu 'Management/Accounts "
                   "(Add)')"));

    CompteDTX dtx;
    dtx.Database = db;
    dtx.GlobalDatabase = globalDb;
    accounts::HandOver(dtx, accounts::ListsOf(*this));
    dtx.GroupCaptions = &groupCaptions;
    dtx.Font = applicationFont;
    dtx.SecondFont = headerFont;
    dtx.ModifyMode = false;
    dtx.DbTermsEnglish = &dbTermsEnglish;
    dtx.DbTermsLocal = &dbTermsTranslated;
    dtx.SeparatorComma = separatorComma;
    int answer = wxID_CANCEL;
    {
        Compte dialog(this, ID_COMPTE, _("Account"));
        dialog.dtx = dtx;
        answer = dialog.ShowModal();
        if (answer == wxID_OK)
            dtx = dialog.dtx;
    }

    if (answer == wxID_OK)
    {
        compte = dtx.Compte;
        compteType = dtx.Type;
        BuildCommandZone(compte, compteType);
        LoadInstruments(compteType);
        LoadTables(db);
        stocksAccountShown = compteType == "Stocks";
        currentAccountShown = !stocksAccountShown;
        if (!stocksAccountShown)
        {
            if (menuGestion)
                menuGestion->Enable(ID_MENUITEM_GESTION_IMPORT_QIF, true);
            nbAccounts = 1;
            LoadCompteCourant(compte, baseFile);
        }
        else
            LoadCompteTitres(compte);
        return;
    }

    nbAccounts = 0;
    Inform(this, _("Without an account, it is impossible to use this application.\n\nTo add an "
                   "account, use menu entry 'Management/Accounts (Add)'"));
    if (menuBar)
    {
        const int management = menuBar->FindMenu(_("Management"));
        if (management != wxNOT_FOUND)
            menuBar->EnableTop(management, true);
    }
}

void Accounts::RefreshMostUsedTiers()
{
    const long recorded = ReadShortlistMonth(*globalDb);
    const wxArrayString stored = ReadMostUsedTiers(*db);
    const ShortlistAction action = ChooseShortlistAction(stored.IsEmpty(), recorded, currentMonth,
                                                         mostUsedTiers.GetCount(), tiers.GetCount());
    if (action == ShortlistAction::Reload)
    {
        mostUsedTiers = stored;
        return;
    }
    // A failed rebuild keeps the stored list: the start goes on.
    try
    {
        Frequency(db, globalDb, exerciseBaseFile, &mostUsedTiers, currentMonth, currentYear);
    }
    catch (const wxSQLite3Exception&)
    {
        RollbackQuietly(db);
        mostUsedTiers = stored;
        ShowDatabaseError(this);
        return;
    }
    if (action == ShortlistAction::RebuildAndTell)
        Inform(this, _("The list of most used third parties was regenerated"));
}
