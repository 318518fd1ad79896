/*
 * Turns criteria and a period into one WHERE clause with bound values, runs it over a set of year
 * database files and joins the rows. BuildWhere and Bind share a rule: the texts stand in the
 * order of their question marks, with the amount last. The period functions pick the files and
 * produce date limits as text, made for string comparison rather than as real dates. Others gather
 * the choices for the criteria lists and turn displayed rows into totals or export text. Files are
 * opened read-only for the length of one call, and database exceptions pass through to the caller.
 */
#include "query/query_engine.h"

#include "database/natures.h"
#include "database/yearfiles.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "printing/exportfiles.h"
#include "view/columnsets.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <set>

namespace query
{

namespace
{

// "?, ?, ?" for count values.
wxString Placeholders(std::size_t count)
{
    wxString text;
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? "?" : ", ?";
    return text;
}

// An empty list means no restriction, so it adds no condition. The column goes into the SQL as it
// is and must be a fixed name; the values are bound, and pushed in the order of their question
// marks.
void AddIn(const wxString& column, const wxArrayString& values, wxArrayString* conditions, BoundWhere* where)
{
    if (values.empty())
        return;
    conditions->Add(column + " IN (" + Placeholders(values.size()) + ")");
    for (const wxString& value : values)
        where->texts.push_back(value);
}

// Accepts whole cents such as "1250" or "-1250" and refuses "12,50" or an empty text. On failure
// the caller's value is left unchanged.
bool ReadCents(const wxString& text, long* cents)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return false;
    // This is stricter than ToLongLong, which would also take a leading plus sign. A lone "-"
    // passes the loop and fails in the conversion.
    for (std::size_t i = 0; i < trimmed.length(); ++i)
    {
        const wxUniChar c = trimmed[i];
        if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-'))
            return false;
    }
    long long value = 0;
    if (!trimmed.ToLongLong(&value))
        return false;
    *cents = static_cast<long>(value);
    return true;
}

void Bind(wxSQLite3Statement& statement, const BoundWhere& where)
{
    // SQLite numbers its parameters from 1. The amount comes after the texts because BuildWhere
    // adds its condition last.
    int at = 1;
    for (const wxString& text : where.texts)
        statement.Bind(at++, text);
    if (where.hasAmount)
        statement.Bind(at++, wxLongLong(where.amount));
}

// FOLDED(text): the text in lower case for every letter (SQLite's own LIKE
// folds A-Z only).
class FoldedFunction : public wxSQLite3ScalarFunction
{
public:
    void Execute(wxSQLite3FunctionContext& ctx) override { ctx.SetResult(FoldedCase(ctx.GetString(0))); }
};

wxString LabelOf(const wxString& path)
{
    return YearLabelOfFile(path);
}

void AddDistinct(wxSQLite3Database& db, const wxString& column, const wxString& table, std::set<wxString>* values)
{
    // A file without this table contributes nothing instead of making the whole load fail.
    if (!db.TableExists(table))
        return;
    wxSQLite3ResultSet rows =
        db.ExecuteQuery("SELECT DISTINCT " + column + " FROM " + table + " WHERE " + column + " IS NOT NULL");
    while (rows.NextRow())
        values->insert(rows.GetAsString(0));
}

// The set's order carries over, so the list comes out sorted and without repeats.
wxArrayString ToArray(const std::set<wxString>& values)
{
    wxArrayString list;
    list.reserve(values.size());
    for (const wxString& value : values)
        list.Add(value);
    return list;
}

} // namespace

// Without a star the note may stand anywhere: "50%" becomes "%50\%%", its own percent sign taken
// literally. With a star the user sets the open ends: "rent*" becomes "rent%" and matches notes
// that begin with rent. The backslash must match the ESCAPE character in BuildWhere.
wxString NotePattern(const wxString& note)
{
    wxString escaped;
    for (const wxUniChar c : note)
    {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c == '*' ? wxUniChar('%') : c;
    }
    if (note.Find('*') == wxNOT_FOUND)
        return "%" + escaped + "%";
    return escaped;
}

