// The fiscal-year commands of the main frame: next year's file, its
// synchronisation, opening balances, closing the books, other data folders.
// The work itself sits in the free functions of this folder; these members
// bring the frame's state to them and report back.

#include "app/accounts.h"
#include "app/settings.h"
#include "database/closebooks.h"
#include "database/datafolders.h"
#include "database/nextyear.h"
#include "database/openingbalances.h"
#include "database/startupsteps.h"
#include "database/sync.h"
#include "database/yearfiles.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace
{

void Inform(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, parent);
}

// The text with value in every "*", shown.
void Inform(wxWindow* parent, wxString text, const wxString& value)
{
    // Works on this method's own copy of the text, so the caller's string keeps its marks.
    text.Replace("*", value);
    Inform(parent, text);
}

// Statements left open on a year would keep the work from committing.
void FinalizeQuietly(std::initializer_list<wxSQLite3ResultSet*> sets)
{
    // The sets come as pointers so that the frame's own members are finalized, not copies of them.
    for (wxSQLite3ResultSet* rows : sets)
    {
        // The try stands inside the loop: a set that throws does not keep the ones after it from
        // being finalized.
        try
        {
            rows->Finalize();
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }
}

// The label of the year open in the window: read from its file's name,
// which cannot disagree with the file.
wxString OpenYearLabel(const wxString& file, const wxString& fallback)
{
    // An empty label means the file name gave no year. The fallback then stands in and may itself
    // be empty, so callers still test what they derive from it.
    const wxString label = YearLabelOfFile(file);
    return label.empty() ? fallback : label;
}

} // namespace

// Returns true only when the outcome is Created. With ask set, the user confirms first and the new
// file is synchronised afterwards; the Creation menu item passes false and gets neither.
bool Accounts::CreateBaseForNextExercise(wxString newFile, wxString sourceFile, wxString newLabel,
                                         wxString sourceLabel, bool ask)
{
    CloseOpenReports();
    // Refuses silently, before any question or write. The menu handler makes the same test
    // beforehand in order to show a message.
    if (wxFileName::Exists(newFile))
        return false;
    if (ask && wxMessageBox(NextYearCreationReport(newLabel, sourceLabel, true), _("Message"),
                            wxYES_NO, this) != wxYES)
        return false;

    // Done only once the question is answered, so a refusal leaves the frame's result sets as they
    // were.
    FinalizeQuietly({&resultSet, &resultSetCompte, &resultSetStart});
    wxArrayString moved;
    // The leading :: reaches the free function; the bare name would find this member first.
    const NextYearCreation made =
        ::CreateBaseForNextExercise(newFile, sourceFile, sourceLabel, exerciseStartMonth, &moved);
    // The rows that went to the new file leave the list that shows them.
    if (made != NextYearCreation::Failed && made != NextYearCreation::AlreadyExists &&
        wxFileName(baseFile).SameAs(wxFileName(sourceFile)))
        RemoveMovedRows(listCtrlMouvements, moved);
    // Tested after the list is trimmed: an outcome that is neither Created, Failed nor
    // AlreadyExists may still have moved rows, and those must leave the window even though the
    // method returns false.
    if (made != NextYearCreation::Created)
    {
        // AlreadyExists is shown with the text for Failed.
        Inform(this, NextYearCreationTrouble(made == NextYearCreation::AlreadyExists ? NextYearCreation::Failed : made,
                                             newLabel));
        return false;
    }

    // The frame keeps working on the year it had open: the new file is only
    // added to the lists of years.
    nextExerciseLabel = newLabel;
    // A path already listed is not added twice. nbBaseFiles must follow each change of baseFiles.
    if (baseFiles.Index(newFile) == wxNOT_FOUND)
    {
        baseFiles.Add(newFile);
        baseFiles.Sort();
        nbBaseFiles = static_cast<int>(baseFiles.GetCount());
    }
    // qifFiles holds year labels here, not paths: ChooseYear hands it to the chooser as its list
    // of years.
    if (qifFiles.Index(newLabel) == wxNOT_FOUND)
    {
        qifFiles.Add(newLabel);
        qifFiles.Sort();
    }

    wxString report = NextYearCreationReport(newLabel, sourceLabel, false);
    if (ask && db->IsOpen())
    {
        wxString syncReport;
        // The returned flag is not used: the wording for the user comes back in syncReport, and a
        // failure is shown by the call itself.
        SynchronizeBases(db, newFile, newLabel, &syncReport);
        report = _("Creation of the new base for * is terminated.\nYear * was added to the "
                   "'Years' menu");
        // Fills both marks of the text. It runs before syncReport is appended, so that text is
        // left alone.
        report.Replace("*", newLabel);
        report += "\n\n" + syncReport;
    }
    Inform(this, report);

    // The open year is no longer the last one, so creation gives way to update. ProcessExercise
    // works out the same two states, but only when a year is opened.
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
    const wxString sourceLabel = OpenYearLabel(baseFile, exerciseLabel);
    // An empty label means that no following year could be derived; the command then ends without
    // a message.
    const wxString newLabel = FollowingYearLabel(sourceLabel);
    if (newLabel.empty())
        return;
    const wxString newFile = YearFilePath(dataFolder, appName, newLabel);
    if (wxFileName::Exists(newFile))
    {
        Inform(this, _("The base for * exists already"), newLabel);
        return;
    }
    // nextBaseFile changes only on success, while baseFile stays on the year that is open.
    if (CreateBaseForNextExercise(newFile, baseFile, newLabel, sourceLabel, false))
        nextBaseFile = newFile;
}

