#pragma once
// In: the disk letters to offer, one character each. Out: the one chosen.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class ChoixDisqueDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixDisqueDTX);

public:
    ChoixDisqueDTX();
    ChoixDisqueDTX(const ChoixDisqueDTX& other);
    ~ChoixDisqueDTX() override = default;
    ChoixDisqueDTX& operator=(const ChoixDisqueDTX& other);
    bool operator==(const ChoixDisqueDTX& other) const;
    void Copy(const ChoixDisqueDTX& other);
    void Init();

    wxString SelectedDisk;
    wxString DiskLetters;
    wxFont Font;
};
