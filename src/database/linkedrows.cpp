/*
 * Finds the rows that belong together in the booked and pending tables: a bank line with its
 * elements, the two sides of a transfer, a securities operation with its cash row. Links are
 * worked out by comparing column values such as account, date, amount and note. RowsWith
 * classifies one row and hands it to the matching search; other functions decide on which side of
 * a date a row belongs, an element following its bank line. BothTables lets most searches read the
 * two tables as one, and YearFilesBeside attaches the neighbouring years' files so that searches
 * taking a schema can run there too.
 */
#include "database/linkedrows.h"

#include "database/bound.h"
#include "database/natures.h"
#include "database/yearfiles.h"
#include "database/yearwatch.h"

#include <wx/filename.h>

namespace linked
{

// The two table names are also written out in several SQL texts below, so a renamed table must be
// changed there as well.
const char* const kBooked = "Mouvements";
const char* const kPending = "MouvementsEnAttente";
const char* const kNotGroupedSql = nature::kNotGroupedSql;
const char* const kNotElementSql = nature::kNotElementSql;
// MoveRow copies exactly these columns and then deletes the source row. A column added to the
// tables must be added here too, or its value is lost when a row moves.
const char* const kRowColumns = "Ordinal,Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,"
                                "Montant,Categorie,Rapprochement,Note,Nature,NumGrandLivre,NoteDetail";

namespace
{

// SQLite numbers parameters from 1 and the vector from 0, so values[0] goes to ?1. The values must
// stand in the order of the parameter numbers.
void BindAll(wxSQLite3Statement& statement, const std::vector<wxString>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, values[i]);
}

// The first column of every row, as text.
wxArrayString FirstColumn(wxSQLite3Statement& statement)
{
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    wxArrayString values;
    while (rows.NextRow())
        values.Add(rows.GetAsString(0));
    return values;
}

// The query must give the table name in its first column and the ordinal in its second, which is
// the order BothTables produces when Ordinal is the first column asked for.
std::vector<Placed> PlacedRows(wxSQLite3Database& db, const wxString& sql, const std::vector<wxString>& values)
{
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    BindAll(statement, values);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<Placed> found;
    while (rows.NextRow())
        found.push_back({rows.GetAsString(0), rows.GetAsString(1)});
    return found;
}

// Both tables as one, each row with the name of its table first; each table
// is "m" to the columns and the condition.
wxString BothTables(const wxString& columns, const wxString& where, const wxString& schema = "main")
{
    // The condition appears once in each half, so its parameters must be numbered: ?1 takes the
    // same bound value in both halves, while a bare ? would count as a new parameter in the
    // second.
    return wxString::Format("SELECT '%s' AS Place, %s FROM %s.Mouvements m WHERE %s UNION ALL "
                            "SELECT '%s' AS Place, %s FROM %s.MouvementsEnAttente m WHERE %s",
                            kBooked, columns, schema, where, kPending, columns, schema, where);
}

} // namespace

wxString TableName(const wxString& table)
{
    // Any name but the pending one, an empty one included, becomes the booked table, so the SQL
    // text receives one of two fixed names.
    return table == kPending ? wxString(kPending) : wxString(kBooked);
}

wxString OtherTable(const wxString& table)
{
    return TableName(table) == kBooked ? wxString(kPending) : wxString(kBooked);
}

// Moves a row by copying it and then deleting the source; it keeps its ordinal, which is among the
// copied columns. No transaction is opened here, so a caller that needs both steps or neither must
// hold one. An ordinal absent from the source table changes nothing.
void MoveRow(wxSQLite3Database& db, const wxString& ordinal, const wxString& to)
{
    const wxString target = TableName(to);
    const wxString source = OtherTable(target);
    // The insert must run first: the delete takes away the row it reads from, and a failed insert
    // throws before anything is deleted.
    for (const wxString& sql : {wxString::Format("INSERT INTO %s (%s) SELECT %s FROM %s WHERE Ordinal = ?",
                                                 target, kRowColumns, kRowColumns, source),
                                wxString::Format("DELETE FROM %s WHERE Ordinal = ?", source)})
    {
        wxSQLite3Statement statement = db.PrepareStatement(sql);
        statement.Bind(1, ordinal);
        statement.ExecuteUpdate();
    }
}

wxString TableOf(wxSQLite3Database& db, const wxString& ordinal)
{
    const std::vector<Placed> rows = PlacedRows(db, BothTables("Ordinal", "Ordinal = ?1"), {ordinal});
    // An empty name means that neither table holds the ordinal.
    return rows.empty() ? wxString() : rows.front().table;
}

