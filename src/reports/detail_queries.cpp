/*
 * Builds the heading and the SQL of a transaction list as plain text and runs nothing itself. The
 * heading comes from a title pattern whose marks are filled in, and a query travels with the
 * values for its own marks. For sorting, DetailColumnOrder gives the order of a column, OrderedBy
 * puts it in place of the last ORDER BY and ReversedOrder flips it. These helpers rely on ORDER
 * BY, ASC and DESC being in upper case.
 */
#include "reports/detail_queries.h"

#include "database/natures.h"
#include "view/columnsets.h"

#include <wx/intl.h>

wxString DetailHeaderLine(const DetailDesOperationsDTX& dtx)
{
    wxString line = dtx.Title;
    if (dtx.ListKind == _("Pending transactions"))
        return line;
    if (dtx.ThirdParty.empty() && dtx.CategoryClause.empty() && dtx.ListQuery.empty())
    {
        if (!dtx.ShareDetail.empty())
        {
            // The cut comes before the share name goes in, so a "(CD)" inside that name cannot
            // shorten the heading.
            const size_t cut = line.find("(CD)");
            if (cut != wxString::npos)
                line = line.substr(0, cut);
            line.Replace("*", dtx.Titre);
            return line;
        }
        if (dtx.ListKind == _("Card limit check"))
        {
            line.Replace("Start", dtx.StartDate);
            line.Replace("End", dtx.EndDate);
            return line;
        }
        line.Replace("*", dtx.TitleSubject);
        line.Replace("%", dtx.YearText);
        line.Replace("?", "");
        return line;
    }
    line.Replace("*", dtx.ThirdParty.empty() ? dtx.CategoryLabel : dtx.ThirdParty);
    if (!dtx.PeriodLabel.empty())
        line.Replace("$", dtx.PeriodLabel);
    // A null or empty list counts as all accounts, by the same test as in DetailListQuery, so the
    // heading agrees with the rows.
    if (dtx.AccountList != nullptr && !dtx.AccountList->IsEmpty() && (*dtx.AccountList)[0] != "__AllAccounts__")
    {
        wxString which = _("for account '*'");
        which.Replace("*", dtx.TitleSubject);
        line.Replace("?", which);
    }
    else
        line.Replace("?", _("for all accounts"));
    return line;
}

wxString PendingListQuery()
{
    return "SELECT * FROM MouvementsEnAttente WHERE IFNULL(Nature, '') != " + wxString(nature::kElementSql) +
           " ORDER BY DateOperation, Tier ASC ";
}

report::Bound DetailListQuery(const DetailDesOperationsDTX& dtx, const wxString& thirdParty)
{
    report::Bound bound;
    if (!dtx.ListQuery.empty())
    {
        bound.sql = dtx.ListQuery;
        bound.values = dtx.QueryValues;
        return bound;
    }
    // IFNULL keeps the rows that have no Nature: NULL != x gives NULL, which WHERE treats as no
    // match.
    wxString where = "IFNULL(Nature, '') != " + wxString(nature::kBankLineSql);
    wxArrayString values;
    if (thirdParty.empty())
    {
        if (!dtx.CategoryClause.empty())
            where += " AND (" + dtx.CategoryClause + ")";
    }
    else
    {
        where += " AND Tier = ?";
        // Values are added in the order their marks appear in the text: the third party first,
        // then the accounts.
        values.Add(thirdParty);
    }
    if (!dtx.TimeClause.empty())
        where += " AND " + dtx.TimeClause;
    if (dtx.AccountList != nullptr && !dtx.AccountList->IsEmpty() && (*dtx.AccountList)[0] != "__AllAccounts__")
    {
        wxString marks;
        for (const wxString& account : *dtx.AccountList)
        {
            marks += marks.empty() ? "?" : ", ?";
            values.Add(account);
        }
        where += " AND Compte IN (" + marks + ")";
    }
    bound.sql = "SELECT * FROM Mouvements WHERE " + where;
    bound.values = values;
    if (dtx.IncludePending)
    {
        bound.sql += " UNION SELECT * FROM MouvementsEnAttente WHERE " + where;
        // Both halves of the UNION carry the same marks, so the values go in twice: one third
        // party and two accounts make three values, then six.
        for (const wxString& value : values)
            bound.values.Add(value);
    }
    bound.sql += " ORDER BY DateOperation, Montant ASC";
    return bound;
}

wxString DetailColumnOrder(int column)
{
    switch (column)
    {
    case colDate:
        return "DateOperation ASC ";
    case colAccount:
        return "Compte ASC, DateOperation ASC ";
    case colOperation:
        return "Instrument ASC, DateOperation ASC ";
    case colTier:
        return "Tier ASC, DateOperation ASC ";
    case colDebit:
    case colCredit:
        return "Montant ASC, DateOperation ASC ";
    case colRec:
        return "Rapprochement ASC, DateOperation ASC ";
    case colCategory:
        return "Categorie ASC, DateOperation ASC ";
    case colNote:
        return "Note ASC, DateOperation ASC";
    default:
        return wxString();
    }
}

wxString OrderedBy(const wxString& query, const wxString& order)
{
    // Searching from the end leaves an earlier ORDER BY, such as one in a subquery, untouched.
    const size_t at = query.rfind("ORDER BY");
    return (at == wxString::npos ? query + " " : query.substr(0, at)) + "ORDER BY " + order;
}

wxString ReversedOrder(const wxString& query)
{
    const size_t at = query.rfind("ORDER BY");
    if (at == wxString::npos)
        return query;
    wxString order = query.substr(at);
    // "Tier ASC, DateOperation ASC" becomes DESC on both keys, and the next call turns both back.
    // An order mixing the two words would become all DESC.
    if (order.Contains("ASC"))
        order.Replace("ASC", "DESC");
    else
        order.Replace("DESC", "ASC");
    return query.substr(0, at) + order;
}
