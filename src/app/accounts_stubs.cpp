// Empty member functions of the main frame that the event table and the
// shell call, kept until their subsystem defines them. Each subsystem deletes
// its own group when it lands its definitions.

#include "app/accounts.h"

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

