#pragma once
// Small databases for the preferences tests: the global file's Preferences
// and Currencies tables with their seed rows, and a year file's Instruments
// and DBTerms tables.

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/textfile.h>
#include <wx/wxsqlite3.h>

#include <initializer_list>

namespace appdialogs
{

inline void CreateGlobalTables(wxSQLite3Database& db)
{
    db.ExecuteUpdate(
        "CREATE TABLE Preferences (SeparatorComma CHAR(1), DateYYYYMMDD INT, DaysInAdvance INT, "
        "DisplayAntiVirusMessage CHAR(1) DEFAULT 'N', BaseFontSize INT, "
        "DisplayPageSetupDialog CHAR(1) DEFAULT 'N', ListControlFontSize INT, "
        "PrintFontSize INT DEFAULT '8', ApplicationFontSize INT DEFAULT '11', "
        "MaxApplicationFontSize INT, DisplayFutureTransactionWarning CHAR(1), "
        "DisplayTotalsToDate CHAR(1) DEFAULT 'N', PrincipalCurrency TEXT DEFAULT '', "
        "CardPaymentSystem TEXT DEFAULT '', CategorieCotisation TEXT DEFAULT '')");
    db.ExecuteUpdate(
        "INSERT INTO Preferences (SeparatorComma, DateYYYYMMDD, DaysInAdvance, "
        "DisplayAntiVirusMessage, BaseFontSize, DisplayPageSetupDialog, ListControlFontSize, "
        "ApplicationFontSize, MaxApplicationFontSize, DisplayFutureTransactionWarning, "
        "DisplayTotalsToDate, PrincipalCurrency, CardPaymentSystem) "
        "VALUES ('Y', 1, 15, 'N', 11, 'Y', 11, 11, 11, 'Y', 'N', 'EUR', '')");
    db.ExecuteUpdate("CREATE TABLE Currencies (Currency TEXT)");
    db.ExecuteUpdate("INSERT INTO Currencies VALUES ('EUR'), ('GBP'), ('JPY'), ('USD')");
}

inline void CreateYearTables(wxSQLite3Database& db)
{
    db.ExecuteUpdate("CREATE TABLE Instruments (Instrument TEXT UNIQUE, Sens CHAR(1), "
                     "Display CHAR(1), Checking CHAR(1), 'Checking Pro' CHAR(1), "
                     "'Life Insurance' CHAR(1), Savings CHAR(1), Stocks CHAR(1), Loan CHAR(1))");
    db.ExecuteUpdate("CREATE TABLE DBTerms (en TEXT UNIQUE, fr TEXT)");
}

inline wxString Value(wxSQLite3Database& db, const wxString& sql)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    return rows.NextRow() ? rows.GetAsString(0) : wxString("(no row)");
}

inline int Count(wxSQLite3Database& db, const wxString& sql)
{
    return db.ExecuteScalar(sql);
}

inline wxArrayString Lines(std::initializer_list<wxString> items)
{
    return wxArrayString(items.begin(), items.end());
}

// The lines of a text file; none when it does not exist.
inline wxArrayString FileLines(const wxString& path)
{
    wxArrayString lines;
    wxTextFile file;
    if (wxFileName::FileExists(path) && file.Open(path))
        for (size_t i = 0; i < file.GetLineCount(); ++i)
            lines.push_back(file.GetLine(i));
    return lines;
}

inline void WriteFile(const wxString& path, const wxString& text)
{
    wxFFile(path, "w").Write(text);
}

} // namespace appdialogs
