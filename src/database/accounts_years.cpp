// The fiscal year in use: the reference lists of the main window, opening a
// year's file, and the year chooser of the "Year" menu.

#include "app/accounts.h"

#include "app/preferences_store.h"
#include "database/currentyear.h"
#include "database/referencelists.h"
#include "database/yearfiles.h"
#include "database/years.h"
#include "foundation/dberror.h"
#include "foundation/keyboard.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace
{

// Whether db is open on file and on it alone: the start opened this year
// already, and a reopening would only read its schema again. A file left
// attached by a failed step is dropped by reopening.
bool OpenOnFileAlone(wxSQLite3Database& db, const wxString& file)
{
    if (!db.IsOpen())
        return false;
    wxArrayString names, files;
    db.GetDatabaseList(names, files);
    for (const wxString& name : names)
        if (name != "main" && name != "temp")
            return false;
    return wxFileName(db.GetDatabaseFilename("main")).SameAs(wxFileName(file));
}

} // namespace

void Accounts::LoadTables(wxSQLite3Database* yearDb)
{
    ReferenceLists lists;
    const ReferenceListsOutcome outcome =
        LoadReferenceLists(*yearDb, lists, {_("Investment"), _("Revenues"), _("Dividends")});
    if (outcome.categoryInsertFailed)
        wxMessageBox(_("Load tables update categories failed"), _("Message"), wxOK | wxCENTRE,
                     this);
    nbAccounts = lists.nbAccounts;
    allAccounts = lists.allAccounts;
    allAccountsTypes = lists.allAccountsTypes;
    currentAccounts = lists.currentAccounts;
    stockAccounts = lists.stockAccounts;
    categoryNames = lists.categoryNames;
    mainCategoryNames = lists.mainCategoryNames;
    tiers = lists.tiers;
    accountGroups = lists.accountGroups;
    categoryGroups = lists.categoryGroups;
    tierGroups = lists.tierGroups;
    consolidatedAccounts = lists.consolidatedAccounts;
}

bool Accounts::ProcessExercise(wxString, wxString file, wxString account)
{
    if (staticHeader3)
        staticHeader3->SetLabel(account);
    if (!OpenOnFileAlone(*db, file))
    {
        if (db->IsOpen())
            db->Close();
        OpenDatabase(*db, file);
    }
    baseIndex = BaseIndexOf(baseFiles, file);
    LoadTables(db);

    if (account.empty())
    {
        wxSQLite3ResultSet first =
            db->ExecuteQuery("SELECT Compte FROM TousLesComptes WHERE Rank = '0'");
        compte = first.NextRow() ? first.GetAsString(0) : wxString();
        first.Finalize();
    }
    else
        compte = account;
    compteType = StoredAccountType(*db, compte);

    if (sizerCommandZone)
        SetHeaderFont(sizerCommandZone, applicationFont);
    if (nbAccounts > 1 && buttonComptes)
        buttonComptes->Enable(true);

    // Each New-year item names the year its command works on: the year after
    // the one opened, but the opening balances are the open year's.
    const wxString opened = YearLabelOfFile(file);
    wxString following = FollowingYearLabel(opened);
    if (following.empty())
        following = followingExerciseLabel;
    if (menuGestion)
    {
        const struct
        {
            int id;
            wxString text;
            wxString year;
        } items[] = {
            {ID_MENUITEM_NOUVELLE_ANNEE_CREATION, _("Create a base for *"), following},
            {ID_MENUITEM_NOUVELLE_ANNEE_UPDATE, _("Update the base for *"), following},
            {ID_MENUITEM_NOUVELLE_ANNEE_GENERATION, _("Generate opening balances of *"), opened},
        };
        for (const auto& item : items)
        {
            wxString text = item.text;
            text.Replace("*", item.year.empty() ? following : item.year);
            if (menuGestion->FindItem(item.id))
                menuGestion->SetLabel(item.id, text);
        }
        AddMenuMnemonics(menuGestion);

        // Creation on the last year only, update on the year before it.
        const wxArrayString years = YearLabelsOf(baseFiles);
        nbExercises = static_cast<long>(years.GetCount());
        const long position = years.Index(YearLabelOfFile(file), true);
        bool create = false, update = false;
        if (position != wxNOT_FOUND && position == nbExercises - 1)
            create = true;
        else if (position != wxNOT_FOUND && position == nbExercises - 2)
        {
            wxSQLite3ResultSet modifiable =
                db->ExecuteQuery("SELECT Compte FROM ComptesCourants WHERE Modifiable='Y'");
            update = modifiable.NextRow();
            modifiable.Finalize();
        }
        if (menuGestion->FindItem(ID_MENUITEM_NOUVELLE_ANNEE_CREATION))
            menuGestion->Enable(ID_MENUITEM_NOUVELLE_ANNEE_CREATION, create);
        if (menuGestion->FindItem(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE))
            menuGestion->Enable(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE, update);
    }

    if (compteType == "Stocks")
        LoadCompteTitres(compte);
    else if (compteType == "Loan")
        LoadComptePret(compte, file);
    else
        LoadCompteCourant(compte, file);
    CheckMenus(db);
    return true;
}

