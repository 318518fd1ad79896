#include "fixture.h"

namespace yearops
{

void MakeGlobalFile(const wxString& path, long counter)
{
    Exec(path, wxString::Format("CREATE TABLE Ordinals (Ordinal INTEGER);"
                                "INSERT INTO Ordinals VALUES ('%ld')",
                                counter));
}

void ExecOne(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    db.ExecuteUpdate(sql);
    db.Close();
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
