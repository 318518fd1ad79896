// The fiscal-year commands of the main frame: next year's file, its
// synchronisation, opening balances, closing the books, other data folders.
// The work itself sits in the free functions of this folder; these members
// bring the frame's state to them and report back.

#include "app/accounts.h"
#include "database/closebooks.h"
#include "database/nextyear.h"
#include "database/openingbalances.h"
#include "database/sync.h"
#include "database/yearfiles.h"
#include "foundation/dberror.h"

#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace
{

void Inform(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, "Message", wxOK | wxCENTRE, parent);
}

} // namespace

bool Accounts::CreateBaseForNextExercise(wxString newFile, wxString sourceFile, wxString newLabel,
                                         wxString sourceLabel, bool ask)
{
    CloseOpenReports();
    if (wxFileName::Exists(newFile))
        return false;
    if (ask && wxMessageBox(NextYearCreationReport(newLabel, sourceLabel, true), wxEmptyString,
                            wxYES_NO, this) != wxYES)
        return false;

    // A statement left open on the source would keep the creation from
    // committing.
    resultSet.Finalize();
    if (::CreateBaseForNextExercise(newFile, sourceFile, sourceLabel) != NextYearCreation::Created)
    {
        Inform(this, _("Create base for year plus 1 failed"));
        return false;
    }

    // The frame keeps working on the year it had open: the new file is only
    // added to the lists of years.
    nextExerciseLabel = newLabel;
    if (baseFiles.Index(newFile) == wxNOT_FOUND)
    {
        baseFiles.Add(newFile);
        baseFiles.Sort();
        nbBaseFiles = static_cast<int>(baseFiles.GetCount());
    }
    if (qifFiles.Index(newLabel) == wxNOT_FOUND)
    {
        qifFiles.Add(newLabel);
        qifFiles.Sort();
    }

    wxString report = NextYearCreationReport(newLabel, sourceLabel, false);
    if (ask && db->IsOpen())
    {
        wxString syncReport;
        SynchronizeBases(db, newFile, newLabel, &syncReport);
        report = _("Creation of the new base for * is terminated.\nYear * was added to the "
                   "'Years' menu");
        report.Replace("*", newLabel);
        report += "\n\n" + syncReport;
    }
    Inform(this, report);

    if (menuGestion)
    {
        menuGestion->Enable(ID_MENUITEM_NOUVELLE_ANNEE_CREATION, false);
        menuGestion->Enable(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE, true);
    }
    return true;
}

void Accounts::OnMENUITEMGestionNouvelleAnneeCreationBaseClick(wxCommandEvent&)
{
    if (!db->IsOpen())
        return;
    // Next year is the one after the year open in the window, made from it.
    wxString sourceLabel = YearLabelOfFile(baseFile);
    if (sourceLabel.empty())
        sourceLabel = exerciseLabel;
    const wxString newLabel = FollowingYearLabel(sourceLabel);
    if (newLabel.empty())
        return;
    const wxString newFile = YearFilePath(dataFolder, appName, newLabel);
    if (wxFileName::Exists(newFile))
    {
        wxString text = _("The base for * exists already");
        text.Replace("*", newLabel);
        Inform(this, text);
        return;
    }
    if (CreateBaseForNextExercise(newFile, baseFile, newLabel, sourceLabel, false))
        nextBaseFile = newFile;
}

bool Accounts::SynchronizeBases(wxSQLite3Database* yearDb, wxString nextFile, wxString nextLabel,
                                wxString* report)
{
    syncError = false;
    ordinalsToMove.Clear();
    // Statements left open on the year would keep the move from committing.
    resultSet.Finalize();
    resultSetCompte.Finalize();

    NextYearSync result;
    if (!SynchronizeNextYear(yearDb, globalDb, nextFile, nextLabel, exerciseStartMonth, &result))
    {
        syncError = true;
        const wxString messages[] = {_("Sync error 1"), _("Sync error 2"), _("Sync error 3")};
        Inform(this, messages[std::max(1, std::min(3, result.failedStep)) - 1]);
        return false;
    }
    ordinalsToMove = result.movedOrdinals;
    if (result.pendingMoved + result.bookedMoved > 0)
    {
        *report += _("Pending transactions for N*ewYear were moved to the base of N*ewYear");
        report->Replace("N*ewYear", FirstYearOfLabel(nextLabel));
    }
    return result.referenceRowsAdded > 0 || result.pendingMoved > 0;
}

