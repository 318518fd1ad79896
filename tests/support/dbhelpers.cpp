/*
 * Builds year and global bases for tests, reads them back as plain text and checks that linked
 * rows agree with each other. New bases go through the program's own creation, upgrade and account
 * recording, so tests work on the shapes it really makes. The helpers taking a file open their own
 * connection and mostly hand over to the overload taking an open base. Results become sorted or
 * joined strings that can be compared and printed in a failure message. The consistency checks
 * gather the year files into one query, attaching a second file when there is one.
 */
#include "dbhelpers.h"

#include <wx/filename.h>

#include "accounts/account_recording.h"

#include <gtest/gtest.h>

#include "database/globaldb.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport
{

namespace
{

// Stands in for a translation and keeps each term in English, which the checks below rely on when
// they look for 'Account to account transfer'.
wxString SameTerm(const wxString& term)
{
    return term;
}

} // namespace

// Cuts the text at every ';', even inside quotes, so no value or trigger body given here may hold
// one. Each statement runs on its own: if one throws, those before it stay done unless the caller
// holds a transaction.
void Exec(wxSQLite3Database& db, const wxString& sql)
{
    wxStringTokenizer statements(sql, ";", wxTOKEN_STRTOK);
    while (statements.HasMoreTokens())
    {
        const wxString statement = statements.GetNextToken().Strip(wxString::both);
        if (!statement.empty())
            db.ExecuteUpdate(statement);
    }
}

// All statements share one transaction. If one throws, Commit is not reached and the transaction's
// destructor rolls back, leaving the file as it was.
void Exec(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    wxSQLite3Transaction transaction(&db);
    Exec(db, sql);
    transaction.Commit();
    db.Close();
}

// Gives the first column of the first row and ignores the rest; none is the answer only when there
// is no row at all.
wxString Scalar(wxSQLite3Database& db, const wxString& sql, const wxString& none)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    const wxString value = rows.NextRow() ? rows.GetAsString(0) : none;
    rows.Finalize();
    return value;
}

wxString Scalar(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    // Read only, so a wrong path throws instead of leaving a new empty base behind.
    db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
    const wxString value = Scalar(db, sql);
    db.Close();
    return value;
}

long Count(wxSQLite3Database& db, const wxString& sql)
{
    // ToLong writes nothing when there is no number to read, so such a result counts as 0.
    long value = 0;
    Scalar(db, sql).ToLong(&value);
    return value;
}

long Count(const wxString& file, const wxString& sql)
{
    long value = 0;
    Scalar(file, sql).ToLong(&value);
    return value;
}

// Each row becomes one line: 1, NULL and 'a' give "1|NULL|a". A stored text 'NULL' looks the same
// as a real one, and the order is that of the query.
std::vector<std::string> Rows(wxSQLite3Database& db, const wxString& sql)
{
    std::vector<std::string> out;
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    while (rows.NextRow())
    {
        wxString line;
        for (int i = 0; i < rows.GetColumnCount(); ++i)
            line += (i ? "|" : "") + (rows.IsNull(i) ? wxString("NULL") : rows.GetAsString(i));
        out.push_back(line.utf8_string());
    }
    rows.Finalize();
    return out;
}

std::vector<std::string> Rows(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
    std::vector<std::string> out = Rows(db, sql);
    db.Close();
    return out;
}

