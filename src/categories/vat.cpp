/*
 * Parses and formats VAT rates and classes, keeps them in the database, and works out the VAT
 * contained in a year's debits. Class numbers 0 to 4 serve as indexes throughout, so text from a
 * table or a user goes through ParseClass or ParseRate before it is used. The rates live in the
 * global database, while the category classes and the transactions are in the year's database. The
 * writers prepare one statement, run it for each row and commit at the end.
 */
#include "categories/vat.h"

#include "database/natures.h"
#include "database/transaction.h"
#include "foundation/text.h"

#include <cmath>
#include <map>

namespace vat
{

namespace
{

// By class; used by ReadRates for a class it finds no readable rate for, and by WriteRates when
// its list is short.
const double defaultRates[ClassCount] = {20.0, 10.0, 5.5, 2.1, 0.0};

} // namespace

// The character test comes first and keeps out words such as "nan" or "inf". Commas then become
// dots and ToCDouble parses without regard to the locale: " 5,5 " gives 5.5, while "1,234.5"
// becomes "1.234.5" and is refused. An exponent too large for a double is refused as well. On
// failure *rate is left untouched.
bool ParseRate(const wxString& text, double* rate)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    if (number.empty() || number.find_first_not_of("0123456789+-.,eE") != wxString::npos)
        return false;
    number.Replace(",", ".");
    double value = 0;
    if (!number.ToCDouble(&value) || !std::isfinite(value))
        return false;
    *rate = value;
    return true;
}

wxString RateText(double rate)
{
    wxString text = SqlNumber(rate);
    // A text with an exponent is left alone, since ".0" after it would no longer be a number.
    if (text.find_first_of(".eE") == wxString::npos)
        text += ".0";
    return text;
}

std::vector<double> ReadRates(wxSQLite3Database* globalDb)
{
    // Starts from the defaults, so rows that are missing or unreadable need no handling; if a
    // class has several rows, the last readable one by rowid wins.
    std::vector<double> rates(defaultRates, defaultRates + ClassCount);
    wxSQLite3ResultSet rows = globalDb->ExecuteQuery("SELECT Classe, Taux FROM ClassesTVA ORDER BY rowid");
    while (rows.NextRow())
    {
        int vatClass = -1;
        double rate = 0;
        if (ParseClass(rows.GetAsString(0), &vatClass) && ParseRate(rows.GetAsString(1), &rate))
            rates[vatClass] = rate;
    }
    rows.Finalize();
    return rates;
}

void WriteRates(wxSQLite3Database* globalDb, const std::vector<double>& rates)
{
    // Delete and inserts share one transaction, so a failure between them cannot leave the table
    // empty or half filled.
    DbTransaction transaction(globalDb);
    globalDb->ExecuteUpdate("DELETE FROM ClassesTVA");
    wxSQLite3Statement insert = globalDb->PrepareStatement("INSERT INTO ClassesTVA (Classe,Taux) VALUES (?,?)");
    for (int i = 0; i < ClassCount; ++i)
    {
        // The statement is reused for each row, and SQLite accepts new bindings only after a
        // reset.
        insert.Reset();
        insert.Bind(1, i);
        insert.Bind(2, i < static_cast<int>(rates.size()) ? rates[i] : defaultRates[i]);
        insert.ExecuteUpdate();
    }
    insert.Finalize();
    transaction.Commit();
}

int UpgradeStoredRates(wxSQLite3Database* globalDb)
{
    try
    {
        if (!globalDb->TableExists("ClassesTVA"))
            return 0;
        // The rows are collected first and the query closed before any update, so the table is not
        // changed while it is being read. Texts that ParseRate refuses are not collected and stay
        // as they are.
        std::vector<std::pair<wxLongLong, double>> found;
        wxSQLite3ResultSet rows =
            globalDb->ExecuteQuery("SELECT rowid, Taux FROM ClassesTVA WHERE typeof(Taux) = 'text'");
        while (rows.NextRow())
        {
            double rate = 0;
            if (ParseRate(rows.GetAsString(1), &rate))
                found.emplace_back(rows.GetInt64(0), rate);
        }
        rows.Finalize();
        if (found.empty())
            return 0;
        DbTransaction transaction(globalDb);
        wxSQLite3Statement update = globalDb->PrepareStatement("UPDATE ClassesTVA SET Taux = ? WHERE rowid = ?");
        for (const auto& [row, rate] : found)
        {
            update.Reset();
            update.Bind(1, rate);
            update.Bind(2, row);
            update.ExecuteUpdate();
        }
        update.Finalize();
        transaction.Commit();
        return static_cast<int>(found.size());
    }
    catch (const wxSQLite3Exception&)
    {
        return 0; // the texts are still read right
    }
}

