#pragma once
// Data carried between the frame and the shortlist dialog.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class MostFrequentThirdPartiesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(MostFrequentThirdPartiesDTX);

public:
    wxSQLite3Database* Database = nullptr;
    long CurrentMonth = 0;
    long CurrentYear = 0;
    wxString ExerciseBaseFile; // the current year's file
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxArrayString* ShortlistToTrim = nullptr; // the frame's shortlist
    wxArrayString* Shortlist = nullptr;       // the same list, refilled by Regenerate
};
