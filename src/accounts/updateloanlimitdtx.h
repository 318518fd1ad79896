#pragma once
// Data carried between the loan-limit dialog and its caller.

#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class UpdateLoanLimitDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(UpdateLoanLimitDTX);

public:
    UpdateLoanLimitDTX();
    UpdateLoanLimitDTX(const UpdateLoanLimitDTX& other);
    ~UpdateLoanLimitDTX() override;

    void Init();
    void Copy(const UpdateLoanLimitDTX& other);
    UpdateLoanLimitDTX& operator=(const UpdateLoanLimitDTX& other);
    bool operator==(const UpdateLoanLimitDTX& other) const;

    wxSQLite3Database* Database = nullptr;
    wxString LimitText; // out: the new limit, decimal text of its cents
    wxString Account;   // out: the loan account it was set for
};
