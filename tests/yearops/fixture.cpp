#include "fixture.h"

#include "database/yearschema.h"
#include "database/yearupgrade.h"

#include <wx/tokenzr.h>

namespace yearops
{

void MakeYearFile(const wxString& path)
{
    // A base as the program makes it and opens it: created, then upgraded.
    wxSQLite3Database db;
    db.Open(path);
    const TermTranslator same = [](const wxString& term) { return term; };
    CreateYearBaseTables(db, same);
    YearUpgradeSettings settings;
    settings.yearFile = path;
    settings.principalCurrency = "EUR";
    settings.translate = same;
    wxString log;
    EXPECT_TRUE(UpgradeYearBase(db, settings, log)) << log.utf8_string();
    if (db.IsOpen())
        db.Close();
}

void MakeGlobalFile(const wxString& path, long counter)
{
    Exec(path, wxString::Format("CREATE TABLE Ordinals (Ordinal INTEGER);"
                                "INSERT INTO Ordinals VALUES ('%ld')",
                                counter));
}

void Exec(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    db.Begin();
    wxStringTokenizer statements(sql, ";", wxTOKEN_STRTOK);
    while (statements.HasMoreTokens())
        db.ExecuteUpdate(statements.GetNextToken());
    db.Commit();
    db.Close();
}

void ExecOne(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    db.ExecuteUpdate(sql);
    db.Close();
}

wxString Scalar(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    wxString value = rows.NextRow() ? rows.GetAsString(0) : wxString();
    rows.Finalize();
    db.Close();
    return value;
}

long Count(const wxString& file, const wxString& sql)
{
    long n = 0;
    Scalar(file, sql).ToLong(&n);
    return n;
}

std::vector<std::string> Rows(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    std::vector<std::string> out;
    while (rows.NextRow())
    {
        wxString line;
        for (int i = 0; i < rows.GetColumnCount(); ++i)
            line += (i ? "|" : "") + (rows.IsNull(i) ? wxString("NULL") : rows.GetAsString(i));
        out.push_back(line.utf8_string());
    }
    rows.Finalize();
    db.Close();
    return out;
}

HeldReader::HeldReader(const wxString& file, const wxString& table)
{
    db.Open(file);
    rows = db.ExecuteQuery("SELECT * FROM " + table);
    EXPECT_TRUE(rows.NextRow()) << "the reader needs a row to hold";
}

HeldReader::~HeldReader()
{
    rows.Finalize();
    db.Close();
}

void AddRows(const wxString& file, const wxString& table, const std::vector<Row>& rows)
{
    wxSQLite3Database db;
    db.Open(file);
    db.Begin();
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO " + table +
        " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit,"
        " Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')");
    for (const Row& row : rows)
    {
        insert.Reset();
        insert.Bind(1, wxLongLong(row.ordinal));
        insert.Bind(2, row.compte);
        insert.Bind(3, row.date);
        insert.Bind(4, row.date);
        insert.Bind(5, row.instrument);
        insert.Bind(6, row.tier);
        insert.Bind(7, row.sense);
        insert.Bind(8, wxLongLong(row.montant));
        insert.Bind(9, row.categorie);
        insert.Bind(10, row.rapprochement);
        insert.Bind(11, row.note);
        insert.Bind(12, row.nature);
        insert.ExecuteUpdate();
    }
    db.Commit();
    db.Close();
}

} // namespace yearops