// Returns true when reference rows were added or pending transactions moved. False means either
// nothing of that kind or a failure, so callers read syncError to tell them apart. The report must
// not be null; text is appended to it.
bool Accounts::SynchronizeBases(wxSQLite3Database* yearDb, wxString nextFile, wxString nextLabel,
                                wxString* report)
{
    // Both members are cleared first, so that a failed run leaves no ordinals of an earlier one
    // for RemoveNextYearTransactionsFromLcMouvements to act on.
    syncError = false;
    ordinalsToMove.Clear();
    FinalizeQuietly({&resultSet, &resultSetCompte, &resultSetStart});

    NextYearSync result;
    if (!SynchronizeNextYear(yearDb, globalDb, nextFile, nextLabel, exerciseStartMonth, &result))
    {
        syncError = true;
        const wxString messages[] = {_("Sync error 1"), _("Sync error 2"), _("Sync error 3")};
        // The step is clamped to 1..3 and then shifted to an index: 0 gives the first message, 2
        // the second, 7 the third.
        Inform(this, messages[std::max(1, std::min(3, result.failedStep)) - 1]);
        return false;
    }
    ordinalsToMove = result.movedOrdinals;
    if (result.pendingMoved + result.bookedMoved > 0)
    {
        *report += _("Pending transactions for N*ewYear were moved to the base of N*ewYear");
        // Fills both marks before the renamed references are added, so their text is not searched.
        report->Replace("N*ewYear", FirstYearOfLabel(nextLabel));
    }
    if (!result.renamedReferences.IsEmpty())
        *report += (report->empty() ? "" : "\n\n") + RenamedReferencesText(nextLabel, result.renamedReferences);
    // Booked moves and renamed references do not count here; the caller learns of them from the
    // report.
    return result.referenceRowsAdded > 0 || result.pendingMoved > 0;
}

void Accounts::OnMENUITEMGestionNouvelleAnneeUpdateBaseClick(wxCommandEvent&)
{
    if (!db->IsOpen())
        return;
    // Next year is the one after the year open in the window, whether or not
    // it was created during this run.
    const wxString openLabel = OpenYearLabel(baseFile, exerciseLabel);
    const wxString label = FollowingYearLabel(openLabel);
    const wxString file = YearFilePath(dataFolder, appName, label);
    // The label is tested first: without a year, the path built from it means nothing.
    if (label.empty() || !wxFileName::FileExists(file))
    {
        Inform(this, _("There is no base for * yet: use 'Creation' first"), label);
        return;
    }
    nextExerciseLabel = label;
    nextBaseFile = file;

    wxString report;
    const bool added = SynchronizeBases(db, file, label, &report);
    // Needed because a false return also stands for a run that found nothing to add.
    if (syncError)
        return; // the synchronisation has shown what failed
    // The report counts as well as the flag. With 2 booked moves and nothing else, added is false
    // but the report has text, so the message says "updated".
    wxString message = added || !report.empty() ? _("Base of * was updated") : _("Base of * is up to date");
    // Must follow the synchronisation, which fills ordinalsToMove.
    RemoveNextYearTransactionsFromLcMouvements();
    message.Replace("*", label);
    if (!report.empty())
        message += "\n\n" + report;
    Inform(this, message);
}