// Only the main base is listed, not attached ones, and the order is fixed so that lists can be
// compared directly.
std::vector<std::string> Tables(wxSQLite3Database& db)
{
    return Rows(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
}

// Flattens whole files into lines such as "Tallora2025.db: Banks: A bank". The folder is left out,
// so the same data in two places gives equal lines. Ordinals is skipped, so a counter that moved
// does not count as a difference.
std::vector<std::string> FilesRows(const std::vector<wxString>& files)
{
    std::vector<std::string> all;
    for (const wxString& file : files)
    {
        const std::string name = wxFileName(file).GetFullName().utf8_string();
        // Must come before Open, which would create the missing file. The absence becomes a line
        // of its own and so shows in a comparison.
        if (!wxFileName::FileExists(file))
        {
            all.push_back(name + ": <missing>");
            continue;
        }
        wxSQLite3Database db;
        db.Open(file);
        for (const std::string& table : Tables(db))
            if (table != "Ordinals")
                for (const std::string& row : Rows(db, "SELECT * FROM \"" + wxString::FromUTF8(table) + "\""))
                    all.push_back(name + ": " + table + ": " + row);
        db.Close();
    }
    // Rows come back in storage order, which may differ between equal bases; sorting removes that
    // difference.
    std::sort(all.begin(), all.end());
    return all;
}

// Compares by presence, not by number, so a repeated line is not noticed. With now {a, c}, before
// {a} and after {b}, the text is "+ c" and "- after b". A line that both other states hold and now
// lacks appears twice, once under each.
std::string LinesDifference(const std::vector<std::string>& now, const std::vector<std::string>& before,
                            const std::vector<std::string>& after)
{
    const auto holds = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    std::string text;
    for (const std::string& line : now)
        if (!holds(before, line) && !holds(after, line))
            text += "+ " + line + "\n";
    for (const std::vector<std::string>* other : {&before, &after})
        for (const std::string& line : *other)
            if (!holds(now, line))
                text += std::string(other == &before ? "- before " : "- after ") + line + "\n";
    return text;
}

// Creates the tables and then runs the upgrade on them, in that order, as the upgrade works on an
// existing base. The base stays open for the caller, and a failed upgrade throws with its log.
void OpenNewYearBase(wxSQLite3Database& db, const wxString& path)
{
    db.Open(path);
    CreateYearBaseTables(db, SameTerm);
    YearUpgradeSettings settings;
    settings.yearFile = path;
    settings.principalCurrency = "EUR";
    settings.translate = SameTerm;
    wxString log;
    if (!UpgradeYearBase(db, settings, log))
        throw std::runtime_error("year base not upgraded: " + log.utf8_string());
}

void MakeYearFile(const wxString& path)
{
    wxSQLite3Database db;
    OpenNewYearBase(db, path);
    db.Close();
}

// Works on a file of the present shape and only once: a second call would find no column Tier to
// rename.
void BringToPreviousShape(const wxString& path)
{
    wxSQLite3Database db;
    db.Open(path);
    for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsType"})
        db.ExecuteUpdate(wxString::Format("ALTER TABLE %s RENAME COLUMN Tier TO Tiers", table));
    // The version of that shape knew no mark of this one's upgrade.
    db.ExecuteUpdate("PRAGMA user_version = 0");
    db.Close();
}

void OpenNewGlobalBase(wxSQLite3Database& db, const wxString& path)
{
    // Throwing here stops a test at the cause rather than at its first query.
    if (!CreateGlobalDB(db, path, 11, "2.2122"))
        throw std::runtime_error("global base not created");
}

namespace
{

// The checks of ExpectLinkedRowsWhole over the year files named by schemas
// on db: each row carries its file (F), so that a group and a transfer must
// be whole within one file, while a reference is held once over all of them.
void ExpectWholeIn(wxSQLite3Database& db, const std::vector<wxString>& schemas)
{
    wxString all, accounts;
    for (const wxString& schema : schemas)
    {
        // UNION ALL is needed because equal rows must all be counted; two files give four SELECTs.
        // NULL in Note or Nature becomes '' since NULL equals nothing in a join and would drop
        // rows from the NOT IN filters.
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            all += wxString(all.empty() ? "" : " UNION ALL ") + "SELECT '" + schema + "' AS F, '" + table +
                   "' AS T, Ordinal, Compte, DateOperation, Tier, DebitCredit, Montant, Categorie, "
                   "IFNULL(Note, '') AS Note, IFNULL(Nature, '') AS Nature FROM " + schema + "." + table;
        // These names tell a transfer from a payment to a third party: a row whose Tier is not
        // among them is not paired. UNION lists an account held by both files once.
        accounts += wxString(accounts.empty() ? "" : " UNION ") + "SELECT Compte FROM " + schema + ".ComptesCourants";
    }
    const wxString rows = "WITH r AS (" + all + ") ";
    // The LEFT JOIN keeps an element that has no bank line, with 0 in place of its count. Two bank
    // lines with the same reference and account give 2, so both faults are listed.
    EXPECT_EQ(Rows(db, rows + ", g AS (SELECT F, Compte, Note, COUNT(*) AS n FROM r WHERE Nature = 'Global' "
                              "GROUP BY F, Compte, Note) "
                              "SELECT e.F, e.T, e.Ordinal, e.Compte, e.Note, IFNULL(g.n, 0) FROM r e LEFT JOIN g "
                              "ON g.F = e.F AND g.Compte = e.Compte AND g.Note = e.Note "
                              "WHERE e.Nature IN ('Detail', 'Multi') AND IFNULL(g.n, 0) <> 1"),
              std::vector<std::string>())
        << "an element without exactly one bank line of its reference and account in its file";
    // Amounts are compared exactly and without their sign: 100 against 60 and 40 passes, against
    // 60 and 30 it is listed. The COUNT catches a bank line of 0 with no elements, whose total
    // would agree.
    EXPECT_EQ(Rows(db, rows + "SELECT g.F, g.T, g.Ordinal, g.Note, g.Montant, TOTAL(e.Montant) FROM r g LEFT JOIN r e "
                              "ON e.F = g.F AND e.Compte = g.Compte AND e.Note = g.Note "
                              "AND e.Nature IN ('Detail', 'Multi') "
                              "WHERE g.Nature = 'Global' GROUP BY g.F, g.T, g.Ordinal "
                              "HAVING g.Montant <> TOTAL(e.Montant) OR COUNT(e.Ordinal) = 0 OR g.Note = ''"),
              std::vector<std::string>())
        << "a bank line whose elements in its file do not sum to it";
    // Grouped without F on purpose: one bank line in each file with the same reference makes 2 and
    // is listed.
    EXPECT_EQ(Rows(db, rows + "SELECT Note, COUNT(*) FROM r WHERE Nature = 'Global' GROUP BY Note "
                              "HAVING COUNT(*) > 1"),
              std::vector<std::string>())
        << "a reference held by two groups";
    // Each side of a transfer has its twin in its file: as many rows one way
    // as the other.
    EXPECT_EQ(Rows(db, rows + ", t AS (SELECT F AS f, DateOperation AS d, Montant AS m, Compte AS a, Tier AS b, "
                              "DebitCredit AS s, Note AS n, COUNT(*) AS c FROM r "
                              "WHERE Categorie = 'Account to account transfer' AND Nature = '' "
                              "AND Tier IN (" + accounts + ") GROUP BY f, d, m, a, b, s, n) "
                              "SELECT t.f, t.a, t.b, t.d, t.m, t.s, t.n, t.c, IFNULL(o.c, 0) FROM t LEFT JOIN t o "
                              "ON o.f = t.f AND o.d = t.d AND o.m = t.m AND o.a = t.b AND o.b = t.a AND o.s <> t.s "
                              "AND o.n = t.n WHERE IFNULL(o.c, 0) <> t.c"),
              std::vector<std::string>())
        << "a transfer row without exactly one twin in its file";
    const wxString signedSum = "TOTAL(CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END)";
    // The left side counts bank lines, the right their elements, and ordinary rows are in both. A
    // credit of 20 and a bank line debiting 100, split into debits of 60 and 40, give -80 twice.
    // This also catches an element with the wrong sign, which the comparison of amounts above lets
    // through.
    EXPECT_EQ(Scalar(db, rows + "SELECT " + signedSum + " FROM r WHERE Nature NOT IN ('Detail', 'Multi')"),
              Scalar(db, rows + "SELECT " + signedSum + " FROM r WHERE Nature <> 'Global'"))
        << "the accounts' total differs from the reports'";
}

} // namespace

void ExpectLinkedRowsWhole(wxSQLite3Database& db)
{
    ExpectWholeIn(db, {"main"});
}

void ExpectLinkedRowsWhole(const wxString& file, const wxString& otherFile)
{
    wxSQLite3Database db;
    db.Open(file);
    // Attaching a file that does not exist would create an empty one, whose missing tables would
    // make the queries throw, so the check falls back to the one file.
    if (otherFile.empty() || !wxFileName::FileExists(otherFile))
    {
        ExpectWholeIn(db, {"main"});
        return;
    }
    // The path is bound as a value, so a quote in it cannot break the statement.
    wxSQLite3Statement attach = db.PrepareStatement("ATTACH DATABASE ? AS other");
    attach.Bind(1, otherFile);
    attach.ExecuteUpdate();
    ExpectWholeIn(db, {"main", "other"});
    db.ExecuteUpdate("DETACH DATABASE other");
}

// Records through the program's own path with a zero balance and fixed ranks; only the arguments
// vary. ASSERT_EQ leaves this function alone, so after a failure the calling test goes on without
// the account.
void RecordTestAccount(wxSQLite3Database& db, const wxString& name, const wxString& type,
                       const wxString& cardCutoffDay, const wxString& cardDebitDay, const wxString& monthStart,
                       const wxString& monthEnd)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = type;
    form.typeChosen = true;
    form.balance = "0";
    form.separatorComma = true;
    form.cardCutoffDay = cardCutoffDay;
    form.cardDebitDay = cardDebitDay;
    form.bank = "Banque";
    form.statementMonthEnd = true;
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = monthStart;
    form.monthEnd = monthEnd;
    form.currency = "EUR";
    const accounts::RecordResult result =
        accounts::RecordAccount(&db, false, form, accounts::StoredAccount(), accounts::AccountLists(), {});
    ASSERT_EQ(result.outcome, accounts::RecordOutcome::Recorded) << name;
}

// The form carries the associated account and no balance or card days. A failure ends only this
// function, as above.
void RecordTestSecuritiesAccount(wxSQLite3Database& db, const wxString& name, const wxString& associated)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = "Stocks";
    form.typeChosen = true;
    form.bank = "Broker";
    form.accountNumber = "S1";
    form.associatedAccount = associated;
    const accounts::RecordResult result =
        accounts::RecordAccount(&db, false, form, accounts::StoredAccount(), accounts::AccountLists(), {});
    ASSERT_EQ(result.outcome, accounts::RecordOutcome::Recorded) << name;
}

} // namespace testsupport

namespace testsupport
{

// Names and paths come back in step, so the two lists match by index. Paths are added to files
// without clearing it, so the caller should pass an empty list, or null when only names are
// wanted.
wxArrayString FilesOpenOn(wxSQLite3Database& db, wxArrayString* files)
{
    wxArrayString names, paths, kept;
    db.GetDatabaseList(names, paths);
    for (std::size_t i = 0; i < names.GetCount(); ++i)
        if (names[i] != "temp")
        {
            kept.Add(names[i]);
            if (files != nullptr)
                files->Add(paths[i]);
        }
    return kept;
}

} // namespace testsupport
