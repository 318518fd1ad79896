#pragma once
// In: the prompt. Out: the chosen day as "YYYY-MM-DD".

#include <wx/object.h>
#include <wx/string.h>

class ChoixDateDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixDateDTX);

public:
    ChoixDateDTX();
    ChoixDateDTX(const ChoixDateDTX& other);
    ~ChoixDateDTX() override = default;
    ChoixDateDTX& operator=(const ChoixDateDTX& other);
    bool operator==(const ChoixDateDTX& other) const;
    void Copy(const ChoixDateDTX& other);
    void Init();

    wxString SelectedDate;
    wxString Prompt;
};
