/*
 * Works out account values in cents with SQL against the account tables. AccountValues walks the
 * accounts by rank and passes each to ValueOf, which branches on the account type: nothing for a
 * consolidation, the latest valuation note for life insurance, otherwise opening balance plus
 * signed movements. ValueRows builds its list query from the same condition as that sum, so a
 * drill-down and its value agree as long as both get the same moment.
 */
#include "reports/global_values.h"

#include "database/natures.h"
#include "foundation/amounts.h"

#include <wx/intl.h>

#include <cmath>

namespace globalreport
{

namespace
{

// Shared by the sum in ValueOf and the list in ValueRows; a condition added to only one of them
// would make the list end on another amount. The account binds first, the moment second. The
// comparison is on text and strict: a date without a time sorts before the same day with one, so
// "2024-05-03" counts at "2024-05-03T10:00:00".
const wxString kCounted = "Compte = ? AND " + wxString(nature::kNotElementSql) +
                         " AND DateOperation < ? AND IFNULL(Instrument, '') != 'Update value'";

} // namespace

long long OpeningBalance(wxSQLite3Database* db, const wxString& account)
{
    wxSQLite3Statement select = db->PrepareStatement("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?");
    select.Bind(1, account);
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    return rows.NextRow() ? rows.GetInt64(0, 0).GetValue() : 0;
}

AccountValue ValueOf(wxSQLite3Database* db, const wxString& account, const wxString& type, const wxString& currency,
                     const wxString& moment)
{
    AccountValue value;
    value.account = account;
    value.type = type;
    value.currency = currency;
    if (type == "Consolidation")
        return value;
    if (type == "Life Insurance")
    {
        // The numbered ?1 serves both the subquery and the outer query, so the account is bound
        // once. Ordinal decides between two valuations of the same date.
        wxSQLite3Statement latest = db->PrepareStatement(
            "SELECT Note, (SELECT COUNT(*) FROM Mouvements WHERE Compte = ?1 AND Instrument = 'Update value') "
            "FROM Mouvements WHERE Compte = ?1 AND Instrument = 'Update value' AND DateOperation < ?2 "
            "ORDER BY DateOperation DESC, Ordinal DESC LIMIT 1");
        latest.Bind(1, account);
        latest.Bind(2, moment);
        wxSQLite3ResultSet rows = latest.ExecuteQuery();
        if (rows.NextRow())
        {
            wxString note = rows.GetAsString(0);
            const wxString prefix = _("Recorded value: ");
            // The prefix is tried in the current language, then in English, for notes written
            // under another language. StartsWith changes note only when it matches, so the second
            // test still sees the whole text.
            if (!note.StartsWith(prefix, &note) && note.StartsWith("Recorded value: "))
                note = note.Mid(wxStrlen("Recorded value: "));
            value.cents = EurosToLong(note.Strip(wxString::both));
            value.transactions = static_cast<long>(rows.GetInt64(1, 0).GetValue());
            return value;
        }
        // Without a valuation before the moment, the opening balance stands in and transactions
        // stays 0.
        value.cents = OpeningBalance(db, account);
        return value;
    }
    // The sign comes from DebitCredit alone, ABS dropping the stored one: a 'D' row of 500 or -500
    // gives -500. IFNULL turns the NULL sum of an account without rows into 0.
    wxSQLite3Statement sum = db->PrepareStatement(
        wxString("SELECT COUNT(*), IFNULL(SUM(CASE WHEN DebitCredit = 'D' THEN -ABS(Montant) ELSE ABS(Montant) END), 0)"
                 " FROM Mouvements WHERE ") +
        kCounted);
    sum.Bind(1, account);
    sum.Bind(2, moment);
    wxSQLite3ResultSet rows = sum.ExecuteQuery();
    // An aggregate without GROUP BY gives one row even when nothing matches, so the result needs
    // no test.
    rows.NextRow();
    value.transactions = static_cast<long>(rows.GetInt64(0, 0).GetValue());
    value.cents = OpeningBalance(db, account) + rows.GetInt64(1, 0).GetValue();
    return value;
}

std::vector<AccountValue> AccountValues(wxSQLite3Database* db, const wxString& moment)
{
    std::vector<AccountValue> values;
    wxSQLite3ResultSet accounts = db->ExecuteQuery(
        "SELECT Compte, Type, IFNULL(Currency, '') FROM TousLesComptes WHERE Type != 'Stocks' ORDER BY Rank");
    while (accounts.NextRow())
        values.push_back(
            ValueOf(db, accounts.GetAsString(0), accounts.GetAsString(1), accounts.GetAsString(2), moment));
    return values;
}

report::Bound ValueRows(const wxString& account, const wxString& moment)
{
    report::Bound bound;
    bound.sql = wxString("SELECT * FROM Mouvements WHERE ") + kCounted + " ORDER BY DateOperation, Ordinal";
    bound.values.Add(account);
    bound.values.Add(moment);
    return bound;
}

long long Convert(long long cents, double rate)
{
    const double product = static_cast<double>(cents) * rate;
    // Round away the representation error (far below a thousandth of a
    // cent), then cut toward zero as the report always did.
    const double cleaned = std::round(product * 1000.0) / 1000.0;
    // Truncation treats both signs alike: -250 cents at 1.101 is -275.25 and gives -275, where a
    // floor would give -276.
    return static_cast<long long>(std::trunc(cleaned));
}

} // namespace globalreport
