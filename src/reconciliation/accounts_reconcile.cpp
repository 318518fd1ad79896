// The statement-matching window as the main frame holds it: made by the
// first "Reconcile" of the run, then kept and shown again.

#include "app/accounts.h"

#include "reconciliation/rapprochement.h"
#include "reconciliation/rapprochementdtx.h"
#include "reconciliation/shownmarks.h"

// Both objects are made only while their pointers are null, whereas the fields below are set on
// each call, so that they follow a changed database, font or account list.
void PrepareMatchingWindow(Accounts& frame)
{
    if (frame.dialogRapprochement == nullptr)
        frame.dialogRapprochement =
            new Rapprochement(&frame, ID_RAPPROCHEMENT, _("Reconciliation"), wxDefaultPosition, wxSize(700, 300),
                              wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP |
                                  wxTAB_TRAVERSAL);
    if (frame.dtxRapprochement == nullptr)
        frame.dtxRapprochement = new RapprochementDTX;
    frame.dtxRapprochement->Database = frame.db;
    frame.dtxRapprochement->Font = frame.applicationFont;
    frame.dtxRapprochement->AccountList = &frame.currentAccounts;
}

void Accounts::OnMENUITEMGestionReconcileClick(wxCommandEvent&)
{
    PrepareMatchingWindow(*this);
    dtxRapprochement->Font = applicationFont;
    dtxRapprochement->DbFilePrefix = dataFolder + appName;
    dtxRapprochement->DataFolder = dataFolder;
    dtxRapprochement->YearList = &qifFiles;
    // The window works on its own copy of the object, taken once the fields are filled. It must
    // precede Show, which initialises the dialog and so runs TransferDataToWindow on these values;
    // a field set later would not reach the window.
    dialogRapprochement->dtx = *dtxRapprochement;
    dialogRapprochement->Show();
}
