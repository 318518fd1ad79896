#pragma once
// A data folder with a global base and a year base made by the program, its
// accounts recorded as the account form does and its rows as entry writes
// them (a number from the shared counter, the row text of CreateSQLMouvement).

#include "dbhelpers.h"
#include "harness.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace pending
{

struct Row
{
    wxString compte, date, instrument, tier, sense;
    long montant;
    wxString categorie, note = "", nature = "", noteDetail = "";
};

// A current account of that English type, recorded by the account form's code.
void RecordAccount(wxSQLite3Database& db, const wxString& name, const wxString& type = "Checking");
// Writes the row into table under a new number; gives the number.
wxString RecordRow(wxSQLite3Database& db, wxSQLite3Database& global, const wxString& table, const Row& row);

class PendingTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::string> Table(const char* table, wxSQLite3Database* base = nullptr);
    wxString YearFile() const { return temp.File("Tallora2025.db"); }
    wxString NextYearFile() const { return temp.File("Tallora2026.db"); }
    wxString GlobalFile() const { return temp.File("Tallora.db"); }
    wxSQLite3Database db;
    wxSQLite3Database global;
};

} // namespace pending
