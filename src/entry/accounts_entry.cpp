// The main window's "New transaction" button: the transaction form filled
// from the frame's state, then the new row appended to the list in place.

#include "app/accounts.h"
#include "entry/entry_appending.h"
#include "entry/mouvementcc.h"
#include "foundation/dberror.h"
#include "foundation/text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

// The form works on its own copy of the transfer object, which is copied back after it closes.
// What happens next depends on the modal answer: OK appends the row or redraws, Cancel may still
// rebuild the list, and any other answer rolls back with a message.
void Accounts::OnBITMAPBUTTONNouveauMouvementClick(wxCommandEvent&)
{
    CloseOpenReports();
    if (stocksAccountShown)
    {
        NewSecuritiesTransaction();
        return;
    }
    tiers.Sort();

    dtxMouvementCC = new MouvementCCDTX();
    // A reference to the heap object, so d is valid only until the delete near the end.
    MouvementCCDTX& d = *dtxMouvementCC;
    HandFrameState(*this, &d);
    d.AccountType = compteType;
    d.Compte = compte;
    d.NewTransaction = true;
    d.ReconciliationShown = ReconciliationWindowShown();
    d.Ordinal = "-1";
    d.PreviousMonth = checkBoxPreviousMonth != nullptr && checkBoxPreviousMonth->GetValue();
    d.RowTop = 0;

    dialogMouvementCC = new MouvementCC(this, ID_MOUVEMENTCC, _("Financial account operation"));
    dialogMouvementCC->dtx = d;
    answer = dialogMouvementCC->ShowModal();
    bool checkMenus = false;
    // Cancel copies back too, because RebuildList is read in that case as well.
    if (answer == wxID_OK || answer == wxID_CANCEL)
        d = dialogMouvementCC->dtx;
    GuardDatabase(this, {db}, [&] {
        if (answer == wxID_OK)
        {
            // A life insurance account is redrawn as a whole; other types get just the new row.
            if (compteType == "Life Insurance")
                RefreshDisplay(compte, cutoffDate, checkBoxPresentationReleve->GetValue(), false);
            else
            {
                AppendEnteredTransaction(*this, d);
                checkMenus = true;
            }
        }
        else if (answer == wxID_CANCEL)
        {
            // A cancelled form can still ask for a rebuild, which resets the sort to date and
            // amount.
            if (d.RebuildList)
            {
                sortOrder = " DateOperation ASC, Montant ASC";
                displayTotalsToDate = false;
                SortAndDisplayTransactionsCC(OneQuoteToTwo(compte), compteType, soldeInitial, displayTotalsToDate,
                                             &sortOrder, cutoffDate, false, wxString());
            }
        }
        else
        {
            RollbackQuietly(db);
            wxMessageBox(_("Updatefailed. Please retry"), _("Message"), wxOK | wxCENTRE, this);
        }
    });
    dialogMouvementCC->Destroy();
    dialogMouvementCC = nullptr;
    delete dtxMouvementCC;
    dtxMouvementCC = nullptr;
    // Left until the dialog and its transfer object are gone, and done only after a row was handed
    // to the list.
    if (checkMenus)
        GuardDatabase(this, {}, [&] { CheckMenus(db); });
    buttonOrdonner->Enable(true);
}