void Accounts::RemoveNextYearTransactionsFromLcMouvements()
{
    // The rows that left the open year are known by their numbers.
    RemoveMovedRows(listCtrlMouvements, ordinalsToMove);
}

wxString Accounts::CheckAccountReconciliation(wxSQLite3Database* database, wxString accountName)
{
    // The name itself is the answer: an empty string means that no unreconciled transaction was
    // found for the account.
    return HasUnreconciledTransactions(database, accountName) ? accountName : wxString();
}

void Accounts::OnMENUITEMGestionNouvelleAnneePullPrecedingYearBalancesClick(wxCommandEvent&)
{
    CloseOpenReports();
    if (!db->IsOpen())
        return;
    const wxString openLabel = OpenYearLabel(baseFile, exerciseLabel);
    const wxString precedingLabel = PrecedingYearLabel(openLabel);
    const wxString precedingFile = YearFilePath(dataFolder, appName, precedingLabel);
    // The first year has nothing before it (and the global base is no year).
    if (precedingLabel.empty() || !wxFileName::FileExists(precedingFile))
    {
        Inform(this, _("There is no base for the year before *"), openLabel);
        return;
    }
    precedingBaseFile = precedingFile;
    FinalizeQuietly({&resultSet, &resultSetCompte, &resultSetStart});

    wxSQLite3Database preceding;
    wxString blocking;
    wxArrayString left;
    std::vector<std::pair<wxString, long>> set;
    OpeningBalances outcome = OpeningBalances::Done;
    const bool ok = GuardDatabase(this, {db}, [&] {
        // Opened read-only: the preceding year is a source here, and only the open year can be
        // written.
        OpenDatabase(preceding, precedingFile, WXSQLITE_OPEN_READONLY);
        outcome = CarryOpeningBalances(db, &preceding, &blocking, &left, &set);
    });
    // Closed before the result is looked at, so that failure and success both release the file.
    if (preceding.IsOpen())
        preceding.Close();
    if (!ok)
        return;
    // blocking then holds the account that goes into the message, and the method ends without
    // listing balances.
    if (outcome == OpeningBalances::Unreconciled)
    {
        wxString text = _("Calculation of initial balance of '*' for the current exercise requires that "
                          "all transactions of the previous exercise are reconciled and validated.\n\n");
        text.Replace("*", blocking);
        Inform(this, text);
        return;
    }
    // Says what was set, each account with its new opening balance.
    wxString done = _("The opening balances of * are now the closing balances of %:");
    done.Replace("*", openLabel);
    done.Replace("%", precedingLabel);
    for (const auto& [name, balance] : set)
        done += "\n" + name + ": " + BalanceText(balance, separatorComma);
    if (set.empty())
        done = _("No account of * is held by the year before it: no opening balance was changed.");
    done.Replace("*", openLabel);
    if (!left.empty())
    {
        wxString names;
        for (const wxString& name : left)
            names += "\n" + name;
        wxString kept = _("The year before * does not hold these accounts; their opening balances were left as they were:");
        kept.Replace("*", openLabel);
        done += "\n\n" + kept + names;
    }
    Inform(this, done);
    GuardDatabase(this, {db}, [&] { LoadCompteCourant(compte, baseFile); });
}

void Accounts::OnMENUITEMCloseBooksClick(wxCommandEvent&)
{
    if (!db->IsOpen())
        return;
    // The rows are dated on the first day of the fiscal year holding today:
    // they belong in its file.
    if (!wxFileName(baseFile).SameAs(wxFileName(exerciseBaseFile)))
    {
        Inform(this, _("Open the current year before closing the books"));
        return;
    }
    if (!wxFileName::FileExists(lastYearBaseFile))
    {
        Inform(this, _("There is no base for the year before *"), exerciseLabel);
        return;
    }
    FinalizeQuietly({&resultSet, &resultSetCompte, &resultSetStart});
    // Zero padding gives an ISO date: start year 2024 and month 4 make "2024-04-01".
    const wxString firstDay = wxString::Format("%04ld-%02ld-01", exerciseStartYear, exerciseStartMonth);
    wxArrayString renamed;
    // A negative result means failure. Otherwise the user hears something only if references were
    // renamed.
    if (CloseBooks(db, lastYearBaseFile, firstDay, &renamed) < 0)
    {
        ShowDatabaseError(this);
        return;
    }
    if (!renamed.IsEmpty())
        Inform(this, RenamedReferencesText(exerciseLabel, renamed));
}

