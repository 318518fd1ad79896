#pragma once
// Data carried from the main window to the general ledger.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class GrandLivreDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(GrandLivreDTX);

public:
    wxSQLite3Database* Database = nullptr; // the open year's base (the ledger reads its own connection)
    wxString DataFolder;                   // ending with "/"
    wxString ExerciseStartYear;            // calendar year the open fiscal year starts in
    long ExerciseEndMonth = 0;
    wxString ExerciseEndYear;
    wxString ExportFolder; // ending with "/"
    wxString HeaderText;   // the open fiscal year's title
    wxFont Font;
    wxArrayString* MonthLabels = nullptr;
    wxString BaseFile; // the open fiscal year's base
    long ExerciseStartMonth = 0;
};
