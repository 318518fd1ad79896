/*
 * Holds what the caller sets before showing the chooser; TransferDataToWindow accepts a null
 * Database.
 */
#pragma once
// Data carried to the expense-report chooser.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class ChoixNoteDeFraisDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixNoteDeFraisDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxFont Font;
    wxString Title;
};