int Accounts::UpdateVersion(const wxString& versionText)
{
    return ::UpdateVersion(globalDb, versionText);
}

void Accounts::OnMENUITEMDBLocationClick(wxCommandEvent&)
{
    // A copy, so dataFolder keeps the trailing slash that is cut for display.
    wxString folder = dataFolder;
    if (folder.EndsWith("/"))
        folder.RemoveLast();
    Inform(this, folder);
}

namespace
{

wxString ChooseFolder(wxWindow* parent)
{
    wxDirDialog dialog(parent, "Select a directory", wxEmptyString, wxDD_DEFAULT_STYLE, wxDefaultPosition,
                       wxDefaultSize, "wxDirCtrl");
    // Cancelling gives an empty string, which both callers take as the order to stop.
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

} // namespace

void Accounts::OnMENUITEMGestionAutreBaseClick(wxCommandEvent&)
{
    // The year is the first four characters of todayIso: "2025-03-14" gives 2025. This is set even
    // if the folder choice is then cancelled.
    currentYearText = todayIso.Left(4);
    currentYearText.ToLong(&currentYear);
    const wxString folder = ChooseFolder(this);
    if (folder.empty())
        return;

    // The order matters: statements are finalized, then both bases closed, and only then is the
    // other folder started.
    FinalizeQuietly({&resultSet, &resultSetCompte, &resultSetStart});
    if (db->IsOpen())
        db->Close();
    if (globalDb->IsOpen())
        globalDb->Close();
    // Clears the figures of the folder being left; labels that do not exist are skipped.
    for (wxStaticText* label : {staticSoldeToDate, staticSoldeToCome, staticSoldeProjected, staticSoldeReconciled,
                                staticHeader3, staticCCAssocie})
        if (label)
            label->SetLabel(wxEmptyString);
    Refresh();
    // Refresh only marks the window for painting. Update paints it at once, so the cleared labels
    // show before the start begins.
    Update();
    otherBaseFolder = WithTrailingSlash(folder);
    GuardDatabase(this, {db, globalDb}, [&] { StartDataBase(otherBaseFolder); });
}

void Accounts::OnMENUITEMGestionImportBaseClick(wxCommandEvent&)
{
    const wxString source = ChooseFolder(this);
    if (source.empty())
        return;
    const ImportPlan plan = PlanImport(source, "Tallora", appName);
    // Copying onto the folder in use would replace databases held open.
    if (plan.sourceName.empty() || SameFolder(plan.destination, dataFolder) || SameFolder(plan.destination, source))
    {
        Inform(this, _("The base cannot be copied to *: it is the folder in use"), plan.destination);
        return;
    }
    // An existing destination is used only after a yes; a missing one must be created before
    // anything is copied.
    if (wxFileName::DirExists(plan.destination))
    {
        if (wxMessageBox(plan.destination + _("exists already. Overwrite?"), _("Message"), wxYES_NO, this) != wxYES)
            return;
    }
    else if (!MakePrivateFolder(plan.destination))
    {
        Inform(this, _("The folder * could not be created"), plan.destination);
        return;
    }
    const ImportResult result = CopyBaseFolder(source, plan.destination, plan.sourceName, plan.targetName, dataFolder);
    // Only failures are reported. The frame stays on its present folder, since nothing here opens
    // the copy.
    if (!result.failed.IsEmpty())
        Inform(this, _("These files could not be copied:") + "\n" + wxJoin(result.failed, '\n'));
}

void Accounts::OnMENUITEMGestionCreateNewBaseClick(wxCommandEvent&)
{
}

wxString Accounts::GetDrive(wxString path)
{
    const wxString folder = FindDriveFolder(path, driveLetters, "Tallora", appName);
    // Both folder members change together and only when a folder was found; otherwise they keep
    // their values and the result is empty.
    if (!folder.empty())
    {
        dataFolder = folder;
        desktopFolder = folder;
    }
    return folder;
}

void Accounts::RecordSoldeReleveInNextExercise(wxString, wxString, wxString)
{
}

void Accounts::CreateNextYearBudget(wxString)
{
}
