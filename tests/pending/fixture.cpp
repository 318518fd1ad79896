/*
 * Fills test databases through the program's own recording code, so tests start from data as the
 * program stores it. SetUp creates a fresh global base and a year base; the two free functions
 * then add accounts and rows. A row's number comes from the global base while the row itself goes
 * to the year base, so both must be open when a row is recorded.
 */
#include "fixture.h"

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "foundation/ordinal.h"

namespace pending
{

void RecordAccount(wxSQLite3Database& db, const wxString& name, const wxString& type)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = type;
    form.typeChosen = true;
    form.balance = "0";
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
    form.currency = "EUR";
    const accounts::RecordResult result =
        accounts::RecordAccount(&db, false, form, accounts::StoredAccount(), accounts::AccountLists(), {});
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(result.outcome, accounts::RecordOutcome::Recorded) << name;
}

wxString RecordRow(wxSQLite3Database& db, wxSQLite3Database& global, const wxString& table, const Row& row)
{
    const wxString ordinal = GetNewOrdinal(&global);
    EXPECT_NE(ordinal, "-1");
    // The one date serves as operation and accounting date alike, and montant is in cents.
    db.ExecuteUpdate(CreateSQLMouvement(false, table, ordinal, row.compte, row.date, row.date, row.instrument,
                                        row.tier, row.sense, wxString::Format("%ld", row.montant), row.categorie,
                                        "", row.note, 7L, row.nature, row.noteDetail));
    return ordinal;
}

void PendingTest::SetUp()
{
    testsupport::OpenNewGlobalBase(global, GlobalFile());
    testsupport::OpenNewYearBase(db, YearFile());
}

void PendingTest::TearDown()
{
    // A test may already have closed these handles to let the frame open the files.
    if (db.IsOpen())
        db.Close();
    if (global.IsOpen())
        global.Close();
    DataFolderTest::TearDown();
}

std::vector<std::string> PendingTest::Table(const char* table, wxSQLite3Database* base)
{
    return testsupport::Rows(base ? *base : db, wxString("SELECT * FROM ") + table + " ORDER BY Ordinal");
}

} // namespace pending