Group FindGroup(wxSQLite3Database& db, const wxString& compte, const wxString& reference)
{
    Group group;
    // Line is 1 for a bank line and 0 for an element, so the descending sort brings bank lines
    // first. The cast orders ordinals as numbers, 9 before 10, where text order would put 10
    // first.
    wxSQLite3Statement statement = db.PrepareStatement(
        "SELECT * FROM (" +
        BothTables(wxString("Ordinal, Nature = ") + nature::kBankLineSql + " AS Line",
                   wxString("Compte = ?1 AND Note = ?2 AND IFNULL(Nature, '') IN ") + nature::kGroupedSql) +
        ") ORDER BY Line DESC, CAST(Ordinal AS INTEGER)");
    BindAll(statement, {compte, reference});
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    while (rows.NextRow())
    {
        const Placed row{rows.GetAsString(0), rows.GetAsString(1)};
        // A second bank line under the reference counts as neither.
        if (rows.GetInt(2) != 0)
        {
            // The first bank line read has the lowest number: of 12 and 40, 12 is kept and 40
            // appears nowhere in the group.
            if (group.bankLine.ordinal.empty())
                group.bankLine = row;
        }
        else
            group.elements.push_back(row);
    }
    return group;
}

// Starts from the bank line's ordinal, reads its account and reference, and lets FindGroup collect
// the rest. When the ordinal is not a bank line the group is empty and the two optional outputs
// are left untouched.
Group GroupOfBankLine(wxSQLite3Database& db, const wxString& ordinal, wxString* compte, wxString* reference)
{
    wxSQLite3Statement statement = db.PrepareStatement(
        "SELECT Compte, Note FROM (" +
        BothTables("Compte, Note", wxString("Ordinal = ?1 AND Nature = ") + nature::kBankLineSql) + ")");
    statement.Bind(1, ordinal);
    wxSQLite3ResultSet row = statement.ExecuteQuery();
    if (!row.NextRow())
        return Group();
    const wxString account = row.GetAsString(0);
    const wxString note = row.GetAsString(1);
    // The account and note are copied out above because the row cannot be read once it is
    // finalized.
    row.Finalize();
    if (compte != nullptr)
        *compte = account;
    if (reference != nullptr)
        *reference = note;
    Group group = FindGroup(db, account, note);
    // Of two bank lines under one reference, the one asked for leads.
    group.bankLine = {TableOf(db, ordinal), ordinal};
    return group;
}

// Keeps the given order, puts the missing elements after their bank line and drops duplicates. If
// 7 is a bank line with elements 8 and 9, the input 9, 7 gives 9, 7, 8: 9 alone brings nothing,
// then 7 adds itself and 8, and 9 is already there.
wxArrayString WithWholeGroups(wxSQLite3Database& db, const wxString& table, const wxArrayString& ordinals)
{
    wxArrayString all;
    const wxString from = TableName(table);
    // The table is joined to itself: g is the given row, which must be a bank line, and e the
    // elements sharing its account and note. Only elements in the same table as the bank line are
    // found.
    wxSQLite3Statement elements = db.PrepareStatement(
        "SELECT e.Ordinal FROM " + from + " e JOIN " + from +
        " g ON g.Compte = e.Compte AND g.Note = e.Note WHERE g.Ordinal = ?1 AND g.Nature = " + nature::kBankLineSql +
        " AND IFNULL(e.Nature, '') IN " + nature::kElementsSql + " ORDER BY e.Ordinal");
    for (const wxString& ordinal : ordinals)
    {
        if (all.Index(ordinal) == wxNOT_FOUND)
            all.Add(ordinal);
        elements.Bind(1, ordinal);
        for (const wxString& element : FirstColumn(elements))
            if (all.Index(element) == wxNOT_FOUND)
                all.Add(element);
        // SQLite refuses new values on a statement that is still running, so it is reset before
        // the next ordinal is bound.
        elements.Reset();
    }
    return all;
}

// Builds an SQL condition that applies own to a row, except that an element is judged by its bank
// line. With a test for dates after 1 March, an element dated 28 February passes if its bank line
// is dated 5 March. If several bank lines share the account and reference, one that passes is
// enough.
wxString PlacingTest(const wxString& own, const wxString& schema)
{
    // The bank lines of both tables, as (account, reference) pairs; the
    // subqueries read their own table's columns.
    const wxString lines = wxString::Format(
        "SELECT Compte, Note FROM %s.Mouvements WHERE Nature = %s AND Note IS NOT NULL AND %%s UNION ALL "
        "SELECT Compte, Note FROM %s.MouvementsEnAttente WHERE Nature = %s AND Note IS NOT NULL AND %%s",
        schema, nature::kBankLineSql, schema, nature::kBankLineSql);
    // The doubled percent signs above survive the first formatting as placeholders, so one text
    // serves twice: here for the bank lines that pass the condition, next for all bank lines.
    const wxString placed = wxString::Format(lines, "(" + own + ")", "(" + own + ")");
    // An element found in no pair of this list has no bank line and falls back on its own
    // condition. The list must hold no null note, since NOT IN could then yield NULL in place of
    // true and the fallback would fail.
    const wxString any = wxString::Format(lines, "1", "1");
    // One test per row: its own, unless it is an element.
    return wxString::Format("(CASE WHEN Nature IN %s THEN ((Compte, Note) IN (%s) OR "
                            "((%s) AND (Compte, Note) NOT IN (%s))) ELSE (%s) END)",
                            nature::kElementsSql, placed, own, any, own);
}

