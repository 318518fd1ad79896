/*
 * Builds the data the import tests run on and reads it back: QIF text becomes settled records in
 * memory, and year files on disk get accounts and rows. SetUp creates the global base and leaves
 * its connection open for the test, whereas AddAccount, AddRow and Dump take a year file by its
 * path and open and close it themselves, so they hold no connection between calls. MakeYear has to
 * come before them, since they work on tables that must already exist.
 */
#include "fixture.h"

#include "accounts/account_recording.h"
#include "foundation/ordinal.h"
#include "foundation/text.h"

#include <wx/ffile.h>

namespace qiftest
{

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(wxString::FromUTF8(name));
    return list;
}

std::vector<wxString> Lines(const wxString& text)
{
    return SplitTextLines(DecodeQifText(text.utf8_string()));
}

void ExecOne(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    db.ExecuteUpdate(sql);
    db.Close();
}

void WriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

void Read(Reading& reading, const wxString& text, const std::map<wxString, wxString>& answers, long todayYear,
          const wxArrayString& instruments)
{
    reading.file = ReadQifFile(text, todayYear, "Solde initial", "Transfer");
    reading.result = reading.file.result;
    // A text that cannot be read stops here with its code in result, and the records of a fresh
    // Reading stay empty.
    if (reading.result != QifLast)
        return;
    reading.reader.instrumentNames = instruments;
    // The callback refers to reading but holds its own copy of answers, so the Reading must stay
    // in place while its reader can ask, and the map may be a temporary. With answers {"101":
    // "Check"}, code 101 yields Check and true, while ATM yields false and leaves *answer
    // untouched; both are in asked, since a code is noted before the lookup.
    reading.reader.askCode = [&reading, answers](const wxString& code, bool, wxString* answer) {
        reading.asked.Add(code);
        const auto found = answers.find(code);
        if (found == answers.end())
            return false;
        *answer = found->second;
        return true;
    };
    reading.records = reading.file.records;
    reading.result = SettleQifRecords(reading.reader, reading.records);
}

void QifFolder::SetUp()
{
    globalFile = Folder() + "Tallora.db";
    testsupport::OpenNewGlobalBase(global, globalFile);
}

void QifFolder::TearDown()
{
    if (global.IsOpen())
        global.Close();
}

wxString QifFolder::MakeYear(const wxString& label)
{
    testsupport::MakeYearFile(YearFile(label));
    return YearFile(label);
}

void QifFolder::AddAccount(const wxString& file, const wxString& name, const wxString& balance)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = "Checking";
    form.typeChosen = true;
    form.balance = balance;
    form.separatorComma = false;
    form.cardCutoffDay = "25";
    form.debitMonthEnd = true;
    form.statementMonthEnd = true;
    form.rankInstrument = "2";
    form.rankDateOperation = "1";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = "EUR";
    form.bank = "Bank";
    wxSQLite3Database db;
    db.Open(file);
    const accounts::RecordResult result = accounts::RecordAccount(
        &db, false, form, accounts::StoredAccount(), accounts::AccountLists(), accounts::ShareCategories());
    db.Close();
    // Checked after Close, so a failure leaves no connection open. ASSERT_EQ returns from this
    // helper only; the calling test runs on.
    ASSERT_EQ(result.outcome, accounts::RecordOutcome::Recorded);
}

void QifFolder::AddRow(const wxString& file, long ordinal, const wxString& account, const wxString& date,
                    const wxString& sense, long cents)
{
    wxSQLite3Database db;
    db.Open(file);
    db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", wxString::Format("%ld", ordinal), account, date, date,
                                        "Check", "Shop", sense, wxString::Format("%ld", cents), "Food", "", "",
                                        0L, "", ""));
    db.Close();
}

std::vector<std::string> QifFolder::Dump(const wxString& file)
{
    wxSQLite3Database db;
    db.Open(file);
    std::vector<std::string> dump;
    for (const std::string& table : testsupport::Tables(db))
    {
        // The heading keeps an empty table visible in the dump, and rowid order lets dumps of
        // unchanged tables compare equal.
        dump.push_back("== " + table);
        for (const std::string& row : Rows(db, "SELECT * FROM \"" + wxString::FromUTF8(table) + "\" ORDER BY rowid"))
            dump.push_back(row);
    }
    db.Close();
    return dump;
}

void QifFolder::OctoberToSeptember()
{
    Exec(global, "DELETE FROM ExerciseDates;"
                 "INSERT INTO ExerciseDates (MonthStartOfExercise,MonthEndOfExercise) VALUES ('10','9')");
}

} // namespace qiftest
