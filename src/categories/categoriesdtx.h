#pragma once
// Data carried between the category manager and its callers: the main
// window's "Categories" command (management mode) and the forms that pick or
// add a category (pick mode).

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class CategoriesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CategoriesDTX);

public:
    wxSQLite3Database* Database = nullptr; // the open fiscal year
    bool PickMode = false;
    wxArrayString* PrototypeBanks = nullptr;       // the caller's MouvementsType columns,
    wxArrayString* PrototypeCategories = nullptr;  // reloaded by the caller after the dialog
    wxArrayString* PrototypeInstruments = nullptr;
    bool CategoriesModified = false; // out: stored rows were re-filed under another category
    wxString SelectedCategory;       // out: the path added last, or the one chosen
    wxArrayString* SelectedCategories = nullptr; // in/out: every added path is appended
    bool ReturnSelection = false;
    wxArrayString* CategoryList = nullptr; // the caller's sorted paths, kept up to date in place
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxArrayString* YearDatabases = nullptr; // every ".db" file of the data folder
    bool CategoriesDeleted = false;         // out: a category was deleted
};