// The number sign stands for the date column: "# > ?2" becomes "DateOperation > ?2" before the
// condition is built.
wxString PlacingDateTest(const wxString& test, const wxString& schema)
{
    wxString own = test;
    own.Replace("#", "DateOperation");
    return PlacingTest(own, schema);
}

wxString OrdinalIn(const std::vector<wxLongLong>& ordinals)
{
    // Ordinals 3 and 7 give "Ordinal IN (3,7)"; the comma is added only once the list has an
    // entry.
    wxString list;
    for (const wxLongLong& ordinal : ordinals)
        list += (list.empty() ? "" : ",") + ordinal.ToString();
    // An empty list is false, and its negation true (NULL would be neither).
    return "Ordinal IN (" + (list.empty() ? wxString("SELECT 0 WHERE 0") : list) + ")";
}

// Gives the ordinals that stand in the wrong table for the horizon: booked rows that now lie after
// it, or pending rows that have come within it. It only reads; the rows themselves are not moved
// here.
wxArrayString RowsCrossingHorizon(wxSQLite3Database& db, const wxString& compte, const wxString& horizon,
                                  bool toPending, const wxString& lastDay)
{
    // Coming back needs both limits. With a horizon of 10 January and a last day of 31 December
    // just before it, a pending row of 5 January passes the first test, fails the second and stays
    // pending.
    const wxString test = toPending ? "# > ?2" : "# <= ?2 AND # <= ?3";
    wxString own = test;
    own.Replace("#", "DateOperation");
    const wxString table = toPending ? kBooked : kPending;
    // The third parameter occurs only in the test for coming back, and SQLite reports an error
    // when a value is bound to a parameter the statement lacks.
    const auto bind = [&](wxSQLite3Statement& statement) {
        statement.Bind(1, compte);
        statement.Bind(2, horizon);
        if (!toPending)
            statement.Bind(3, lastDay);
    };
    // A row crosses by its own date, found through the account's date
    // index, or as an element whose bank line crosses: the account's other
    // rows are read only when one of its bank lines is placed across. Coming
    // back from the pending rows, nearly every booked bank line is placed
    // this side: they are looked at only when pending elements could follow.
    wxString sql = "SELECT Ordinal FROM " + table + " WHERE Compte = ?1 AND " + own + " AND " + PlacingDateTest(test);
    // For rows going out the check below is skipped, so elements are assumed to exist and the bank
    // lines decide alone.
    bool elementsCross = true;
    if (!toPending)
    {
        wxSQLite3Statement elements = db.PrepareStatement(
            "SELECT 1 FROM " + wxString(kPending) + " WHERE Compte = ?1 AND Nature IN " + nature::kElementsSql +
            " LIMIT 1");
        elements.Bind(1, compte);
        elementsCross = elements.ExecuteQuery().NextRow();
    }
    // Both tables are searched because a bank line may stand in the other table than its elements.
    // One hit is enough, hence the limit.
    wxSQLite3Statement lines = db.PrepareStatement(wxString::Format(
        "SELECT 1 FROM %s WHERE Compte = ?1 AND %s AND Nature = %s AND Note IS NOT NULL UNION ALL "
        "SELECT 1 FROM %s WHERE Compte = ?1 AND %s AND Nature = %s AND Note IS NOT NULL LIMIT 1",
        kBooked, own, nature::kBankLineSql, kPending, own, nature::kBankLineSql));
    bind(lines);
    // UNION, not UNION ALL: an element whose own date and bank line both cross is found by both
    // halves and must be listed once.
    if (elementsCross && lines.ExecuteQuery().NextRow())
        sql += " UNION SELECT Ordinal FROM " + table + " WHERE Compte = ?1 AND Nature IN " + nature::kElementsSql + " AND " +
               PlacingDateTest(test);
    wxSQLite3Statement statement = db.PrepareStatement(sql + " ORDER BY 1");
    bind(statement);
    return FirstColumn(statement);
}

