// "Former account statement": the validated rows of an earlier statement
// period of the displayed account, shown in the main list.

#include "app/accounts.h"

#include "foundation/dberror.h"
#include "reports/selectbankstatement.h"
#include "reports/statement.h"
#include "view/viewsteps.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>

// The view stays as it was unless a date is chosen and the rows are read: counters, balances and
// list change only after both steps have succeeded.
void Accounts::OnMENUITEMReleveDeCompteClick(wxCommandEvent&)
{
    SelectBankStatement dialog(this, ID_SELECTBANKSTATEMENT, _("Statement starting date"));
    SelectBankStatementDTX data;
    data.Font = listFont;
    data.StatementDay = jourReleve;
    data.StatementStartDate = releveStartDate;
    dialog.dtxSelectBankStatement = data;
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString start = dialog.dtxSelectBankStatement.SelectedStartDate;
    // Only the start is chosen; the end is worked out from it, and the same pair then selects the
    // other files and the rows.
    const wxString end = statement::EndDate(start);
    Movements rows;
    if (!GuardDatabase(this, {db}, [&] {
            const wxArrayString others =
                statement::OtherFiles(dataFolder, appName, baseFile, exerciseStartMonth, start, end);
            rows = statement::ValidatedRows(db, others, compte, start, end);
        }))
        return;

    // Counters and balances start afresh, as the account view's loader does.
    hasGroupedRows = false;
    nbRapprochesNonValides = nbMouvementsListed = nbNonRapproches = 0;
    // The three balances restart from soldeInitial before the request and outputs are built from
    // this object.
    soldeToDate = soldeProjected = soldeReconciled = soldeInitial;
    const FillRequest request = MainListRequest(*this, soldeInitial, false);
    FillOutputs outputs = MainListOutputs(*this, nullptr);
    listRowCount = FillTransactionList(listCtrlMouvements, rows, request, outputs);
    listedValid = false;

    // SetValue sends no checkbox event, so ticking the box here does not set off its handler over
    // the list just filled.
    checkBoxPresentationReleve->SetValue(true);
    checkBoxPresentationReleve->SetFocus();
    wxMessageBox(_("Uncheck Bank statement for normal display"), _("Message"), wxOK | wxCENTRE, this);
}
