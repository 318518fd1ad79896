#pragma once
// Data carried between the loan-limit dialog and its caller.

#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class UpdateLoanLimitDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(UpdateLoanLimitDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxString LimitText; // out: the new limit, decimal text of its cents
    wxString Account;   // out: the loan account it was set for
};
