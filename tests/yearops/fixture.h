#pragma once
// Year files and a global file in a temporary data folder, filled with a few
// statements, for the fiscal-year tests.

#include "harness.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <memory>
#include <vector>

namespace yearops
{

// A year file with the program's schema and seed rows.
void MakeYearFile(const wxString& path);
// A global file with its counter at the given value.
void MakeGlobalFile(const wxString& path, long counter = 0);

// Runs statements (separated by ";") on a file in one transaction.
void Exec(const wxString& file, const wxString& sql);
// Runs one statement as it stands (a trigger's body holds ";").
void ExecOne(const wxString& file, const wxString& sql);
// First column of the first row, as text ("" when no row or NULL).
wxString Scalar(const wxString& file, const wxString& sql);
long Count(const wxString& file, const wxString& sql);
// Every row of a query, its columns joined by "|", rows in query order.
std::vector<std::string> Rows(const wxString& file, const wxString& sql);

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

} // namespace yearops
