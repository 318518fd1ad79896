#pragma once
// The future-date warning's inputs (font, global base, position) and its
// answer: whether the warning stays on.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/wxsqlite3.h>

class FutureTransactionDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(FutureTransactionDTX);

public:
    bool DisplayWarning = false; // out, after "Remember"
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    int PositionX = 0;
    int PositionY = 0;
};
