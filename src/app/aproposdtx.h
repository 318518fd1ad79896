#pragma once
// What the about box shows, filled by the frame.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class AproposDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(AproposDTX);

public:
    wxString ApplicationName;
    wxString BuildDate;
    wxString DataFolder;
    wxFont Font;
    wxString Version;
};
