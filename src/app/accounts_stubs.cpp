// Empty member functions of the main frame that the event table and the
// shell call, kept until their subsystem defines them. Each subsystem deletes
// its own group when it lands its definitions.

#include "app/accounts.h"

// ---- Securities and portfolio
void Accounts::OnMENUITEMRapportHistoriqueCompteTitresClick(wxCommandEvent&)
{
}
void Accounts::OnMENUITEMRapportPortefeuilleTitresClick(wxCommandEvent&)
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

