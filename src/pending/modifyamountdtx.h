#pragma once
// Data carried between the pending list and its new-amount dialog.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class ModifyAmountDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ModifyAmountDTX);

public:
    wxString Amount; // in: the current amount; out: the new one, as typed
    wxFont Font;
    bool SeparatorComma = false;
};