// Each filled criterion adds one condition, and they are joined with AND; no criteria at all give
// an empty sql. False means an unknown operator or an unreadable amount, and where must then not
// be used, as it may hold texts without their SQL.
bool BuildWhere(const Criteria& criteria, const Period& period, BoundWhere* where)
{
    *where = BoundWhere();
    wxArrayString conditions;
    AddIn("Compte", criteria.accounts, &conditions, where);
    AddIn("Tier", criteria.tiers, &conditions, where);
    if (!criteria.instrument.empty())
    {
        conditions.Add("Instrument = ?");
        where->texts.push_back(criteria.instrument);
    }
    AddIn("Categorie", criteria.categories, &conditions, where);
    if (criteria.reconciled == 1)
        conditions.Add("Rapprochement != ''");
    else if (criteria.reconciled == 2)
        conditions.Add("Rapprochement = ''");
    if (!criteria.note.empty())
    {
        // The case of any letter does not count: "CAFÉ" finds "Café".
        conditions.Add("FOLDED(Note) LIKE ? ESCAPE '\\'");
        where->texts.push_back(NotePattern(FoldedCase(criteria.note)));
    }
    // The limits are compared as text. An empty start sorts before each date, and an open end
    // becomes a text that sorts after real ISO dates.
    if (!period.start.empty() || !period.end.empty())
    {
        conditions.Add("DateOperation BETWEEN ? AND ?");
        where->texts.push_back(period.start);
        where->texts.push_back(period.end.empty() ? wxString("9999-99-99") : period.end);
    }
    if (!criteria.amountCents.empty())
    {
        // An operator cannot be bound as a parameter and goes into the SQL text, so nothing but
        // these three is let through.
        const wxString& op = criteria.amountOperator;
        if (op != "=" && op != "<" && op != ">")
            return false;
        long cents = 0;
        if (!ReadCents(criteria.amountCents, &cents))
            return false;
        // Montant holds the size, the sense lives apart: -12,50 looks for
        // debits and credits of 12,50.
        if (cents < 0)
            cents = -cents;
        // This must stay the last condition with a question mark, because Bind gives the amount
        // the last position.
        conditions.Add("Montant " + op + " ?");
        where->hasAmount = true;
        where->amount = cents;
    }
    where->sql = conditions.empty() ? wxString() : " WHERE ";
    for (std::size_t i = 0; i < conditions.size(); ++i)
        where->sql += (i == 0 ? wxString() : wxString(" AND ")) + conditions[i];
    return true;
}

// Rows from the files are returned as one list. An exception in one file ends the whole run, so
// the caller does not receive a partial result.
Movements RunQuery(const wxArrayString& files, const BoundWhere& where, bool ordered)
{
    // Each file sorts its own rows; the year files come in year order, so
    // their rows put end to end are mostly in order already.
    const wxString sql =
        "SELECT * FROM Mouvements" + where.sql + (ordered ? " ORDER BY DateOperation, Montant" : "");
    std::vector<Movements> parts;
    std::size_t total = 0;
    for (const wxString& file : files)
    {
        // Paths that yield no year label, and files that do not exist, are passed over without an
        // error.
        if (LabelOf(file).empty() || !wxFileName::FileExists(file))
            continue;
        wxSQLite3Database db;
        OpenDatabase(db, file, WXSQLITE_OPEN_READONLY);
        FoldedFunction folded;
        // SQLite looks up function names while preparing, so FOLDED must be registered before
        // PrepareStatement, and again for each connection. The function object is passed by
        // reference and has to outlive the statement.
        db.CreateFunction("FOLDED", 1, folded, true);
        wxSQLite3Statement statement = db.PrepareStatement(sql);
        Bind(statement, where);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        parts.push_back(ReadMovements(rows));
        total += parts.back().size();
        // The result set and the statement are released before the connection they belong to is
        // closed.
        rows.Finalize();
        statement.Finalize();
        db.Close();
    }
    Movements all;
    // With a single file its rows are taken over whole, without moving them one by one.
    if (parts.size() == 1)
        all.swap(parts.front());
    else
    {
        all.reserve(total); // moved once, not again for each file
        for (Movements& part : parts)
            for (Movement& row : part)
                all.push_back(std::move(row));
    }
    // Callers receive an empty nature for these rows instead of the stored value, so they cannot
    // test the result for nature::kElement.
    for (Movement& row : all)
        if (row.Is(Movement::nature, nature::kElement))
            row.SetBytes(Movement::nature, std::string_view());
    // This must express the same order as the ORDER BY above: ISO days compared as bytes, then the
    // amount.
    const auto byDate = [](const Movement& a, const Movement& b) {
        const std::string_view dayA = a.Bytes(Movement::dateOperation), dayB = b.Bytes(Movement::dateOperation);
        if (dayA != dayB)
            return dayA < dayB;
        return a.montant < b.montant;
    };
    // Joined rows that are already in order cost one pass and no sort. The stable sort keeps rows
    // with equal day and amount in file order.
    if (ordered && !std::is_sorted(all.begin(), all.end(), byDate))
        std::stable_sort(all.begin(), all.end(), byDate);
    return all;
}

