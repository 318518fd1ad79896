#pragma once
// Year files and a global file in a temporary data folder, filled with a few
// statements, for the fiscal-year tests.

#include "dbhelpers.h"
#include "harness.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <memory>
#include <vector>

namespace yearops
{

// Year files made by the program, statements run and rows read on files.
using testsupport::Count;
using testsupport::Exec;
using testsupport::MakeYearFile;
using testsupport::Rows;
using testsupport::Scalar;

// A global file holding only its counter, at the given value.
void MakeGlobalFile(const wxString& path, long counter = 0);

// Runs one statement as it stands (a trigger's body holds ";").
void ExecOne(const wxString& file, const wxString& sql);

// Another connection in the middle of reading a table: its lock on the file
// keeps any writer from committing until the object goes away.
class HeldReader
{
public:
    HeldReader(const wxString& file, const wxString& table);
    ~HeldReader();

private:
    wxSQLite3Database db;
    wxSQLite3ResultSet rows;
};

// One transaction row for an INSERT (the columns of Mouvements in order).
struct Row
{
    long ordinal;
    wxString compte, date, instrument, tier, sense;
    long montant;
    wxString categorie, rapprochement = "", note = "", nature = "";
};
void AddRows(const wxString& file, const wxString& table, const std::vector<Row>& rows);

// ---- Fixtures written by the program's own functions

// A current account as the account form records it (type in English, opening
// balance typed with a comma).
void RecordAccount(wxSQLite3Database& db, const wxString& name, const wxString& balance = "0",
                   const wxString& currency = "EUR");
// The account form's rename of a current account.
void RenameAccount(wxSQLite3Database& db, const wxString& oldName, const wxString& newName);
// A transaction row as entry writes it: a number from the global counter and
// the row text of CreateSQLMouvement. Gives its number.
wxString RecordRow(wxSQLite3Database& db, wxSQLite3Database& global, const wxString& table, const Row& row);

} // namespace yearops
