#pragma once
// Data carried to the portfolio value chart.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class ValeursBourseDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ValeursBourseDTX);

public:
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxString Period; // one of the translated "Last 7 days", "Last 30 days", "Last 12 months", "Last 52 weeks"
};
