#pragma once
// Data carried between the split picker and the element dialog: the names
// offered, and on OK the two names checked.

#include <wx/arrstr.h>
#include <wx/object.h>

class SplitAmountDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SplitAmountDTX);

public:
    wxArrayString* Persons = nullptr;
};
