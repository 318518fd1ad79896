/*
 * Works out the periods of a former statement, reads its rows and stores its layout. Dates stay
 * ISO text, split into numbers just to move by months, so that they compare correctly as text in
 * SQL. A start from StartDates goes through EndDate; both days then go to OtherFiles, which finds
 * the year files through FiscalLabelOfDay, and ValidatedRows reads those files together with the
 * open one. InstrumentsOfType and SaveLayout serve the layout. The functions share no state.
 */
#include "reports/statement.h"

#include "database/attached.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

#include <wx/filename.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace statement
{

namespace
{

// Month 1 drops to 0 and wraps: 2025-01 becomes 2024-12.
void PreviousMonth(long* year, long* month)
{
    if (--*month < 1)
    {
        *month = 12;
        --*year;
    }
}

// Cuts by position: "2025-03-15" gives 2025, 3 and 15. Empty text gives zeros, which StartDates
// tests for.
void Split(const wxString& iso, long* year, long* month, long* day)
{
    *year = *month = *day = 0;
    iso.Left(4).ToLong(year);
    iso.Mid(5, 2).ToLong(month);
    iso.Mid(8, 2).ToLong(day);
}

} // namespace

wxArrayString StartDates(const wxString& latestStart, long statementDay)
{
    wxArrayString dates;
    long year = 0, month = 0, day = 0;
    Split(latestStart, &year, &month, &day);
    if (year == 0 || month < 1 || month > 12)
        return dates;
    // Day 99 or a start on the 1st keeps the month of latestStart at the head of the list; another
    // day steps back first, so 2025-03-15 lists 2025-02-15 down to 2024-03-15.
    if (statementDay == 99)
        day = 1;
    else if (day != 1)
        PreviousMonth(&year, &month);
    for (int i = 0; i < 12; ++i)
    {
        // The day is carried over as it is, without fitting it to the month's length: the result
        // is a bound for text comparison.
        dates.Add(wxString::Format("%04ld-%02ld-%02ld", year, month, day));
        PreviousMonth(&year, &month);
    }
    return dates;
}

wxString EndDate(const wxString& start)
{
    // "2025-03-01" ends at "2025-03-32", which sorts after each day of March whatever the month's
    // length. A start of "2024-12-15" ends at "2025-01-15".
    if (start.Mid(8, 2) == "01")
        return start.Left(7) + "-32";
    long year = 0, month = 0, day = 0;
    Split(start, &year, &month, &day);
    if (++month > 12)
    {
        month = 1;
        ++year;
    }
    return wxString::Format("%04ld-%02ld-%02ld", year, month, day);
}

wxString FiscalLabelOfDay(const wxString& iso, long monthStart)
{
    long year = 0, month = 0, day = 0;
    Split(iso, &year, &month, &day);
    if (monthStart <= 1)
        return wxString::Format("%04ld", year);
    // With years starting in April, 2025-02-10 falls in "2024-2025" and 2025-04-01 in "2025-2026".
    const long first = month >= monthStart ? year : year - 1;
    return wxString::Format("%04ld-%04ld", first, first + 1);
}

wxArrayString OtherFiles(const wxString& folder, const wxString& appName, const wxString& openFile, long monthStart,
                         const wxString& start, const wxString& end)
{
    wxArrayString files;
    const wxString open = wxFileName(openFile).GetFullPath();
    // Looking up both ends is enough, as a period of about a month touches two fiscal years at
    // most. When both fall in the same year, the Index test keeps the file from being added twice.
    for (const wxString& day : {start, end})
    {
        const wxString file = YearFilePath(folder, appName, FiscalLabelOfDay(day, monthStart));
        if (wxFileName(file).GetFullPath() != open && files.Index(file) == wxNOT_FOUND &&
            wxFileName::FileExists(file))
            files.Add(file);
    }
    return files;
}

Movements ValidatedRows(wxSQLite3Database* db, const wxArrayString& otherFiles, const wxString& account,
                        const wxString& start, const wxString& end)
{
    // Holds the attachments until the function returns; the SQL names their schemas.
    std::vector<std::unique_ptr<AttachedFile>> attached;
    const wxString select = " SELECT * FROM %sMouvements WHERE Compte = ? AND substr(Rapprochement, 1, 1) = 'R'"
                            " AND DateOperation BETWEEN ? AND ?";
    wxString sql = wxString::Format(select, "main.");
    for (size_t i = 0; i < otherFiles.size(); ++i)
    {
        attached.push_back(
            std::make_unique<AttachedFile>(db, otherFiles[i], wxString::Format("StatementBase%zu", i)));
        // UNION, unlike UNION ALL, drops identical rows, so a row held by two files comes out
        // once.
        sql += " UNION" + wxString::Format(select, attached.back()->Schema() + ".");
    }
    sql += " ORDER BY DateOperation ASC";
    Movements rows;
    {
        // The inner block ends the statement and its result set before the files are detached,
        // since SQLite refuses to detach a database still being read.
        wxSQLite3Statement query = db->PrepareStatement(sql);
        for (size_t i = 0; i <= otherFiles.size(); ++i)
        {
            // Each SELECT takes three parameters, numbered from 1: the open file uses 1 to 3, the
            // first attached one 4 to 6. Hence the loop runs once more than there are other files.
            query.Bind(static_cast<int>(3 * i + 1), account);
            query.Bind(static_cast<int>(3 * i + 2), start);
            query.Bind(static_cast<int>(3 * i + 3), end);
        }
        wxSQLite3ResultSet found = query.ExecuteQuery();
        rows = ReadMovements(found);
    }
    return rows;
}

wxArrayString InstrumentsOfType(wxSQLite3Database* db, const wxString& accountType)
{
    wxArrayString instruments;
    const std::vector<wxString> columns = TableColumns(db, "main", "Instruments");
    // The account type is used as a column name, which cannot be a bound parameter. A type without
    // a column of exactly that name gives an empty list instead of an SQL error.
    if (std::find(columns.begin(), columns.end(), accountType) == columns.end())
        return instruments;
    wxSQLite3ResultSet rows = db->ExecuteQuery("SELECT Instrument FROM Instruments WHERE " +
                                               QuoteSqlIdentifier(accountType) + " = 'Y'");
    while (rows.NextRow())
        instruments.Add(rows.GetAsString(0));
    return instruments;
}

int SaveLayout(wxSQLite3Database* db, const wxString& account, const wxArrayString& instruments,
               const wxArrayString& ranks)
{
    // The old layout is deleted before the new rows go in. An exception on the way skips Commit,
    // and if no rank is accepted the account is left with no layout.
    DbTransaction transaction(db);
    wxSQLite3Statement clear = db->PrepareStatement("DELETE FROM PresentationReleve WHERE Compte = ?");
    clear.Bind(1, account);
    clear.ExecuteUpdate();
    wxSQLite3Statement insert =
        db->PrepareStatement("INSERT INTO PresentationReleve (Compte, Instrument, Rank) VALUES (?, ?, ?)");
    int expected = 1;
    for (size_t i = 0; i < instruments.size() && i < ranks.size(); ++i)
    {
        long rank = 0;
        // Ranks "1", "", "2", "5" write the first and third instruments and return 2. A rank is
        // compared with the next one expected, so "2" placed above "1" is skipped.
        if (!ranks[i].Strip(wxString::both).ToLong(&rank) || rank != expected)
            continue;
        insert.Reset();
        insert.Bind(1, account);
        insert.Bind(2, instruments[i]);
        insert.Bind(3, expected);
        insert.ExecuteUpdate();
        ++expected;
    }
    transaction.Commit();
    return expected - 1;
}

} // namespace statement
