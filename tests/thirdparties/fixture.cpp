/*
 * Fills year files with transactions and remembered defaults, and readies the databases that
 * YearsTest hands to its tests. Given a file, AddMovements opens it, passes the work to the
 * overload for an open database and closes it afterwards. SetUp leaves 2023 and 2024 as closed
 * files and keeps the global file and 2025 open.
 */
#include "fixture.h"

#include "foundation/ordinal.h"

namespace thirdpartiestest
{

void AddMovements(wxSQLite3Database& db, const std::vector<TestMovement>& rows, const wxString& table)
{
    // COALESCE turns the NULL that MAX gives on an empty table into 0, so the first row there gets
    // ordinal 1.
    long ordinal = Count(db, "SELECT COALESCE(MAX(Ordinal), 0) FROM " + table) + 1;
    db.Begin();
    for (const TestMovement& row : rows)
        db.ExecuteUpdate(CreateSQLMouvement(false, table, wxString::Format("%ld", ordinal++), row.account,
                                            row.date, row.date, row.instrument, row.tier, row.sense, "1000",
                                            row.category, "", "", 0L, "", ""));
    db.Commit();
}

void AddMovements(const wxString& file, const std::vector<TestMovement>& rows, const wxString& table)
{
    wxSQLite3Database db;
    db.Open(file);
    AddMovements(db, rows, table);
    db.Close();
}

std::vector<std::string> Strings(const wxArrayString& list)
{
    std::vector<std::string> out;
    for (const wxString& item : list)
        out.push_back(item.utf8_string());
    return out;
}

} // namespace thirdpartiestest

#include "foundation/text.h"

namespace thirdpartiestest
{

void AddPrototype(wxSQLite3Database& db, const wxString& tier, const wxString& instrument,
                  const wxString& category, const wxString& bank)
{
    // Doubled quotes keep a name such as Old'Name inside its SQL literal.
    db.ExecuteUpdate("INSERT INTO MouvementsType (Tier,Instrument,Categorie,Banque) VALUES('" + OneQuoteToTwo(tier) +
                     "','" + OneQuoteToTwo(instrument) + "','" + OneQuoteToTwo(category) + "','" +
                     OneQuoteToTwo(bank) + "')");
}

void YearsTest::SetUp()
{
    testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
    files.Add(temp.File("Tallora.db"));
    for (int y : {2023, 2024})
    {
        testsupport::MakeYearFile(File(y));
        files.Add(File(y));
    }
    testsupport::OpenNewYearBase(year, File(2025));
    files.Add(File(2025));
}

void YearsTest::TearDown()
{
    // A test may have closed either database already, as FrameTest does in its SetUp.
    if (year.IsOpen())
        year.Close();
    if (global.IsOpen())
        global.Close();
}

} // namespace thirdpartiestest
