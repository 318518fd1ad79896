// The fiscal-year commands of the main frame: next year's file, its
// synchronisation, opening balances, closing the books, other data folders.
// The work itself sits in the free functions of this folder; these members
// bring the frame's state to them and report back.

#include "app/accounts.h"
#include "database/nextyear.h"
#include "database/yearfiles.h"
#include "foundation/dberror.h"

#include <wx/filename.h>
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

void Accounts::RecordSoldeReleveInNextExercise(wxString, wxString, wxString)
{
}

void Accounts::CreateNextYearBudget(wxString)
{
}