// A label "2023-2024" gives 2023. The result is 0 when there is no label or its first four
// characters are not a number.
long FirstYearOfFile(const wxString& path)
{
    const wxString label = LabelOf(path);
    long year = 0;
    if (label.empty() || !label.Left(4).ToLong(&year))
        return 0;
    return year;
}

// A label "2023-2024" gives 2024, and a plain "2024" gives the same year as FirstYearOfFile.
long LastYearOfFile(const wxString& path)
{
    const wxString label = LabelOf(path);
    long year = 0;
    if (label.empty() || !label.Right(4).ToLong(&year))
        return 0;
    return year;
}

// Returns the year in which the exercise holding this day began. With monthStart 4, 2024-02-10
// belongs to 2023 and 2024-04-01 to 2024; with monthStart 1 it is the calendar year.
long FiscalYearOfDay(const wxString& iso, long monthStart)
{
    long year = 0, month = 0;
    iso.Left(4).ToLong(&year);
    iso.Mid(5, 2).ToLong(&month);
    return month < monthStart ? year - 1 : year;
}

wxArrayString FilesOfRange(const wxArrayString& yearFiles, const wxString& startIso, const wxString& endIso,
                           long monthStart)
{
    // Files are matched by the year in which they begin, so both days are first turned into such
    // years. With monthStart 4, a span from 2023-02-01 to 2023-06-30 takes the files beginning in
    // 2022 and 2023.
    const long first = FiscalYearOfDay(startIso, monthStart);
    const long last = FiscalYearOfDay(endIso, monthStart);
    wxArrayString files;
    for (const wxString& file : YearFilesOf(yearFiles))
    {
        const long year = FirstYearOfFile(file);
        if (year >= first && year <= last && wxFileName::FileExists(file))
            files.Add(file);
    }
    return files;
}

Period CurrentPeriod(const wxString& exerciseLabel, bool twoYear, int month, long startYear, long endYear,
                     long monthStart, long monthEnd)
{
    Period period;
    // Month 3 of 2024 gives 2024-03-00 to 2024-04-00: day 00 sorts before the 1st, so all of March
    // is in and April is out. Month 12 ends at 2024-13-00, no real date but still after 2024-12-31
    // as text. Month 0 or -1 leaves the period empty, which means no date condition.
    if (!twoYear)
    {
        if (month >= 1)
        {
            period.start = exerciseLabel.Left(4) + wxString::Format("-%02d-00", month);
            period.end = exerciseLabel.Left(4) + wxString::Format("-%02d-00", month + 1);
        }
        return period;
    }
    if (month <= 0)
    {
        // Day 00 sorts before the first day of a month and day 32 after its last, so the month
        // lengths need not be known.
        period.start = wxString::Format("%ld-%02ld-00", startYear, monthStart);
        period.end = wxString::Format("%ld-%02ld-32", endYear, monthEnd);
        return period;
    }
    // Months before monthStart fall in the second calendar year. For an exercise from April 2023
    // to March 2024, month 2 gives 2024-02-00 to 2024-02-32 and month 5 lies in 2023.
    const long year = month < monthStart ? endYear : startYear;
    period.start = wxString::Format("%ld-%02d-00", year, month);
    period.end = wxString::Format("%ld-%02d-32", year, month);
    return period;
}

