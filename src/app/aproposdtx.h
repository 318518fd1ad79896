#pragma once
// What the about box shows, filled by the frame.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class AproposDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(AproposDTX);

public:
    AproposDTX();
    AproposDTX(const AproposDTX& other);
    ~AproposDTX() override = default;
    AproposDTX& operator=(const AproposDTX& other);
    bool operator==(const AproposDTX& other) const;
    void Copy(const AproposDTX& other);
    void Init();

    wxString ApplicationName;
    wxString BuildDate;
    wxString DataFolder;
    wxFont Font;
    wxString Version;
};
