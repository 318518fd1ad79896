#pragma once
// What the former statement command hands its date chooser, and the
// starting date it gets back.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class SelectBankStatementDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SelectBankStatementDTX);

public:
    wxString StatementStartDate; // the latest period's first day
    wxFont Font;
    long long StatementDay = 0; // 99: the month's end
    wxString SelectedStartDate;
};
