#pragma once
// Data carried between the pending list and its modify-or-delete question.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class ModifyOrDeleteFutureTransactionsDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactionsDTX);

public:
    wxFont Font;
    wxString Instrument; // as the list shows it
    wxString Amount;     // display text
    wxString ThirdParty;
    bool ThisOnly = true; // out: the clicked transaction alone, or it and its following copies
};
