#pragma once
// Data carried from the main window to the member list.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class MembershipDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(MembershipDTX);

public:
    wxSQLite3Database* Database = nullptr; // the open fiscal year's base
    wxString ExerciseStartYear;            // prefix of the year's card numbers
    wxString FeeCategory;                  // the category of membership fees
    wxString Spare;
    wxString ExportFolder; // ending with "/"
    wxFont Font;
    wxArrayString* MonthLabels = nullptr;
    wxString HeaderText;
};
