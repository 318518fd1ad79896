#pragma once
// A year file made by the program in a temporary folder, its categories
// added by the category manager's own rules, and a few helpers to file rows
// under them and read the files back.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/window.h>
#include <wx/wxsqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cattest
{

using Lines = std::vector<std::string>;
using testsupport::Count;
using testsupport::Exec;
using testsupport::Rows;
using testsupport::Scalar;

// A transaction row (Mouvements or MouvementsEnAttente).
void AddMovement(wxSQLite3Database& db, long ordinal, const wxString& category, const wxString& sense = "D",
                 long cents = 1000, const wxString& nature = wxString(), const wxString& table = "Mouvements");
void AddMovement(const wxString& file, long ordinal, const wxString& category, const wxString& sense = "D",
                 long cents = 1000, const wxString& nature = wxString(), const wxString& table = "Mouvements");
// A third party's remembered defaults.
void AddDefaults(wxSQLite3Database& db, const wxString& tier, const wxString& category,
                 const wxString& instrument = "Check", const wxString& bank = "Bank");
// Categories added as the manager adds them, list kept as it keeps it.
void AddCategories(wxSQLite3Database& db, wxArrayString& list, const std::vector<const char*>& paths);

class YearTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxString yearFile;
    wxSQLite3Database year;
    wxArrayString list; // the frame's categoryNames

    void Add(const std::vector<const char*>& paths) { AddCategories(year, list, paths); }
    Lines Query(const wxString& sql) { return Rows(year, sql); }
};

template <class T>
T* Control(wxWindow* window, int id)
{
    T* control = dynamic_cast<T*>(window->FindWindow(id));
    if (control == nullptr)
        throw std::runtime_error("no control " + std::to_string(id));
    return control;
}

} // namespace cattest
