#pragma once
// What the main window hands the query dialog. The lists are the window's
// own, passed by pointer and only read.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class InterroDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(InterroDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxArrayString* YearDatabases = nullptr;
    wxArrayString* ColumnCaptionsTranslated = nullptr;
    long MonthEndOfExercise = 0;
    long MonthStartOfExercise = 0;
    wxArrayString* MonthLabels = nullptr;
    bool SeparatorComma = false;
    wxFont Font;
    int FrameWidth = 0;
    int FrameHeight = 0;
    wxFont ListFont;
    wxArrayString* DbTermsLocal = nullptr;
    wxArrayString* GroupCaptions = nullptr;
    long ExerciseEndYear = 0;
    long ExerciseStartYear = 0;
    wxString ExerciseLabel;
    wxColour DarkBlue;
    wxColour DarkGreen;
    int DateDisplayMode = 0;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxArrayString* DbTermsEnglish = nullptr;
    wxString BaseFilePrefix;
    long LatestMonth = 0;
    wxString CurrentYearCaption;
    wxColour LightBlue;
    wxColour LightGreen;
    wxArrayString* ColumnSqlNames = nullptr;
    wxString ExportFolder; // where the export's file chooser opens
};
