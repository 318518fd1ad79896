#pragma once
// In: the prompt. Out: the chosen day as "YYYY-MM-DD".

#include <wx/object.h>
#include <wx/string.h>

class ChoixDateDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixDateDTX);

public:
    wxString SelectedDate;
    wxString Prompt;
};
