#pragma once
// In: the disk letters to offer, one character each. Out: the one chosen.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class ChoixDisqueDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixDisqueDTX);

public:
    wxString SelectedDisk;
    wxString DiskLetters;
    wxFont Font;
};
