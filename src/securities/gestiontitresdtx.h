#pragma once
// What the main window hands the shares list: the global base, the data
// folder's files (for the delete check), the currencies, font and colours.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class wxSQLite3Database;

class GestionTitresDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(GestionTitresDTX);

public:
    wxArrayString* BaseFileList = nullptr; // every database file of the data folder
    wxArrayString* CurrencyList = nullptr; // currency codes offered
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxColour OddRowColour;
    wxColour EvenRowColour;
};
