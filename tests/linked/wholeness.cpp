#include "wholeness.h"

#include "dbhelpers.h"

#include <gtest/gtest.h>

namespace linkedtest
{
namespace
{

// Both tables as one, each row with its table.
const char* const kRows =
    "WITH r AS (SELECT 'booked' AS T, Ordinal, Compte, IFNULL(Tier, '') AS Tier, DateOperation, DebitCredit, "
    "CAST(Montant AS INTEGER) AS Montant, IFNULL(Note, '') AS Note, IFNULL(Nature, '') AS Nature FROM Mouvements "
    "UNION ALL SELECT 'pending', Ordinal, Compte, IFNULL(Tier, ''), DateOperation, DebitCredit, "
    "CAST(Montant AS INTEGER), IFNULL(Note, ''), IFNULL(Nature, '') FROM MouvementsEnAttente), "
    // The cash a securities row wrote: a trade's row, a move's fees.
    "t AS (SELECT Ordinal, Compte, DateOperation, Operation, Titre, CAST(IFNULL(Nombre, 0) AS INTEGER) AS Nombre, "
    "CAST(IFNULL(CoutTitres, 0) AS INTEGER) AS Cout, CAST(IFNULL(Frais, 0) AS INTEGER) AS Frais, "
    "CAST(IFNULL(Dividends, 0) AS INTEGER) AS Dividend, IFNULL(Note, '') AS Note FROM MouvementsTitres), "
    "trade AS (SELECT Compte AS a, DateOperation AS d, CASE Operation WHEN 'Buy' THEN 'D' ELSE 'C' END AS s, "
    "CASE Operation WHEN 'Buy' THEN Cout + Frais WHEN 'Sell' THEN Cout - Frais ELSE Dividend END AS m, "
    "CASE Operation WHEN 'Dividends' THEN Titre ELSE ABS(Nombre) || ' ' || Titre END AS n FROM t "
    "WHERE Operation IN ('Buy', 'Sell', 'Dividends')), "
    "cash AS (SELECT Tier AS a, DateOperation AS d, DebitCredit AS s, Montant AS m, Note AS n, T, Ordinal FROM r "
    "WHERE Nature = '' AND Tier IN (SELECT Compte FROM ComptesTitres)) ";

void Add(std::vector<std::string>& problems, const std::string& rule, const std::vector<std::string>& rows)
{
    for (const std::string& row : rows)
        problems.push_back(rule + ": " + row);
}

} // namespace

std::vector<std::string> LinkedProblems(wxSQLite3Database& db, wxSQLite3Database* global)
{
    using testsupport::Rows;
    std::vector<std::string> problems;
    const wxString rows = kRows;

    // A composite: each element has one bank line of its account and
    // reference, each bank line has elements and is their sum, a reference
    // is one group's.
    Add(problems, "an element without exactly one bank line",
        Rows(db, rows + "SELECT e.T, e.Ordinal, e.Compte, e.Note, (SELECT COUNT(*) FROM r g WHERE g.Compte = e.Compte "
                        "AND g.Note = e.Note AND g.Nature = 'Global') AS n FROM r e "
                        "WHERE e.Nature IN ('Detail', 'Multi') AND n <> 1"));
    Add(problems, "a bank line that is not its elements' sum",
        Rows(db, rows + "SELECT g.T, g.Ordinal, g.Note, g.Montant, TOTAL(e.Montant), COUNT(e.Ordinal) FROM r g "
                        "LEFT JOIN r e ON e.Compte = g.Compte AND e.Note = g.Note AND e.Nature IN ('Detail', 'Multi') "
                        "WHERE g.Nature = 'Global' GROUP BY g.T, g.Ordinal "
                        "HAVING COUNT(e.Ordinal) = 0 OR g.Montant <> TOTAL(e.Montant)"));
    Add(problems, "a reference held by two groups",
        Rows(db, rows + "SELECT Note, COUNT(*) FROM r WHERE Nature = 'Global' GROUP BY Note HAVING COUNT(*) > 1"));

    // A transfer: a row whose third party is another current account has
    // its other side there, naming this account, of the same date, amount
    // and note and the opposite sense (counted: as many one way as the other).
    Add(problems, "a transfer's side without exactly its other side",
        Rows(db, rows + ", s AS (SELECT Compte AS a, Tier AS b, DateOperation AS d, Montant AS m, DebitCredit AS s, "
                        "Note AS n, COUNT(*) AS c FROM r WHERE Nature = '' AND Tier <> Compte AND "
                        "Tier IN (SELECT Compte FROM ComptesCourants) GROUP BY a, b, d, m, s, n) "
                        "SELECT x.a, x.b, x.d, x.m, x.s, x.n, x.c, IFNULL(y.c, 0) FROM s x LEFT JOIN s y "
                        "ON y.a = x.b AND y.b = x.a AND y.d = x.d AND y.m = x.m AND y.s <> x.s AND y.n = x.n "
                        "WHERE IFNULL(y.c, 0) <> x.c"));

    // A securities operation: a trade's cash row there once (as many cash
    // rows of its values as trades), wherever it stands.
    Add(problems, "a trade without exactly its cash row",
        Rows(db, rows + ", k AS (SELECT a, d, s, m, n FROM trade UNION SELECT a, d, s, m, n FROM cash) "
                        "SELECT k.a, k.d, k.s, k.m, k.n, (SELECT COUNT(*) FROM trade x WHERE x.a = k.a AND "
                        "x.d = k.d AND x.s = k.s AND x.m = k.m AND x.n = k.n) AS trades, (SELECT COUNT(*) FROM cash "
                        "x WHERE x.a = k.a AND x.d = k.d AND x.s = k.s AND x.m = k.m AND x.n = k.n) AS rows FROM k "
                        "WHERE trades > 0 AND trades <> rows"));
    // A move of shares: its fee row there once, and no cash row of a
    // securities account that is neither a trade's nor a move's.
    Add(problems, "a move's fees or a securities cash row without its operation",
        Rows(db, rows + ", fee AS (SELECT Compte AS a, DateOperation AS d, Frais AS m FROM t WHERE "
                        "Operation = 'Transfer sent' AND Frais > 0), "
                        "rest AS (SELECT * FROM cash c WHERE NOT EXISTS (SELECT 1 FROM trade x WHERE x.a = c.a AND "
                        "x.d = c.d AND x.s = c.s AND x.m = c.m AND x.n = c.n)), "
                        "k AS (SELECT a, d, m FROM fee UNION SELECT a, d, m FROM rest) "
                        "SELECT k.a, k.d, k.m, (SELECT COUNT(*) FROM fee x WHERE x.a = k.a AND x.d = k.d AND "
                        "x.m = k.m) AS fees, (SELECT COUNT(*) FROM rest x WHERE x.a = k.a AND x.d = k.d AND "
                        "x.m = k.m) AS rows FROM k WHERE fees <> rows"));
    Add(problems, "a move of shares without exactly its other side",
        Rows(db, rows + ", v AS (SELECT Compte AS a, Note AS b, DateOperation AS d, Titre AS i, Nombre AS q, "
                        "Cout AS c, Operation AS o, COUNT(*) AS n FROM t WHERE Operation IN ('Transfer sent', "
                        "'Transfer received') GROUP BY a, b, d, i, q, c, o) "
                        "SELECT x.a, x.b, x.d, x.i, x.q, x.o, x.n, IFNULL(y.n, 0) FROM v x LEFT JOIN v y "
                        "ON y.a = x.b AND y.b = x.a AND y.d = x.d AND y.i = x.i AND y.q = -x.q AND y.c = x.c "
                        "AND y.o <> x.o WHERE IFNULL(y.n, 0) <> x.n"));

    // Each share's count is the sum of its rows (one year file here).
    if (global != nullptr)
    {
        std::vector<std::string> held = Rows(*global, "SELECT Nom, CAST(IFNULL(Nombre, 0) AS INTEGER) FROM Titres "
                                                      "ORDER BY Nom");
        for (const std::string& share : held)
        {
            const std::string name = share.substr(0, share.rfind('|'));
            const wxString sum = testsupport::Scalar(
                db, "SELECT CAST(TOTAL(CAST(IFNULL(Nombre, 0) AS INTEGER)) AS INTEGER) FROM MouvementsTitres "
                    "WHERE Titre = '" + wxString::FromUTF8(name.c_str()) + "'");
            if (share.substr(share.rfind('|') + 1) != sum.utf8_string())
                problems.push_back("a share's count that is not its rows' sum: " + share + " against " +
                                   sum.utf8_string());
        }
    }
    return problems;
}

void ExpectWhole(wxSQLite3Database& db, wxSQLite3Database* global)
{
    for (const std::string& problem : LinkedProblems(db, global))
        ADD_FAILURE() << problem;
}

} // namespace linkedtest
