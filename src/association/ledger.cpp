/*
 * Turns a choice of months into text bounds and database files, reads the transaction rows between
 * them and lays them out as grid text with a running balance. SpanOf fills a LedgerPeriod from the
 * list LedgerYearBases gives; it may hold empty paths, which MissingBase finds before ReadLedger
 * opens the files. LedgerLines then formats the merged entries. Amounts stay whole cents until
 * that last step, dates are compared as text, and nothing is kept between calls.
 */
#include "association/ledger.h"

#include "database/currentyear.h"
#include "database/natures.h"
#include "database/yearfiles.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <map>

namespace association
{

std::vector<TextTable::Column> LedgerColumnSet()
{
    // The order here is the order in which LedgerLines fills a row, and the count must stay equal
    // to LedgerColumns.
    return {{_("Account"), wxALIGN_CENTRE},       {_("Mvt #"), wxALIGN_CENTRE},
            {"Journal", wxALIGN_CENTRE},          {"Date", wxALIGN_CENTRE},
            {"Note", wxALIGN_CENTRE},             {_("Piece #"), wxALIGN_CENTRE},
            {_("Category"), wxALIGN_CENTRE},      {_("Label"), wxALIGN_CENTRE},
            {_("Debit amount"), wxALIGN_RIGHT},   {_("Credit amount"), wxALIGN_RIGHT},
            {_("Cumulated balance"), wxALIGN_RIGHT}};
}

wxString LowerBound(long year, long month)
{
    // The zero padding makes text order match date order: "2024-03-00" sorts after "2024-02-29"
    // and before "2024-03-01".
    return wxString::Format("%04ld-%02ld-00", year, month);
}

wxString UpperBound(long year, long month)
{
    // Day 32 spares working out the month's length: "2024-02-29" sorts before "2024-02-32", and
    // "2024-03-01" after it.
    return wxString::Format("%04ld-%02ld-32", year, month);
}

long CalendarYearOf(const wxString& label, long month, long startMonth)
{
    long first = 0, second = 0;
    YearsOfLabel(label, &first, &second);
    // With "2024-2025" and a first month of 9, month 10 gives 2024 and month 3 gives 2025. With a
    // first month of 1 the second year is never taken.
    return month < startMonth ? second : first;
}

std::vector<YearBase> LedgerYearBases(const wxString& folder)
{
    std::vector<YearBase> bases;
    wxArrayString files;
    // A folder that does not exist gives an empty list. Without wxDIR_DIRS the search does not go
    // down into sub-folders.
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &files, "*.db", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& file : YearFilesOf(files))
        bases.push_back({YearLabelOfFile(file), file});
    // The sort puts equal labels side by side, which std::unique needs; being stable, it lets the
    // file that YearFilesOf gave first win.
    std::stable_sort(bases.begin(), bases.end(),
                     [](const YearBase& a, const YearBase& b) { return a.label < b.label; });
    // The program's name and its translation may both name a base of a year.
    bases.erase(std::unique(bases.begin(), bases.end(),
                            [](const YearBase& a, const YearBase& b) { return a.label == b.label; }),
                bases.end());
    return bases;
}

SpanOutcome SpanOf(const std::vector<YearBase>& bases, long fiscalStartMonth, const wxString& startLabel,
                   long startMonth, const wxString& endLabel, long endMonth, LedgerPeriod* period)
{
    const long startYear = CalendarYearOf(startLabel, startMonth, fiscalStartMonth);
    const long endYear = CalendarYearOf(endLabel, endMonth, fiscalStartMonth);
    // Both ends become month counts: November 2024 is 24299 and February 2025 is 24302, so that
    // span passes. Equal months are refused too, and *period is then left untouched.
    if (endYear * 12 + endMonth <= startYear * 12 + startMonth)
        return SpanOutcome::EndNotAfterStart;
    LedgerPeriod span;
    span.from = LowerBound(startYear, startMonth);
    span.to = UpperBound(endYear, endMonth);
    std::map<wxString, wxString> paths;
    for (const YearBase& base : bases)
        paths[base.label] = base.path;
    // Walks the labels year by year, the end included. The size test stops the walk at 201 labels
    // if the end label is never met.
    for (wxString label = startLabel; !label.empty(); label = FollowingYearLabel(label))
    {
        span.labels.Add(label);
        const auto found = paths.find(label);
        // A year without a base keeps its place with an empty path, so that labels and files stay
        // parallel and MissingBase can name it.
        span.files.Add(found == paths.end() ? wxString() : found->second);
        if (label == endLabel || span.labels.size() > 200)
            break;
    }
    *period = span;
    return SpanOutcome::Ready;
}

