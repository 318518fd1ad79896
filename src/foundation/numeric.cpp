// Digit-only checks of text fields and grid cells.

#include "foundation/numeric.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace
{

// ToLong fails on an empty string, so a cleared field is let through first; "-" alone is refused.
bool IsAccepted(const wxString& value)
{
    long number = 0;
    return value.empty() || value.ToLong(&number);
}

void TellDigitsOnly(wxWindow* near)
{
    wxMessageBox(_("Digits only"), _("Message"), wxOK | wxCENTRE,
                 near != nullptr ? wxGetTopLevelParent(near) : nullptr);
}

} // namespace

// One character goes per call: "12a" becomes "12", and the result is still false. The caret is set
// again because SetValue does not keep it at the end.
bool CheckNumeric(wxTextCtrl* field)
{
    wxString value = field->GetValue();
    if (IsAccepted(value))
        return true;
    TellDigitsOnly(field);
    value.RemoveLast();
    field->SetValue(value);
    field->SetInsertionPointEnd();
    return false;
}

bool CheckNumeric(wxGrid* grid, int row, int column)
{
    // Without a table there is no cell to read, so the check passes.
    if (grid->GetTable() == nullptr)
        return true;
    wxString value = grid->GetCellValue(row, column);
    if (IsAccepted(value))
        return true;
    TellDigitsOnly(grid);
    value.RemoveLast();
    grid->SetCellValue(row, column, value);
    return false;
}