// Looks for the other side of a transfer, which has the same date, amount, category and note but
// swapped accounts and the opposite sense. A debit of 50 in account A naming B is matched by a
// credit of 50 in account B naming A. Ordinals in taken are passed over, and an empty result means
// no match.
Placed FindTwin(wxSQLite3Database& db, const TransferSide& side, const wxString& table,
                const wxArrayString& taken, const wxString& schema)
{
    if (side.tier.empty())
        return Placed();
    // Parameter 2 receives the side's tier and parameter 3 its account; this exchange is what
    // turns the search to the other side. A null note is treated as an empty one.
    const wxString where =
        wxString("DateOperation = ?1 AND Compte = ?2 AND Tier = ?3 AND Montant = ?4 AND DebitCredit = ?5 AND "
                 "Categorie = ?6 AND IFNULL(Note, '') = ?7 AND ") +
        kNotGroupedSql;
    // Rows in the table asked for come first, then the lowest number, so a twin in the other table
    // is used only when the preferred one offers no free row.
    const std::vector<Placed> rows =
        PlacedRows(db,
                   "SELECT * FROM (" + BothTables("Ordinal", where, schema) +
                       ") ORDER BY Place = ?8 DESC, CAST(Ordinal AS INTEGER)",
                   {side.dateOperation, side.tier, side.compte, side.montant, side.debitCredit == "D" ? "C" : "D",
                    side.categorie, side.note, TableName(table)});
    // Two equal transfers on one day have interchangeable twins; skipping those already taken lets
    // a caller pair each side with a different row.
    for (const Placed& row : rows)
        if (taken.Index(row.ordinal) == wxNOT_FOUND)
            return row;
    return Placed();
}

// Attaches the files of the following and preceding year next to the open database, each only if
// it is wanted and exists. The flags next and last record what was really attached; Schemas and
// the destructor rely on them.
YearFilesBeside::YearFilesBeside(wxSQLite3Database& db, bool wantNext, bool wantLast) : db(db)
{
    const wxString open = db.GetDatabaseFilename("main");
    const auto attach = [&](bool wanted, const wxString& file, const char* alias) {
        if (!wanted || file.empty() || !wxFileName::FileExists(file))
            return false;
        // The file name is bound as a value, so a quote in a path needs no escaping.
        wxSQLite3Statement statement = db.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + alias);
        statement.Bind(1, file);
        statement.ExecuteUpdate();
        // The watch needs the alias to exist, so it comes after the attach; the destructor goes
        // the other way round and ends the watch before the detach.
        yearwatch::WatchAttached(db, alias, file);
        return true;
    };
    next = attach(wantNext, FollowingYearFile(open), "NextYear");
    // C++ does not run the destructor of an object whose constructor throws. Without this catch, a
    // failure on the second file would leave the first one attached.
    try
    {
        last = attach(wantLast, PrecedingYearFile(open), "LastYear");
    }
    catch (const wxSQLite3Exception&)
    {
        this->~YearFilesBeside();
        throw;
    }
}

YearFilesBeside::~YearFilesBeside()
{
    for (auto [attached, alias] : {std::pair<bool*, const char*>{&next, "NextYear"}, {&last, "LastYear"}})
    {
        // Only files recorded as attached are handled, and the flag is cleared before the attempt,
        // so a second pass would do nothing.
        if (!*attached)
            continue;
        *attached = false;
        // An exception leaving a destructor ends the program, so database errors stop here. The
        // try stands inside the loop so that a failure on one file does not keep the other from
        // being detached.
        try
        {
            yearwatch::UnwatchAttached(db, alias);
            db.ExecuteUpdate(wxString("DETACH DATABASE ") + alias);
        }
        catch (const wxSQLite3Exception&)
        {
            // Only an open transaction keeps it attached; its owner ends it first.
        }
    }
}

// The names fit the schema argument of FindTwin, RowsWithNote and SeriesCopies. The open database
// comes first, then the following year, then the preceding one.
std::vector<wxString> YearFilesBeside::Schemas() const
{
    std::vector<wxString> schemas{"main"};
    if (next)
        schemas.push_back("NextYear");
    if (last)
        schemas.push_back("LastYear");
    return schemas;
}

wxArrayString RowsWithNote(wxSQLite3Database& db, const wxString& note, const wxString& schema)
{
    // The sort covers the whole union, so ordinals of both tables come back mixed, with no sign of
    // which table each is in. Rows with a null note never match.
    wxSQLite3Statement statement = db.PrepareStatement(
        wxString::Format("SELECT Ordinal FROM %s.Mouvements WHERE Note = ?1 UNION ALL "
                         "SELECT Ordinal FROM %s.MouvementsEnAttente WHERE Note = ?1 ORDER BY 1",
                         schema, schema));
    statement.Bind(1, note);
    return FirstColumn(statement);
}

} // namespace linked

