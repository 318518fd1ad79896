// The main window's "Association" menu: the general ledger and the member
// list of the fiscal year open in the window.

#include "app/accounts.h"

#include "association/grandlivre.h"
#include "association/membership.h"
#include "database/currentyear.h"
#include "database/globaldb.h"

#include <wx/stattext.h>

namespace
{

// The calendar years of the fiscal year open in the window, from its label:
// exerciseStartYear keeps today's fiscal year when the "Year" menu has opened
// another one.
void OpenYears(const wxString& label, long fallbackStart, long fallbackEnd, wxString* start, wxString* end)
{
    long first = 0, last = 0;
    YearsOfLabel(label, &first, &last);
    if (first == 0)
    {
        first = fallbackStart;
        last = fallbackEnd;
    }
    *start = wxString::Format("%ld", first);
    *end = wxString::Format("%ld", last);
}

} // namespace

void Accounts::OnMENUITEMAssociationGeneralLedgerClick(wxCommandEvent&)
{
    GrandLivreDTX dtx;
    dtx.Database = db;
    dtx.DataFolder = dataFolder;
    OpenYears(exerciseLabel, exerciseStartYear, exerciseEndYear, &dtx.ExerciseStartYear, &dtx.ExerciseEndYear);
    dtx.ExerciseStartMonth = exerciseStartMonth;
    dtx.ExerciseEndMonth = exerciseEndMonth;
    dtx.ExportFolder = excelDir;
    dtx.HeaderText = staticAccountName ? staticAccountName->GetLabelText() : exerciseLabel;
    dtx.Font = applicationFont;
    dtx.MonthLabels = &monthLabels;
    dtx.BaseFile = baseFile;

    GrandLivre dialog(this, ID_GRANDLIVRE, _("General ledger"));
    dialog.dtxGrandLivre = dtx;
    dialog.ShowModal();
}

wxString Accounts::FeeCategory()
{
    try
    {
        categorieCotisation = ReadFeeCategoryPreference(*globalDb);
    }
    catch (const wxSQLite3Exception&)
    {
    }
    return FeeCategoryOf(categorieCotisation);
}

void Accounts::OnMENUITEMAssociationMembershipClick(wxCommandEvent&)
{
    MembershipDTX dtx;
    dtx.Database = db;
    dtx.FeeCategory = FeeCategory();
    dtx.Font = applicationFont;
    dtx.HeaderText = staticAccountName ? staticAccountName->GetLabel() : exerciseLabel;
    dtx.MonthLabels = &monthLabels;
    dtx.ExportFolder = excelDir;
    wxString endYear;
    OpenYears(exerciseLabel, exerciseStartYear, exerciseEndYear, &dtx.ExerciseStartYear, &endYear);

    Membership dialog(this, ID_MEMBERSHIP, _("Membership"));
    dialog.dtxMembership = dtx;
    dialog.ShowModal();
}
