#pragma once
// A data folder of real year files made by the program's own schema code,
// with accounts, rows and groups written by its recording functions.

#include "dbhelpers.h"
#include "harness.h"

#include <wx/arrstr.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

namespace querytest
{

class Books
{
public:
    explicit Books(const testsupport::TempDir& temp);
    ~Books();

    // Makes the year file of a label ("2024" or "2023-2024").
    wxString AddYear(const wxString& label);
    wxString File(const wxString& label) const;
    void AddAccount(const wxString& label, const wxString& name, const wxString& type = "Checking");
    // A transaction as the entry writes it (sense "D" or "C", cents).
    void AddRow(const wxString& label, const wxString& account, const wxString& date, const wxString& sense,
                long cents, const wxString& tier, const wxString& category = "Food",
                const wxString& mark = wxString(), const wxString& note = wxString(),
                const wxString& instrument = "Check", const wxString& nature = wxString());
    void AddGroupRows(const wxString& label, int mode, const wxString& group, const wxArrayString& members);
    void AddCategory(const wxString& label, const wxString& main, const wxString& sub);

    // Every database file of the folder.
    wxArrayString Files() const;
    // A dump of every file (name, tables' rows) to compare before and after.
    std::map<std::string, std::vector<std::string>> Dump() const;

    wxString folder;
    wxString global;
    wxSQLite3Database globalDb;
};

// A user's choice in a list or of a radio button, with its event.
void Select(wxListBox* list, int at);
void Choose(wxRadioButton* radio);

} // namespace querytest