namespace linked
{

namespace
{

// The cash row a securities row wrote, as SQL over its columns (t).
const char* const kTradeCash = "t.Operation IN ('Buy', 'Sell', 'Dividends')";
// This and the two expressions after it state in SQL what CashSignatureOf computes in C++. The SQL
// leads from a cash row to its trade and the C++ from a trade to its cash row, so a change to one
// must be made in the other. The ELSE branch is right only together with kTradeCash, which limits
// the operations to three.
const char* const kTradeSense = "(CASE t.Operation WHEN 'Buy' THEN 'D' ELSE 'C' END)";
// Fees raise what a purchase costs and lower what a sale brings: with a cost of 10000 and fees of
// 50, a purchase gives 10050 and a sale 9950. A dividend is taken as it stands, without the fees.
const char* const kTradeAmount =
    "(CASE t.Operation WHEN 'Buy' THEN IFNULL(CAST(t.CoutTitres AS INTEGER), 0) + IFNULL(CAST(t.Frais AS INTEGER), 0) "
    "WHEN 'Sell' THEN IFNULL(CAST(t.CoutTitres AS INTEGER), 0) - IFNULL(CAST(t.Frais AS INTEGER), 0) "
    "ELSE IFNULL(CAST(t.Dividends AS INTEGER), 0) END)";
// The sign of the quantity is dropped: -10 of share X gives "10 X", while a dividend gives just
// "X".
const char* const kTradeNote =
    "(CASE t.Operation WHEN 'Dividends' THEN t.Titre ELSE ABS(CAST(t.Nombre AS INTEGER)) || ' ' || t.Titre END)";

long long Cents(const wxString& text)
{
    // An empty amount leaves this starting 0 in place, since the result of the conversion is not
    // checked.
    long long value = 0;
    text.ToLongLong(&value);
    return value;
}

// The first of the found rows not already taken.
Placed FirstNotTaken(const std::vector<Placed>& rows, const wxArrayString& taken)
{
    for (const Placed& row : rows)
        if (taken.Index(row.ordinal) == wxNOT_FOUND)
            return row;
    return Placed();
}

// Rows of both tables (as m) that the condition picks, those of the account
// preferred first, then booked ones, then by number; values bound in
// order, numbers as numbers.
std::vector<Placed> CashRows(wxSQLite3Database& db, const wxString& where, const wxString& preferred,
                             const std::vector<wxString>& texts, const std::vector<long long>& numbers)
{
    // Compte is selected only so that the outer sort can use it. The preferred account is no
    // filter: matching rows of other accounts are still returned, after its own.
    wxSQLite3Statement statement = db.PrepareStatement(
        "SELECT Place, Ordinal FROM (" + BothTables("m.Ordinal, m.Compte", where) +
        ") ORDER BY Compte = ?1 DESC, Place = 'Mouvements' DESC, CAST(Ordinal AS INTEGER)");
    statement.Bind(1, preferred);
    // Parameter 1 is the preferred account, so the condition counts from 2, texts first and
    // numbers after them. Four texts take ?2 to ?5 and the amount then is ?6.
    int slot = 2;
    for (const wxString& text : texts)
        statement.Bind(slot++, text);
    for (long long number : numbers)
        statement.Bind(slot++, wxLongLong(number));
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<Placed> found;
    while (rows.NextRow())
        found.push_back({rows.GetAsString(0), rows.GetAsString(1)});
    return found;
}

// The MouvementsTitres row whose cash or fee row this is (empty when none).
wxString OperationOfCashRow(wxSQLite3Database& db, const TransferSide& cash)
{
    {
        // Trades are tried first. The cash row names the securities account as its tier, so that
        // is compared with the trade's own account.
        wxSQLite3Statement trade = db.PrepareStatement(
            wxString("SELECT t.Ordinal FROM MouvementsTitres t WHERE t.Compte = ?1 AND t.DateOperation = ?2 AND ") +
            kTradeCash + " AND " + kTradeSense + " = ?3 AND " + kTradeAmount + " = ?4 AND " + kTradeNote +
            " = ?5 ORDER BY t.Ordinal LIMIT 1");
        trade.Bind(1, cash.tier);
        trade.Bind(2, cash.dateOperation);
        trade.Bind(3, cash.debitCredit);
        // Bound as a number because it is compared with a computed value, for which SQLite
        // converts no types: the text '1250' would not equal the integer 1250.
        trade.Bind(4, wxLongLong(Cents(cash.montant)));
        trade.Bind(5, cash.note);
        wxSQLite3ResultSet found = trade.ExecuteQuery();
        if (found.NextRow())
            return found.GetAsString(0);
    }
    // Fees are a debit, so a credit that matched no trade cannot belong to a move of shares
    // either.
    if (cash.debitCredit != "D")
        return wxString();
    // A move's fees: the side that paid them names the account, or its other side does.
    wxSQLite3Statement move = db.PrepareStatement(
        "SELECT t.Ordinal FROM MouvementsTitres t WHERE (t.Compte = ?1 OR t.Note = ?1) AND t.DateOperation = ?2 AND "
        "t.Operation IN ('Transfer sent', 'Transfer received') AND CAST(t.Frais AS INTEGER) = ?3 "
        "ORDER BY t.Operation = 'Transfer sent' DESC, t.Ordinal LIMIT 1");
    move.Bind(1, cash.tier);
    move.Bind(2, cash.dateOperation);
    move.Bind(3, wxLongLong(Cents(cash.montant)));
    wxSQLite3ResultSet found = move.ExecuteQuery();
    return found.NextRow() ? found.GetAsString(0) : wxString();
}

wxString AssociatedAccount(wxSQLite3Database& db, const wxString& securitiesAccount)
{
    return FirstBound(db, "SELECT CompteAssocie FROM ComptesTitres WHERE Compte = ?", securitiesAccount);
}

} // namespace

bool IsMoveOfShares(const wxString& operation)
{
    return operation == "Transfer sent" || operation == "Transfer received";
}

bool IsCurrentAccount(wxSQLite3Database& db, const wxString& name)
{
    // An empty name is answered without a query, so a row with no tier is never taken for one
    // naming an account.
    return !name.empty() && HasBoundRow(db, "SELECT 1 FROM ComptesCourants WHERE Compte = ?", name);
}

bool IsSecuritiesAccount(wxSQLite3Database& db, const wxString& name)
{
    return !name.empty() && HasBoundRow(db, "SELECT 1 FROM ComptesTitres WHERE Compte = ?", name);
}

// Computes the sense, amount and note that a trade's cash row must show. Selling -10 of share X at
// a cost of 10000 with fees of 50 gives "C", 9950 and "10 X". For other operations the result is
// false and signature is not written.
bool CashSignatureOf(const wxString& operation, long long quantity, long long cost, long long fees,
                     long long dividend, const wxString& share, CashSignature* signature)
{
    if (operation == "Dividends")
    {
        *signature = {"C", dividend, share};
        return true;
    }
    if (operation != "Buy" && operation != "Sell")
        return false;
    const bool buy = operation == "Buy";
    *signature = {buy ? "D" : "C", buy ? cost + fees : cost - fees,
                  wxString::Format("%lld", quantity < 0 ? -quantity : quantity) + " " + share};
    return true;
}

// Collects a securities row, the other side if it is a move of shares, and the cash row that goes
// with it. An unknown ordinal gives an operation without rows. Cash rows in takenCash are passed
// over, so equal trades on one day can each get their own.
SecuritiesOperation OperationOf(wxSQLite3Database& db, const wxString& securitiesOrdinal,
                                const wxArrayString& takenCash)
{
    SecuritiesOperation operation;
    wxString compte, date, kind, share, note;
    long long quantity = 0, cost = 0, fees = 0, dividend = 0;
    {
        wxSQLite3Statement read = db.PrepareStatement(
            "SELECT Compte, DateOperation, Operation, Titre, IFNULL(CAST(Nombre AS INTEGER), 0), "
            "IFNULL(CAST(CoutTitres AS INTEGER), 0), IFNULL(CAST(Frais AS INTEGER), 0), "
            "IFNULL(CAST(Dividends AS INTEGER), 0), IFNULL(Note, '') FROM MouvementsTitres WHERE Ordinal = ?");
        read.Bind(1, securitiesOrdinal);
        wxSQLite3ResultSet row = read.ExecuteQuery();
        if (!row.NextRow())
            return operation;
        compte = row.GetAsString(0);
        date = row.GetAsString(1);
        kind = row.GetAsString(2);
        share = row.GetAsString(3);
        quantity = row.GetInt64(4).GetValue();
        cost = row.GetInt64(5).GetValue();
        fees = row.GetInt64(6).GetValue();
        dividend = row.GetInt64(7).GetValue();
        note = row.GetAsString(8);
    }
    // The row asked for is always first in the list; the other side of a move, if found, follows
    // it.
    operation.rows.push_back(securitiesOrdinal);
    const wxString notGrouped = wxString(" AND IFNULL(m.Nature, '') NOT IN ") + nature::kGroupedSql;

    CashSignature cash;
    if (CashSignatureOf(kind, quantity, cost, fees, dividend, share, &cash))
    {
        // Set before the search, so an operation that should have a cash row can be told from one
        // that has none even when no row is found.
        operation.movesCash = true;
        const Placed row = FirstNotTaken(
            CashRows(db,
                     "m.Tier = ?2 AND m.DateOperation = ?3 AND m.DebitCredit = ?4 AND IFNULL(m.Note, '') = ?5 AND "
                     "m.Montant = ?6" + notGrouped,
                     AssociatedAccount(db, compte), {compte, date, cash.sense, cash.note}, {cash.amount}),
            takenCash);
        if (!row.ordinal.empty())
            operation.cash.push_back(row);
        return operation;
    }
    if (!IsMoveOfShares(kind))
        return operation;

    // A move of shares: its other side names this account, and this side the other's.
    long long otherFees = 0;
    {
        wxSQLite3Statement other = db.PrepareStatement(
            "SELECT Ordinal, IFNULL(CAST(Frais AS INTEGER), 0) FROM MouvementsTitres WHERE Compte = ?1 AND "
            "DateOperation = ?2 AND Titre = ?3 AND CAST(Nombre AS INTEGER) = ?4 AND Operation = ?5 AND "
            "IFNULL(CAST(CoutTitres AS INTEGER), 0) = ?6 AND Ordinal <> ?7 ORDER BY Ordinal LIMIT 1");
        other.Bind(1, note);
        other.Bind(2, date);
        other.Bind(3, share);
        // The two sides carry opposite quantities: -10 sent is matched by 10 received.
        other.Bind(4, wxLongLong(-quantity));
        other.Bind(5, kind == "Transfer sent" ? "Transfer received" : "Transfer sent");
        other.Bind(6, wxLongLong(cost));
        // Keeps the row from being found as its own other side.
        other.Bind(7, securitiesOrdinal);
        wxSQLite3ResultSet found = other.ExecuteQuery();
        if (found.NextRow())
        {
            operation.otherSide = found.GetAsString(0);
            otherFees = found.GetInt64(1).GetValue();
            operation.rows.push_back(operation.otherSide);
        }
    }
    // The fees, paid by one side from its own cash account: a debit naming
    // either account that is no trade's cash row.
    const long long paid = fees > 0 ? fees : otherFees;
    // Without fees on either side there is no cash row to look for.
    if (paid <= 0)
        return operation;
    // This side's own fees take precedence. With 0 here and 30 on the other side, paid is 30 and
    // the payer is the account named in the note.
    const wxString payer = fees > 0 ? compte : note;
    // The NOT EXISTS part matters when a purchase on the same day comes to the same total as the
    // fees: its debit looks alike, but its note identifies it as the purchase's row.
    const Placed row = FirstNotTaken(
        CashRows(db,
                 wxString("m.Tier IN (?2, ?3) AND m.DateOperation = ?4 AND m.DebitCredit = 'D' AND m.Montant = ?5") +
                     notGrouped +
                     " AND NOT EXISTS (SELECT 1 FROM MouvementsTitres t WHERE t.Compte = m.Tier AND "
                     "t.DateOperation = m.DateOperation AND " + kTradeCash + " AND " + kTradeSense +
                     " = m.DebitCredit AND " + kTradeAmount + " = m.Montant AND " + kTradeNote +
                     " = IFNULL(m.Note, ''))",
                 AssociatedAccount(db, payer), {compte, note, date}, {paid}),
        takenCash);
    if (!row.ordinal.empty())
        operation.cash.push_back(row);
    return operation;
}

// Reads one row from either table, decides what kind it is and gathers the rows tied to it. An
// unknown ordinal returns the structure as it was created. The kind follows from the row itself,
// so a transfer side keeps its kind even when no twin is found.
Linked RowsWith(wxSQLite3Database& db, const wxString& ordinal)
{
    Linked linked;
    {
        wxSQLite3Statement statement = db.PrepareStatement(
            "SELECT * FROM (" +
            BothTables("m.Ordinal, m.Compte, IFNULL(m.Tier, ''), m.DateOperation, m.Montant, m.DebitCredit, "
                       "m.Categorie, IFNULL(m.Note, ''), IFNULL(m.Nature, '')",
                       "m.Ordinal = ?1") +
            ") ORDER BY Place = 'Mouvements' DESC LIMIT 1");
        statement.Bind(1, ordinal);
        wxSQLite3ResultSet row = statement.ExecuteQuery();
        if (!row.NextRow())
            return linked;
        linked.row = {row.GetAsString(0), row.GetAsString(1)};
        // BothTables puts the table name in column 0 and the ordinal follows in column 1, so these
        // values start at 2. Their order must match the fields of TransferSide.
        linked.values = {row.GetAsString(2), row.GetAsString(3), row.GetAsString(4), row.GetAsString(5),
                         row.GetAsString(6), row.GetAsString(7), row.GetAsString(8)};
        linked.nature = row.GetAsString(9);
    }
    const TransferSide& v = linked.values;
    // The nature is tested before the tier, so a grouped row that names an account is still
    // handled with its group and not as a transfer.
    if (nature::IsBankLine(linked.nature))
    {
        linked.kind = RowKind::bankLine;
        // Searching by ordinal makes this very line lead its group; FindGroup alone would choose
        // the lowest-numbered one.
        linked.group = GroupOfBankLine(db, ordinal);
    }
    else if (nature::IsElement(linked.nature))
    {
        linked.kind = RowKind::element;
        linked.group = FindGroup(db, v.compte, v.note);
    }
    else if (v.tier != v.compte && IsCurrentAccount(db, v.tier))
    {
        linked.kind = RowKind::transferSide;
        linked.twin = FindTwin(db, v, linked.row.table);
    }
    else if (IsSecuritiesAccount(db, v.tier))
    {
        linked.kind = RowKind::securitiesCash;
        linked.securitiesAccount = v.tier;
        // The trade is found from the cash row first, then OperationOf is run from that trade,
        // which also brings in the other side of a move of shares.
        const wxString trade = OperationOfCashRow(db, v);
        if (!trade.empty())
            linked.securities = OperationOf(db, trade).rows;
    }
    else
        linked.kind = RowKind::ordinary;
    return linked;
}

// Finds the pending rows that repeat one entry, described by key, and pairs them with their twins
// on the other account. Rows in a group are left out. The optional parts of the key narrow the
// search only when they are set.
std::vector<SeriesCopy> SeriesCopies(wxSQLite3Database& db, const SeriesKey& key, const wxString& schema,
                                     wxArrayString* taken)
{
    // These parameters are unnumbered and take their numbers in order of appearance, so each
    // condition added below must push its value at the same moment.
    wxString where = "Compte = ? AND Instrument = ? AND Tier = ? AND Montant = ? AND Categorie = ?";
    std::vector<wxString> values = {key.compte, key.instrument, key.tier, key.montant, key.categorie};
    if (key.withNote)
    {
        where += " AND IFNULL(Note, '') = ?";
        values.push_back(key.note);
    }
    // With no sense given, debits and credits both qualify.
    if (!key.debitCredit.empty())
    {
        where += " AND DebitCredit = ?";
        values.push_back(key.debitCredit);
    }
    // A date means that day alone with dateOnly, otherwise that day and later; an empty one sets
    // no limit.
    if (!key.date.empty())
    {
        where += wxString(" AND DateOperation ") + (key.dateOnly ? "=" : ">=") + " ?";
        values.push_back(key.date);
    }
    where += wxString(" AND IFNULL(Nature, '') NOT IN ") + nature::kGroupedSql;
    std::vector<SeriesCopy> copies;
    // Runs in step with copies: sides[i] holds the full values of copies[i], which the twin search
    // below needs.
    std::vector<TransferSide> sides;
    {
        wxSQLite3Statement statement = db.PrepareStatement(
            "SELECT Ordinal, Compte, IFNULL(Tier, ''), DateOperation, Montant, DebitCredit, Categorie, "
            "IFNULL(Note, ''), DateComptabilisation FROM " + schema + ".MouvementsEnAttente WHERE " + where +
            " ORDER BY DateOperation, Ordinal");
        BindAll(statement, values);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        while (rows.NextRow())
        {
            copies.push_back({rows.GetAsString(0), rows.GetAsString(3), rows.GetAsString(8), rows.GetAsString(5),
                              rows.GetAsString(7), Placed()});
            sides.push_back({rows.GetAsString(1), rows.GetAsString(2), rows.GetAsString(3), rows.GetAsString(4),
                             rows.GetAsString(5), rows.GetAsString(6), rows.GetAsString(7)});
        }
    }
    wxArrayString own;
    // With a list from the caller, the copies and twins found here are added to it, so a later
    // call given the same list will not use them as twins again.
    wxArrayString& skip = taken != nullptr ? *taken : own;
    // All copies are marked before the first twin is sought, so no copy can be taken as the twin
    // of another.
    for (const SeriesCopy& copy : copies)
        skip.Add(copy.ordinal);
    for (std::size_t i = 0; i < copies.size(); ++i)
    {
        // Two equal copies on one day get different twins: the first takes the lowest-numbered
        // pending match, which is then marked, and the second takes the next.
        copies[i].twin = FindTwin(db, sides[i], kPending, skip, schema);
        if (!copies[i].twin.ordinal.empty())
            skip.Add(copies[i].twin.ordinal);
    }
    return copies;
}

} // namespace linked