// Files from 2021 to 2024 with months 1 to 12 give 2021-01-00 to 2024-12-32. Without files the
// period stays empty and sets no date limit.
Period AllYearsPeriod(const wxArrayString& yearFiles, long monthStart, long monthEnd)
{
    const wxArrayString files = YearFilesOf(yearFiles);
    Period period;
    if (files.empty())
        return period;
    period.start = wxString::Format("%ld-%02ld-00", FirstYearOfFile(files.front()), monthStart);
    period.end = wxString::Format("%ld-%02ld-32", LastYearOfFile(files.back()), monthEnd);
    return period;
}

CriteriaLists LoadCriteriaLists(const wxArrayString& files)
{
    // One set per list is shared by all the files, so a name present in several years appears
    // once.
    std::set<wxString> instruments, tiers, categories, accounts, categoryGroups, tierGroups, accountGroups;
    for (const wxString& file : files)
    {
        if (LabelOf(file).empty() || !wxFileName::FileExists(file))
            continue;
        wxSQLite3Database db;
        OpenDatabase(db, file, WXSQLITE_OPEN_READONLY);
        AddDistinct(db, "Instrument", "Instruments", &instruments);
        AddDistinct(db, "Tier", "Tiers", &tiers);
        AddDistinct(db, "Categorie", "Categories", &categories);
        AddDistinct(db, "Compte", "ComptesCourants", &accounts);
        AddDistinct(db, "CompositeCategorie", "CompositeCategories", &categoryGroups);
        AddDistinct(db, "CompositeTier", "CompositeTiers", &tierGroups);
        AddDistinct(db, "CompositeAccount", "CompositeAccounts", &accountGroups);
        db.Close();
    }
    CriteriaLists lists;
    // The sets are ordered by the stored names; translating instruments can change that order,
    // hence the extra sort that the other lists do not need.
    for (const wxString& instrument : instruments)
        lists.instruments.Add(wxGetTranslation(instrument));
    lists.instruments.Sort();
    lists.tiers = ToArray(tiers);
    lists.categories = ToArray(categories);
    lists.accounts = ToArray(accounts);
    lists.categoryGroups = ToArray(categoryGroups);
    lists.tierGroups = ToArray(tierGroups);
    lists.accountGroups = ToArray(accountGroups);
    return lists;
}

// The first file in the list that knows the account decides its type, so the order of files
// matters. The result is empty if none knows it.
wxString AccountType(const wxArrayString& files, const wxString& account)
{
    for (const wxString& file : files)
    {
        if (!wxFileName::FileExists(file))
            continue;
        wxSQLite3Database db;
        OpenDatabase(db, file, WXSQLITE_OPEN_READONLY);
        wxSQLite3Statement statement = db.PrepareStatement("SELECT Type FROM TousLesComptes WHERE Compte = ?");
        statement.Bind(1, account);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        if (rows.NextRow())
            return rows.GetAsString(0);
    }
    return wxString();
}

wxArrayString InstrumentsOfType(const wxArrayString& files, const wxString& type)
{
    static const wxString columns[] = {"Checking", "Checking Pro", "Life Insurance", "Savings", "Stocks", "Loan"};
    // The type serves as a column name, which cannot be bound as a value, so it must be one of the
    // names above. Another type gives an empty list before a file is opened.
    if (std::find(std::begin(columns), std::end(columns), type) == std::end(columns))
        return wxArrayString();
    std::set<wxString> names;
    for (const wxString& file : files)
    {
        if (!wxFileName::FileExists(file))
            continue;
        wxSQLite3Database db;
        OpenDatabase(db, file, WXSQLITE_OPEN_READONLY);
        // Names such as "Life Insurance" contain a blank and need quoting to be read as a column.
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT Instrument FROM Instruments WHERE " +
                                                  QuoteSqlIdentifier(type) + " = 'Y' AND Display = 'Y'");
        while (rows.NextRow())
            names.insert(wxGetTranslation(rows.GetAsString(0)));
    }
    wxArrayString list = ToArray(names);
    list.Sort();
    return list;
}