bool ParseClass(const wxString& text, int* vatClass)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    long value = -1;
    // The digit test refuses signs, so "-1" and "+2" fail, and ToLong refuses numbers too long to
    // hold. *vatClass is set only on success; callers preset it to get their fallback.
    if (number.empty() || number.find_first_not_of("0123456789") != wxString::npos || !number.ToLong(&value) ||
        value < 0 || value >= ClassCount)
        return false;
    *vatClass = static_cast<int>(value);
    return true;
}

wxArrayString ReadCategoryClasses(wxSQLite3Database* db, const wxArrayString& paths)
{
    // Reads the whole table once and looks the paths up in memory; the match is exact, case
    // included. The result has one entry per path, in the same order.
    std::map<wxString, wxString> stored;
    wxSQLite3ResultSet rows = db->ExecuteQuery("SELECT Categorie, ClasseTVA FROM Categories");
    while (rows.NextRow())
        stored[rows.GetAsString(0)] = rows.GetAsString(1);
    rows.Finalize();
    wxArrayString classes;
    for (const wxString& path : paths)
    {
        const auto found = stored.find(path);
        classes.Add(found == stored.end() ? wxString() : found->second);
    }
    return classes;
}

void WriteCategoryClasses(wxSQLite3Database* db, const std::vector<std::pair<wxString, int>>& classes)
{
    DbTransaction transaction(db);
    wxSQLite3Statement update = db->PrepareStatement("UPDATE Categories SET ClasseTVA = ? WHERE Categorie = ?");
    // A path without a row in Categories matches nothing and is passed over without an error.
    for (const auto& [path, vatClass] : classes)
    {
        update.Reset();
        update.Bind(1, vatClass);
        update.Bind(2, path);
        update.ExecuteUpdate();
    }
    update.Finalize();
    transaction.Commit();
}

Report ComputeReport(wxSQLite3Database* db, const std::vector<double>& rates)
{
    Report report;
    // Rows of one amount in one class share their VAT: one line per pair.
    wxSQLite3ResultSet rows = db->ExecuteQuery(
        "SELECT CASE WHEN c.ClasseTVA IN (0,1,2,3,4) THEN CAST(c.ClasseTVA AS INTEGER) ELSE 0 END AS cls,"
        " m.Montant, COUNT(*) FROM Mouvements m LEFT JOIN Categories c ON c.Categorie = m.Categorie"
        " WHERE m.DebitCredit = 'D' AND IFNULL(m.Nature,'') != " + wxString(nature::kBankLineSql) +
        " GROUP BY cls, m.Montant");
    while (rows.NextRow())
    {
        const int vatClass = rows.GetInt(0);
        const long long amount = rows.GetInt64(1).GetValue();
        const long long count = rows.GetInt64(2).GetValue();
        const double rate = vatClass < static_cast<int>(rates.size()) ? rates[vatClass] : 0.0;
        // The amounts include VAT, so the tax is amount * rate / (100 + rate): 12000 cents at 20 %
        // hold 2000. The test avoids dividing by zero at a rate of -100 and gives 0 from there
        // down.
        const double share = rate + 100 > 0 ? static_cast<double>(amount) * rate / (rate + 100) : 0.0;
        // Truncates one transaction's VAT before multiplying by the count: three debits of 999
        // cents at 20 % give 3 * 166 = 498, where truncating their sum would give 499.
        const long long vatOfOne = static_cast<long long>(std::trunc(share));
        report.expenditure[vatClass] += amount * count;
        report.vat[vatClass] += vatOfOne * count;
    }
    rows.Finalize();
    // Totals add up the class figures already truncated, so the last row matches the rows above
    // it.
    for (int i = 0; i < ClassCount; ++i)
    {
        report.expenditure[ClassCount] += report.expenditure[i];
        report.vat[ClassCount] += report.vat[i];
    }
    return report;
}

} // namespace vat