void Accounts::OnMENUITEMGestionNouvelleAnneeUpdateBaseClick(wxCommandEvent&)
{
    if (!db->IsOpen())
        return;
    // Next year is the one after the year open in the window, whether or not
    // it was created during this run.
    wxString openLabel = YearLabelOfFile(baseFile);
    if (openLabel.empty())
        openLabel = exerciseLabel;
    const wxString label = FollowingYearLabel(openLabel);
    const wxString file = YearFilePath(dataFolder, appName, label);
    if (label.empty() || !wxFileName::FileExists(file))
    {
        wxString text = _("There is no base for * yet: use 'Creation' first");
        text.Replace("*", label);
        Inform(this, text);
        return;
    }
    nextExerciseLabel = label;
    nextBaseFile = file;

    wxString report;
    const bool added = SynchronizeBases(db, file, label, &report);
    if (syncError)
        return; // the synchronisation has shown what failed
    wxString message = added || !report.empty() ? _("Base of * was updated") : _("Base of * is up to date");
    RemoveNextYearTransactionsFromLcMouvements();
    message.Replace("*", label);
    if (!report.empty())
        message += "\n\n" + report;
    Inform(this, message);
}

void Accounts::RemoveNextYearTransactionsFromLcMouvements()
{
    // Waits for the list's row model, which knows each row's number.
}

wxString Accounts::CheckAccountReconciliation(wxSQLite3Database* database, wxString accountName)
{
    return HasUnreconciledTransactions(database, accountName) ? accountName : wxString();
}

void Accounts::OnMENUITEMGestionNouvelleAnneePullPrecedingYearBalancesClick(wxCommandEvent&)
{
    CloseOpenReports();
    if (!db->IsOpen())
        return;
    wxString openLabel = YearLabelOfFile(baseFile);
    if (openLabel.empty())
        openLabel = exerciseLabel;
    const wxString precedingLabel = PrecedingYearLabel(openLabel);
    const wxString precedingFile = YearFilePath(dataFolder, appName, precedingLabel);
    // The first year has nothing before it (and the global base is no year).
    if (precedingLabel.empty() || !wxFileName::FileExists(precedingFile))
    {
        wxString text = _("There is no base for the year before *");
        text.Replace("*", openLabel);
        Inform(this, text);
        return;
    }
    precedingBaseFile = precedingFile;
    resultSet.Finalize();

    wxSQLite3Database preceding;
    wxString blocking;
    OpeningBalances outcome = OpeningBalances::Done;
    const bool ok = GuardDatabase(this, {db}, [&] {
        preceding.Open(precedingFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
        outcome = CarryOpeningBalances(db, &preceding, &blocking);
    });
    if (preceding.IsOpen())
        preceding.Close();
    if (!ok)
        return;
    if (outcome == OpeningBalances::Unreconciled)
    {
        wxString text = _("Calculation of initial balance of '*' for the current exercise requires that "
                          "all transactions of the previous exercise are reconciled and validated.\n\n");
        text.Replace("*", blocking);
        Inform(this, text);
        return;
    }
    Inform(this, _("Opening balances of all accounts are up to date."));
    GuardDatabase(this, {db}, [&] { LoadCompteCourant(compte, baseFile); });
}

void Accounts::OnMENUITEMCloseBooksClick(wxCommandEvent&)
{
    if (!db->IsOpen())
        return;
    // The rows are dated in the calendar year of today: they belong in its file.
    if (baseFile != exerciseBaseFile)
    {
        Inform(this, _("Open the current year before closing the books"));
        return;
    }
    if (!wxFileName::FileExists(lastYearBaseFile))
    {
        wxString text = _("There is no base for the year before *");
        text.Replace("*", exerciseLabel);
        Inform(this, text);
        return;
    }
    resultSet.Finalize();
    resultSetCompte.Finalize();
    if (CloseBooks(db, lastYearBaseFile, currentYearText) < 0)
        ShowDatabaseError(this);
}

int Accounts::UpdateVersion(const wxString& versionText)
{
    return ::UpdateVersion(globalDb, versionText);
}

void Accounts::RecordSoldeReleveInNextExercise(wxString, wxString, wxString)
{
}

void Accounts::CreateNextYearBudget(wxString)
{
}