// Reduces a name to its telling part, in lower case: "Bakery North" gives "bakery", "The Corner
// Shop" gives "corner shop", and "24 Hours" stays whole because its first word is a number. A
// single word is returned as it is.
wxString SimilarKey(const wxString& name)
{
    const wxString lower = name.Lower();
    const int blank = lower.Find(' ');
    if (blank == wxNOT_FOUND)
        return lower;
    const wxString first = lower.Left(blank);
    long number = 0;
    if (!first.empty() && first.ToLong(&number))
        return lower;
    if (first == "the" || first == "le" || first == "la" || first == "les" || first == "dr")
        return lower.Mid(blank + 1);
    return first;
}

// Keeps the names that contain the key anywhere, in the order of the list: choosing "Bakery North"
// also finds "Old Bakery". Case is ignored.
wxArrayString SimilarNames(const wxArrayString& list, const wxString& chosen, int* chosenAt)
{
    const wxString key = SimilarKey(chosen);
    const wxString whole = chosen.Lower();
    wxArrayString names;
    *chosenAt = -1;
    for (const wxString& name : list)
    {
        const wxString lower = name.Lower();
        if (lower.Find(key) == wxNOT_FOUND && lower != whole)
            continue;
        // The position is noted before the name is added, so it is the index in the returned list,
        // not in the one passed in. It stays -1 if the chosen name is absent.
        if (lower == whole && *chosenAt < 0)
            *chosenAt = static_cast<int>(names.size());
        names.Add(name);
    }
    return names;
}

void TotalizeRows(const TransactionRows& rows, const std::vector<long>& selected, long* debits, long* credits)
{
    *debits = 0;
    *credits = 0;
    // These must be the same translated words that the list shows in its date column, or the total
    // rows would not be recognised.
    const wxString totals = _("Totals");
    const wxString net = _("Net");
    // Removing the separators turns "1.250,00" into 125000 cents, which relies on the cells
    // showing two decimals. The minus sign goes too, so the size is counted.
    const auto digits = [](wxString text, long* cents) {
        text.Replace(",", "");
        text.Replace(".", "");
        text.Replace("-", "");
        long long value = 0;
        if (text.empty() || !text.ToLongLong(&value))
            return false;
        *cents = static_cast<long>(value);
        return true;
    };
    for (long row : selected)
    {
        if (row < 0 || static_cast<std::size_t>(row) >= rows.Count())
            continue;
        const wxString& caption = rows.Cell(row, colDate);
        // Selected total and net rows would count the same amounts a second time.
        if (caption == totals || caption == net)
            continue;
        long cents = 0;
        // A row counts once: the credit cell is read when the debit cell holds no number.
        if (digits(rows.Cell(row, colDebit), &cents))
            *debits += cents;
        else if (digits(rows.Cell(row, colCredit), &cents))
            *credits += cents;
    }
}

wxString TotalText(long cents)
{
    // The sign is written separately, since -5 divided by 100 gives 0 and would lose it: -5
    // becomes "-0,05". Subtracting as unsigned also copes with the smallest long, whose negation
    // would overflow.
    const unsigned long size = cents < 0 ? 0UL - static_cast<unsigned long>(cents) : static_cast<unsigned long>(cents);
    return wxString::Format("%s%lu,%02lu", cents < 0 ? "-" : "", size / 100, size % 100);
}

wxString XlsPath(const wxString& chosen)
{
    // The test respects case: "list" becomes "list.XLS", while a name that already contains ".XLS"
    // is kept.
    return chosen.Contains(".XLS") ? chosen : chosen + ".XLS";
}

// Builds plain text with semicolons between the fields, whatever the file's ending says. The
// captions set the number of cells taken from each row, and without rows the heading line stands
// alone.
wxString ExportText(const wxArrayString& captions, const TransactionRows& rows)
{
    wxString text;
    for (std::size_t c = 0; c < captions.size(); ++c)
        text += (c > 0 ? ";" : "") + CsvField(captions[c]);
    text += '\n';
    for (std::size_t r = 0; r < rows.Count(); ++r)
    {
        for (std::size_t c = 0; c < captions.size(); ++c)
        {
            if (c > 0)
                text += ';';
            text += CsvField(rows.Cell(r, c));
        }
        text += '\n';
    }
    return text;
}

} // namespace query
