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
    SelectBankStatementDTX() = default;
    SelectBankStatementDTX(const SelectBankStatementDTX& other) : wxObject() { Copy(other); }
    ~SelectBankStatementDTX() override = default;
    SelectBankStatementDTX& operator=(const SelectBankStatementDTX& other)
    {
        Copy(other);
        return *this;
    }
    bool operator==(const SelectBankStatementDTX& other) const
    {
        return StatementStartDate == other.StatementStartDate && Font == other.Font &&
               StatementDay == other.StatementDay && SelectedStartDate == other.SelectedStartDate;
    }
    void Copy(const SelectBankStatementDTX& other)
    {
        StatementStartDate = other.StatementStartDate;
        Font = other.Font;
        StatementDay = other.StatementDay;
        SelectedStartDate = other.SelectedStartDate;
    }
    void Init() {}

    wxString StatementStartDate; // the latest period's first day
    wxFont Font;
    long long StatementDay = 0; // 99: the month's end
    wxString SelectedStartDate;
};