void Accounts::OnMENUChoixAnneeUpdate(wxUpdateUIEvent&)
{
    // The menu's update may come again while the chooser is up or waits.
    if (choosingYear)
        return;
    choosingYear = true;
    // Once the toolkit has opened the menu: its menu is then closed, so that
    // it neither keeps the keys nor opens again once the chooser is gone.
    CallAfter([this] {
        CloseOpenMenu(menuBar);
        ChooseYear();
        choosingYear = false;
    });
}

void Accounts::ChooseYear()
{
    currentExerciseLabelList.Clear();
    currentExerciseLabelList.Add(exerciseLabel);
    YearsDTX dtx;
    dtx.Font = applicationFont;
    dtx.Label = exerciseLabel;
    dtx.CalendarExercise = calendarExercise;
    dtx.AccountType = compteType;
    dtx.YearList = &qifFiles;
    dtx.CurrentList = &currentExerciseLabelList;

    Years* dialog = new Years(this, ID_YEARS, _("Choose a year"));
    dialog->dtx = dtx;
    const int answer = dialog->ShowModal();
    if (answer == wxID_OK)
        dtx = dialog->dtx;
    dialog->Destroy();
    if (answer != wxID_OK)
        return;

    const YearToOpen year =
        YearToOpenOf(dtx.Label, baseFiles, exerciseLabelCurrent, todayIso, daysInAdvance);
    if (year.baseFile.empty())
        return;
    // Opening a file that has gone would make an empty one under its name,
    // which later starts would take for that year.
    if (!wxFileName::FileExists(year.baseFile))
    {
        wxString text = _("The base of * cannot be found: it was moved or deleted.");
        text.Replace("*", dtx.Label);
        wxMessageBox(text, _("Message"), wxOK | wxCENTRE, this);
        if (qifFiles.Index(dtx.Label) != wxNOT_FOUND)
            qifFiles.Remove(dtx.Label);
        if (baseFiles.Index(year.baseFile) != wxNOT_FOUND)
            baseFiles.Remove(year.baseFile);
        nbBaseFiles = static_cast<int>(baseFiles.GetCount());
        baseIndex = BaseIndexOf(baseFiles, baseFile);
        return;
    }
    const wxString previousLabel = exerciseLabel;
    const wxString previousFile = baseFile;
    const YearToOpen previous =
        YearToOpenOf(previousLabel, baseFiles, exerciseLabelCurrent, todayIso, daysInAdvance);

    CloseOpenReports();
    if (db->IsOpen())
        db->Close();
    searchRow = 0;
    if (listCtrlMouvements)
        listCtrlMouvements->ClearRows();

    const auto open = [this](const wxString& label, const YearToOpen& chosen) {
        exerciseLabel = label;
        exerciseStartYear = chosen.startYear;
        exerciseEndYear = chosen.endYear;
        cutoffDate = chosen.cutoffDate;
        baseIndex = chosen.baseIndex;
        baseFile = chosen.baseFile;
        nextBaseFile = chosen.nextBaseFile;
        ProcessExercise(exerciseLabel, baseFile, compte);
    };
    const bool opened = GuardDatabase(this, {db}, [&] { open(dtx.Label, year); });
    if (!opened)
    {
        // Back to the year that was open, so that the window never works on
        // a closed base.
        if (db->IsOpen())
            db->Close();
        if (listCtrlMouvements)
            listCtrlMouvements->ClearRows();
        const bool back = !previous.baseFile.empty() &&
                          GuardDatabase(this, {db}, [&] { open(previousLabel, previous); });
        if (!back || !db->IsOpen())
        {
            if (db->IsOpen())
                db->Close();
            baseFile = previousFile;
            Close();
        }
    }
}
