/*
 * Fills the tests' SQLite files by two routes. ExecOne and AddRows open a file by path, write
 * plain SQL and close it, so the caller chooses each value, ordinals included. RecordAccount,
 * RenameAccount and RecordRow work on connections the caller has already opened and go through the
 * program's own functions.
 */
#include "fixture.h"

#include "accounts/account_recording.h"
#include "foundation/ordinal.h"

namespace yearops
{

void MakeGlobalFile(const wxString& path, long counter)
{
    // The column's INTEGER affinity turns the quoted text into a number: '50' is stored as 50.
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
    // The unfinished SELECT is what keeps the shared lock; on an empty table it would end at once
    // and hold nothing.
    rows = db.ExecuteQuery("SELECT * FROM " + table);
    EXPECT_TRUE(rows.NextRow()) << "the reader needs a row to hold";
}

HeldReader::~HeldReader()
{
    // The statement goes first: SQLite won't fully close a connection that still has one open.
    rows.Finalize();
    db.Close();
}

void AddRows(const wxString& file, const wxString& table, const std::vector<Row>& rows)
{
    wxSQLite3Database db;
    db.Open(file);
    // One transaction for the whole list: if an insert throws, none of the rows is committed.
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
        // An amount is in hundredths: 80 is shown as 0,80.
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

namespace
{

// Only the name, balance and currency vary; separatorComma has to match the way the balance is
// typed.
accounts::AccountForm FormFor(const wxString& name, const wxString& balance, const wxString& currency)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = "Checking";
    form.typeChosen = true;
    form.balance = balance;
    form.separatorComma = true;
    form.cardCutoffDay = "25";
    form.bank = "Banque";
    form.debitMonthEnd = true;
    form.statementMonthEnd = true;
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = currency;
    return form;
}

} // namespace

void RecordAccount(wxSQLite3Database& db, const wxString& name, const wxString& balance, const wxString& currency)
{
    const accounts::RecordResult result = accounts::RecordAccount(
        &db, false, FormFor(name, balance, currency), accounts::StoredAccount(), accounts::AccountLists(), {});
    ASSERT_EQ(result.outcome, accounts::RecordOutcome::Recorded) << name;
}

void RenameAccount(wxSQLite3Database& db, const wxString& oldName, const wxString& newName)
{
    // The form starts from the stored account, so the name is the only field that changes.
    const accounts::StoredAccount stored =
        accounts::LoadStoredAccount(&db, oldName, accounts::GetAccountType(&db, oldName));
    ASSERT_TRUE(stored.found) << oldName;
    accounts::AccountForm form = accounts::FormOfStored(stored);
    form.name = newName;
    const accounts::RecordResult result =
        accounts::RecordAccount(&db, true, form, stored, accounts::AccountLists(), {});
    ASSERT_EQ(result.outcome, accounts::RecordOutcome::Recorded) << oldName;
}

wxString RecordRow(wxSQLite3Database& db, wxSQLite3Database& global, const wxString& table, const Row& row)
{
    // row.ordinal is ignored here. A failed check doesn't stop the insert, since ASSERT can't be
    // used in a function returning a value.
    const wxString ordinal = GetNewOrdinal(&global);
    EXPECT_NE(ordinal, "-1");
    db.ExecuteUpdate(CreateSQLMouvement(false, table, ordinal, row.compte, row.date, row.date, row.instrument,
                                        row.tier, row.sense, wxString::Format("%ld", row.montant), row.categorie,
                                        row.rapprochement, row.note, 0L, row.nature, wxString()));
    return ordinal;
}

} // namespace yearops
