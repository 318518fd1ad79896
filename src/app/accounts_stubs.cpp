// Empty member functions of the main frame that the event table and the
// shell call, kept until their subsystem defines them. Each subsystem deletes
// its own group when it lands its definitions.

#include "app/accounts.h"

// ---- Account view
// Until the view lists an account, the loaders only end as the view does,
// with the commands enabled, so that what is built can be reached.
wxString Accounts::LoadCompteCourant(wxString, wxString)
{
    EnableControls();
    return wxString();
}
wxString Accounts::LoadComptePret(wxString, wxString)
{
    EnableControls();
    return compteType;
}
wxString Accounts::LoadCompteTitres(wxString)
{
    EnableControls();
    return wxString();
}
void Accounts::LoadCompteConsolidation(wxString)
{
    EnableControls();
}
void Accounts::BuildCommandZone(wxString, wxString)
{
}
void Accounts::SetHeaderFont(wxSizer*, const wxFont&)
{
}
void Accounts::OnBUTTONOrdonnerClick(wxCommandEvent&)
{
}
void Accounts::OnBUTTONComptesClick(wxCommandEvent&)
{
}
void Accounts::OnComboBoxSearchSelected(wxCommandEvent&)
{
}
void Accounts::OnComboBoxSearchTextUpdated(wxCommandEvent&)
{
}
void Accounts::OnComboBoxSearchSearchEnter(wxCommandEvent&)
{
}
void Accounts::OnBUTTONSearchClick(wxCommandEvent&)
{
}
void Accounts::OnBITMAPBUTTONApplicationMinusClick(wxCommandEvent&)
{
}
void Accounts::OnBITMAPBUTTONApplicationPlusClick(wxCommandEvent&)
{
}
void Accounts::OnBITMAPBUTTONTransctionsMinusClick(wxCommandEvent&)
{
}
void Accounts::OnBITMAPBUTTONTransactionsPlusClick(wxCommandEvent&)
{
}
void Accounts::OnLISTCTRLColClick(wxListEvent&)
{
}
void Accounts::OnCCAssocieLeftUp(wxMouseEvent&)
{
}
void Accounts::OnSoldeEngageLeftUp(wxMouseEvent&)
{
}
void Accounts::OnComboSearchEnterWindow(wxMouseEvent&)
{
}
void Accounts::OnTEXTCTRLSearchSetFocus(wxFocusEvent&)
{
}

// ---- Transaction entry
void Accounts::OnBITMAPBUTTONNouveauMouvementClick(wxCommandEvent&)
{
}

// ---- Transaction list actions
void Accounts::OnBUTTONUndoClick(wxCommandEvent&)
{
}
void Accounts::OnLISTCTRLMouvmentsRightClick(wxListEvent&)
{
}
void Accounts::OnLISTCTRLModifyRepeat(wxCommandEvent&)
{
}
void Accounts::OnLISTCTRLMoveDelete(wxCommandEvent&)
{
}
void Accounts::OnLISTCTRLDeleteUngroup(wxCommandEvent&)
{
}
void Accounts::OnLISTCTRLTotalize(wxCommandEvent&)
{
}

// ---- Third parties, payment instruments and banks
void Accounts::LoadInstruments(wxString)
{
}
void Accounts::OnMENUITEMGestionTiersClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMMostFrequentThirdPartiesClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMGestionPrototypesClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMGestionInstrumentsClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMGestionBanksClick(wxCommandEvent&)
{
}

// ---- Categories and VAT classes
void Accounts::OnMENUITEMGestionCategoriesClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMCategoriesGroupsClick(wxCommandEvent&)
{
}

// ---- Pending and recurring transactions
void Accounts::SyncMouvementsEnAttente(wxString, wxString)
{
}
void Accounts::ProcessMouvementsEnAttente()
{
}
void Accounts::OnMENUITEMGestionTransactionsFuturesClick(wxCommandEvent&)
{
}

// ---- Securities and portfolio
void Accounts::OnMENUITEMGestionTitresClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMRapportHistoriqueCompteTitresClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMRapportPortefeuilleTitresClick(wxCommandEvent&)
{
}
void Accounts::UpdateActiveShares()
{
}

// ---- Bank reconciliation
void Accounts::OnMENUITEMGestionReconcileClick(wxCommandEvent&)
{
}
void Accounts::OnCHECKBOXPresentationReleveClick(wxCommandEvent&)
{
}
void Accounts::OnTimerRap(wxTimerEvent&)
{
}
void Accounts::OnLISTCTRLMouvmentsMiddleClick(wxListEvent&)
{
}
void Accounts::OnLISTCTRLReconcile(wxCommandEvent&)
{
}
void Accounts::OnLISTCTRLInsert_r(wxCommandEvent&)
{
}
void Accounts::OnBUTTONValiderSoldeLeftDown(wxMouseEvent&)
{
}
void Accounts::OnBUTTONValiderSoldeRightUp(wxMouseEvent&)
{
}

// ---- Query
void Accounts::OnBUTTONInterroClick(wxCommandEvent&)
{
}

// ---- Reports
void Accounts::OnMENUITEMRapportParCategorieClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMRapportParTiersClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMRapportBudgetClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMReleveDeCompteClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMRapportGlobalClick(wxCommandEvent&)
{
}

// ---- Budgets
void Accounts::OnMENUITEMGestionBudgetModifyClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMGestionBudgetCreateFromScratchClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMGestionBudgetCreateFromLastYearClick(wxCommandEvent&)
{
}


void Accounts::OnMENUITEMAssociationGeneralLedgerClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMAssociationMembershipClick(wxCommandEvent&)
{
}

// ---- Update check and version migration
void Accounts::OnTimerNewVersion(wxTimerEvent&)
{
}
void Accounts::OnMENUITEMCheckUpdateClick(wxCommandEvent&)
{
}