std::vector<LedgerEntry> ReadLedger(wxSQLite3Database* db, const wxString& from, const wxString& to)
{
    // Only the composite bank lines stay out: a row whose Nature was never
    // set (an older base, an import not yet upgraded) is an ordinary one.
    wxSQLite3Statement query = db->PrepareStatement(
        "SELECT Compte, Ordinal, DateOperation, Note, NumGrandLivre, Categorie, Tier, DebitCredit, Montant "
        "FROM Mouvements WHERE IFNULL(Nature, '') != " + wxString(nature::kBankLineSql) +
        " AND DateOperation BETWEEN ? AND ? "
        "ORDER BY Compte, DateOperation, Categorie ASC");
    query.Bind(1, from);
    query.Bind(2, to);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    std::vector<LedgerEntry> entries;
    while (rows.NextRow())
    {
        LedgerEntry entry;
        entry.account = rows.GetAsString(0);
        entry.ordinal = rows.GetAsString(1);
        entry.date = rows.GetAsString(2);
        entry.note = rows.GetAsString(3);
        entry.piece = rows.GetAsString(4);
        entry.category = rows.GetAsString(5);
        entry.tier = rows.GetAsString(6);
        // Whatever is not exactly "D" counts as a credit.
        entry.debit = rows.GetAsString(7) == "D";
        // A NULL amount reads as 0.
        entry.cents = static_cast<long>(rows.GetInt64(8, 0).GetValue());
        entries.push_back(std::move(entry));
    }
    rows.Finalize();
    return entries;
}

wxString MissingBase(const LedgerPeriod& period)
{
    // The path is tested on disk as well, since a file listed earlier may have gone since.
    for (std::size_t i = 0; i < period.labels.size(); ++i)
        if (period.files[i].empty() || !wxFileName::FileExists(period.files[i]))
            return period.labels[i];
    return wxString();
}

std::vector<LedgerEntry> ReadLedger(const LedgerPeriod& period)
{
    std::vector<LedgerEntry> all;
    for (const wxString& file : period.files)
    {
        wxSQLite3Database base;
        OpenDatabase(base, file, WXSQLITE_OPEN_READONLY);
        // The entries hold their own strings, so they outlive the connection closed next.
        std::vector<LedgerEntry> rows = ReadLedger(&base, period.from, period.to);
        base.Close();
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    // Each base comes sorted, but two years in a row give accounts A, B, A, B; this makes them A,
    // A, B, B. The keys repeat the query's ORDER BY, so change both together. Rows equal on all
    // three keys keep the order of the years.
    if (period.files.size() > 1)
        std::stable_sort(all.begin(), all.end(), [](const LedgerEntry& a, const LedgerEntry& b) {
            if (a.account != b.account)
                return a.account < b.account;
            if (a.date != b.date)
                return a.date < b.date;
            return a.category < b.category;
        });
    return all;
}

std::vector<TextRow> LedgerLines(const std::vector<LedgerEntry>& entries)
{
    std::vector<TextRow> lines;
    lines.reserve(entries.size() + 1);
    // The balance is credits less debits and does not restart at a new account. A credit of 5000
    // cents, then a debit of 2000, shows balances of 5000 and 3000, and totals of 2000, 5000 and
    // 3000.
    long debits = 0, credits = 0, balance = 0;
    for (const LedgerEntry& entry : entries)
    {
        // A row's own amount shows even when it is 0.
        const wxString amount = entry.cents == 0 ? wxString("0,00") : MontantToEurosToString(entry.cents, true);
        if (entry.debit)
        {
            debits += entry.cents;
            balance -= entry.cents;
        }
        else
        {
            credits += entry.cents;
            balance += entry.cents;
        }
        // The Journal column stays blank, and a piece number stored as "0" is shown as none.
        lines.push_back({entry.account, entry.ordinal, wxString(), entry.date, entry.note,
                         entry.piece == "0" ? wxString() : entry.piece, entry.category, entry.tier,
                         entry.debit ? amount : wxString(), entry.debit ? wxString() : amount,
                         MontantToEurosToString(balance, true)});
    }
    // Only the three amount columns, 8 to 10, are filled. With no entries, this row is the whole
    // listing.
    TextRow totals(LedgerColumns);
    totals[8] = MontantToEurosToString(debits, true);
    totals[9] = MontantToEurosToString(credits, true);
    totals[10] = MontantToEurosToString(balance, true);
    lines.push_back(std::move(totals));
    return lines;
}

} // namespace association
