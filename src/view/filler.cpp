#include "view/filler.h"

#include "database/sqltext.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "view/columnsets.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <string_view>

namespace
{

// Compared once per row: made once, not converted from char* each time.
struct Words
{
    wxString detail = "Detail";
    wxString global = "Global";
    wxString debit = "D";
    wxString ticked = "r";
    wxString updateValue = "Update value";
    wxString yearEndValue = "Year-end value";
    wxString groupedDebits = "Grouped debits";
    wxString groupedCredits = "Grouped credits";
};

const Words& Word()
{
    static const Words words;
    return words;
}

bool IsValuation(const wxString& instrument)
{
    return instrument == Word().updateValue || instrument == Word().yearEndValue;
}

std::vector<std::size_t> Identity(std::size_t count)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Per-row difference of each valuation row, indexed like the rows; the
// balances and counters go to out. Worked out in date order.
std::vector<long> RunDatePass(const Movements& rows, const std::vector<std::size_t>& shown,
                              const FillRequest& request, const FillOutputs& out, const wxString& today,
                              bool* dateOrdered)
{
    const Words& w = Word();
    std::vector<long> valuation(rows.size(), 0);
    auto less = [&](std::size_t a, std::size_t b) { return DateOrderLess(rows[a], rows[b]); };
    *dateOrdered = std::is_sorted(shown.begin(), shown.end(), less);
    std::vector<std::size_t> sorted;
    // The date order of an earlier fill still holds when the rows have not
    // moved since: checking it is one pass, sorting again is many.
    const std::vector<std::size_t>* known = request.dateOrder;
    const bool knownHolds = !*dateOrdered && known != nullptr && known->size() == shown.size() &&
                            std::is_sorted(known->begin(), known->end(), less);
    if (!*dateOrdered && !knownHolds)
    {
        sorted = shown;
        std::stable_sort(sorted.begin(), sorted.end(), less);
    }
    const std::vector<std::size_t>& order = *dateOrdered ? shown : knownHolds ? *known : sorted;
    if (out.dateOrder != nullptr && out.dateOrder != &order)
        *out.dateOrder = order;
    const wxString recordedPrefix = _("Recorded value: ");

    if (out.nTicked)
        *out.nTicked = 0;
    if (out.nOther)
        *out.nOther = 0;
    if (out.nOpen)
        *out.nOpen = 0;

    long running = request.openingBalance;
    long lastDifference = 0;
    for (std::size_t index : order)
    {
        const Movement& row = rows[index];
        if (row.nature == w.detail)
            continue;
        const bool valuationRow = IsValuation(row.instrument);
        long amount = row.montant;
        if (valuationRow)
        {
            if (!request.listMode)
            {
                lastDifference = amount - running;
                valuation[index] = lastDifference;
                if (out.balanceToDate)
                    *out.balanceToDate += lastDifference;
            }
        }
        else
        {
            if (row.debitCredit == w.debit)
                amount = -amount;
            running += amount;
            if (out.balanceTotal)
                *out.balanceTotal += amount;
            if (out.balanceToDate && row.dateOperation <= today)
                *out.balanceToDate += amount;
        }

        const wxString& mark = row.rapprochement;
        if (mark.empty() && out.nOpen)
            ++*out.nOpen;
        else if (mark == w.ticked && out.nTicked)
            ++*out.nTicked;
        else if (out.nOther)
            ++*out.nOther;
        if (!mark.empty() && out.balanceReconciled)
        {
            if (row.instrument == w.updateValue)
                *out.balanceReconciled += lastDifference;
            else if (!request.skipReconciledSum)
                *out.balanceReconciled += amount;
        }
        if (row.instrument == w.yearEndValue && out.balanceReconciled && row.note.StartsWith(recordedPrefix))
            *out.balanceReconciled = EurosToLong(row.note.Mid(recordedPrefix.length()));
    }
    return valuation;
}

// Cents as CentsText writes them, into out (32 bytes); gives the length.
std::size_t CentsChars(long cents, bool comma, char* out)
{
    if (cents == 0)
        return 0;
    unsigned long magnitude = cents < 0 ? 0UL - static_cast<unsigned long>(cents) : static_cast<unsigned long>(cents);
    char buffer[32];
    char* end = buffer + 32;
    char* p = end;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = comma ? ',' : '.';
    do
    {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (cents < 0)
        *--p = '-';
    const auto length = static_cast<std::size_t>(end - p);
    std::copy(p, end, out);
    return length;
}

// A stored date as ConvertFromYMD shows it, into out (10 bytes), for the
// usual plain "YYYY-MM-DD"; false for anything else.
bool DateChars(const wxString& iso, int mode, char* out)
{
    if (iso.length() < 10)
        return false;
    const wxStringCharType* c = iso.wx_str();
    for (int i = 0; i < 10; ++i)
        if (static_cast<std::uint32_t>(c[i]) >= 0x80)
            return false;
    // Day-month-year or month-day-year, from positions of "YYYY-MM-DD".
    static const int dayFirst[] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
    static const int monthFirst[] = {5, 6, -1, 8, 9, -1, 0, 1, 2, 3};
    const int* from = mode == 1 ? dayFirst : monthFirst;
    for (int i = 0; i < 10; ++i)
        out[i] = from[i] < 0 ? '-' : static_cast<char>(c[from[i]]);
    return true;
}

// After a sort the lines visit the rows in no order memory likes: asking for
// a row some lines ahead, then for its texts, lets those waits overlap.
const std::size_t prefetchRow = 12;
const std::size_t prefetchTexts = 6;

void PrefetchRow(const Movement& row)
{
    const char* bytes = reinterpret_cast<const char*>(&row);
    for (std::size_t offset = 0; offset < sizeof(Movement); offset += 64)
        __builtin_prefetch(bytes + offset);
}

void PrefetchTexts(const Movement& row)
{
    __builtin_prefetch(row.dateComptabilisation.wx_str());
    __builtin_prefetch(row.dateOperation.wx_str());
    __builtin_prefetch(row.instrument.wx_str());
    __builtin_prefetch(row.nature.wx_str());
    __builtin_prefetch(row.categorie.wx_str());
}

wxString TodayText(const FillRequest& request)
{
    return request.today.empty() ? wxDateTime::Today().Format("%Y-%m-%d") : request.today;
}

} // namespace

wxString CentsText(long cents, bool comma)
{
    char buffer[32];
    const std::size_t length = CentsChars(cents, comma, buffer);
    return wxString::FromAscii(buffer, length);
}

bool DateOrderLess(const Movement& a, const Movement& b)
{
    const int date = a.dateOperation.compare(b.dateOperation);
    if (date != 0)
        return date < 0;
    if (a.montant != b.montant)
        return a.montant < b.montant;
    long na = 0, nb = 0;
    a.ordinal.ToLong(&na);
    b.ordinal.ToLong(&nb);
    return na < nb;
}

Movements ReadMovements(wxSQLite3ResultSet& rows)
{
    Movements result;
    ReadMovements(rows, &result);
    return result;
}

void ReadMovements(wxSQLite3ResultSet& rows, Movements* into)
{
    // Reloading an account reuses the rows it replaces: each text is written
    // over the old one in its memory, so a reload makes few new texts.
    Movements& result = *into;
    if (result.capacity() < 1024)
        result.reserve(1024);
    std::size_t count = 0;
    while (rows.NextRow())
    {
        if (count == result.size())
            result.emplace_back();
        Movement& m = result[count++];
        ColumnTextInto(rows, 0, &m.ordinal);
        ColumnTextInto(rows, 1, &m.compte);
        ColumnTextInto(rows, 2, &m.dateComptabilisation);
        ColumnTextInto(rows, 3, &m.dateOperation);
        ColumnTextInto(rows, 4, &m.instrument);
        ColumnTextInto(rows, 5, &m.tier);
        ColumnTextInto(rows, 6, &m.debitCredit);
        m.montant = static_cast<long>(rows.GetInt64(7).GetValue());
        ColumnTextInto(rows, 8, &m.categorie);
        ColumnTextInto(rows, 9, &m.rapprochement);
        ColumnTextInto(rows, 10, &m.note);
        ColumnTextInto(rows, 11, &m.nature);
    }
    result.resize(count);
}

void ComputeBalances(const Movements& rows, const FillRequest& request, const FillOutputs& outputs)
{
    bool ordered = false;
    RunDatePass(rows, Identity(rows.size()), request, outputs, TodayText(request), &ordered);
}

void Movement::Swap(Movement& other) noexcept
{
    ordinal.swap(other.ordinal);
    compte.swap(other.compte);
    dateComptabilisation.swap(other.dateComptabilisation);
    dateOperation.swap(other.dateOperation);
    instrument.swap(other.instrument);
    tier.swap(other.tier);
    debitCredit.swap(other.debitCredit);
    std::swap(montant, other.montant);
    categorie.swap(other.categorie);
    rapprochement.swap(other.rapprochement);
    note.swap(other.note);
    nature.swap(other.nature);
}

namespace
{

// A fingerprint of everything a line shows of its row.
std::uint64_t Stamp(const Movement& row)
{
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](const wxString& text) {
        const std::size_t h = std::hash<std::wstring_view>()(std::wstring_view(text.wx_str(), text.length()));
        hash = (hash ^ h) * 1099511628211ULL;
    };
    add(row.ordinal);
    add(row.compte);
    add(row.dateComptabilisation);
    add(row.dateOperation);
    add(row.instrument);
    add(row.tier);
    add(row.debitCredit);
    add(row.categorie);
    add(row.rapprochement);
    add(row.note);
    add(row.nature);
    hash = (hash ^ static_cast<std::uint64_t>(row.montant)) * 1099511628211ULL;
    return hash;
}

// Lines for a fill, made from the rows of the fill before: a line from the
// same transaction is taken whole when the caller says the rows are
// unchanged (a re-sort).
class LineSource
{
public:
    LineSource(std::vector<TransactionRow> previous, const Movements& rows, bool reusePrepared)
        : spare(std::move(previous))
    {
        if (!reusePrepared)
            return;
        prepared.assign(rows.size(), nullptr);
        for (TransactionRow& line : spare)
            if (line.source >= 0 && static_cast<std::size_t>(line.source) < rows.size() &&
                prepared[static_cast<std::size_t>(line.source)] == nullptr)
                prepared[static_cast<std::size_t>(line.source)] = &line;
        // A row changed since its line was made gets a new line. The rows
        // are read in their own order, which is the order their texts lie in
        // memory: far quicker than following the lines' order.
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (prepared[r] != nullptr && prepared[r]->stamp != Stamp(rows[r]))
                prepared[r] = nullptr;
    }

    // The line the previous fill made from row r, or null.
    TransactionRow* Prepared(std::size_t r) const { return r < prepared.size() ? prepared[r] : nullptr; }

    // Makes `line` an empty line of `columns` cells.
    static void Blank(TransactionRow& line, std::size_t columns) { line.cells.assign(columns, wxString()); }

    // A new empty line at the end of lines.
    TransactionRow& NewLine(std::vector<TransactionRow>& lines, std::size_t columns)
    {
        lines.emplace_back();
        Blank(lines.back(), columns);
        return lines.back();
    }

    // The previous rows' vector, for the next fill to build in.
    std::vector<TransactionRow> Storage() { return std::move(spare); }

private:
    std::vector<TransactionRow> spare;
    std::vector<TransactionRow*> prepared;
};

} // namespace

namespace
{

// The bytes the packed texts of these rows take when their texts are ASCII:
// each cell's characters, the two dates and an amount, and the cell lengths.
// A text beyond ASCII takes more, and only then does the block grow.
std::size_t PackedBytesOf(const Movements& rows, const std::vector<std::size_t>& shown)
{
    const std::size_t perRow = 1 + 2 * 11 + 2 * 10 + 16;
    std::size_t bytes = 0;
    for (std::size_t r : shown)
    {
        const Movement& row = rows[r];
        bytes += perRow + row.ordinal.length() + row.compte.length() + row.instrument.length() +
                 row.tier.length() + row.categorie.length() + row.rapprochement.length() + row.note.length();
    }
    return bytes;
}

} // namespace

long FillTransactionList(TransactionList* list, const Movements& rows, const FillRequest& request,
                         const FillOutputs& out, const std::vector<std::size_t>* order)
{
    wxBusyCursor busy;
    const wxString today = TodayText(request);
    if (out.postingDates && request.firstRow == 0)
        out.postingDates->Empty(); // keeps its memory for the new dates
    if (out.postingDates)
        out.postingDates->Alloc(out.postingDates->size() + rows.size());

    const Words& w = Word();
    const std::vector<std::size_t> identity = order ? std::vector<std::size_t>() : Identity(rows.size());
    const std::vector<std::size_t>& shown = order ? *order : identity;
    bool dateOrdered = false;
    const std::vector<long> valuation = RunDatePass(rows, shown, request, out, today, &dateOrdered);

    const wxString groupedDebits = _("Grouped debits");
    const wxString groupedCredits = _("Grouped credits");
    // Instruments repeat: each is looked up in the catalogue once.
    std::map<wxString, wxString> instrumentTexts;
    const wxColour grey(192, 192, 192);
    const wxColour toDateColour(254, 193, 76);
    const bool display = request.display;
    const bool comma = request.comma;

    const bool replacing = list != nullptr && request.firstRow == 0;
    LineSource source(replacing ? list->TakeRows() : std::vector<TransactionRow>(), rows,
                      request.reusePrepared && display);

    std::vector<TransactionRow> lines;
    if (replacing)
        lines = list->TakeStorage();
    lines.reserve(rows.size() + 3);
    auto packed = std::make_shared<PackedTexts>();
    // A re-sort keeps most lines: room for all would stay held by the few
    // made again. Otherwise the block is made once at its size: grown as it
    // fills, a long list's texts would be copied over and over.
    if (!request.reusePrepared && display)
        packed->Reserve(PackedBytesOf(rows, shown));
    // Per-row scratch for texts made on the spot.
    char accountingChars[10], dateChars[10];
    wxString accountingText, dateText;
    long index = request.firstRow;
    long transactionLines = 0;
    long debits = 0, credits = 0;
    bool toDateDue = request.showTotalsToDate && out.toDateMarker != nullptr && dateOrdered;
    wxColour previousColour;

    for (std::size_t at = 0; at < shown.size(); ++at)
    {
        const std::size_t r = shown[at];
        if (at + prefetchRow < shown.size())
            PrefetchRow(rows[shown[at + prefetchRow]]);
        if (at + prefetchTexts < shown.size())
            PrefetchTexts(rows[shown[at + prefetchTexts]]);
        const Movement& row = rows[r];
        if (row.nature == w.detail)
            continue;
        if (toDateDue && row.dateOperation > *out.toDateMarker)
        {
            *out.toDateMarker = wxString::Format("%ld", index);
            toDateDue = false;
            if (display)
            {
                TransactionRow& line = source.NewLine(lines, 11);
                line.cells[colDate] = _("Totals to-date");
                line.cells[colDebit] = CentsText(debits, comma);
                line.cells[colCredit] = CentsText(credits, comma);
                line.cells[colCategory] =
                    _("Engaged*") + ": " + CentsText(credits + request.openingBalance - debits, comma);
                line.background = toDateColour;
                ++index;
            }
        }
        const wxString& category = row.categorie == w.groupedDebits    ? groupedDebits
                                   : row.categorie == w.groupedCredits ? groupedCredits
                                                                       : row.categorie;

        // A line made from this same row needs no new texts: only its place,
        // and so its colours, change.
        TransactionRow* prepared = source.Prepared(r);
        const bool texts = display && prepared == nullptr;
        lines.emplace_back();
        TransactionRow& line = lines.back();
        PackedCell cells[11];
        if (prepared != nullptr)
        {
            line.Swap(*prepared);
            if (line.font.IsOk())
                line.font = wxFont();
        }
        else
        {
            line.ordinal = row.ordinal;
            line.source = static_cast<long>(r);
            if (request.display)
                line.stamp = Stamp(row);
            cells[colOrdinal].text = &row.ordinal;
            cells[colAccount].text = &row.compte;
        }
        if (out.postingDates)
            out.postingDates->Add(row.dateComptabilisation);
        if (texts)
        {
            if (request.dateMode == 0)
            {
                cells[colAccountingDate].text = &row.dateComptabilisation;
                cells[colDate].text = &row.dateOperation;
            }
            else
            {
                if (DateChars(row.dateComptabilisation, request.dateMode, accountingChars))
                    cells[colAccountingDate] = {nullptr, accountingChars, 10};
                else
                {
                    accountingText = ConvertFromYMD(row.dateComptabilisation, request.dateMode);
                    cells[colAccountingDate].text = &accountingText;
                }
                if (DateChars(row.dateOperation, request.dateMode, dateChars))
                    cells[colDate] = {nullptr, dateChars, 10};
                else
                {
                    dateText = ConvertFromYMD(row.dateOperation, request.dateMode);
                    cells[colDate].text = &dateText;
                }
            }
            auto known = instrumentTexts.find(row.instrument);
            if (known == instrumentTexts.end())
                known = instrumentTexts.emplace(row.instrument, wxGetTranslation(row.instrument)).first;
            cells[colOperation].text = &known->second;
            cells[colTier].text = &row.tier;
            cells[colCategory].text = &category;
            cells[colRec].text = &row.rapprochement;
        }
        const bool debit = row.debitCredit == w.debit;
        bool greyed = false;
        // The count covers the rows the totals add up.
        bool totalled = true;
        char amountChars[32];
        const auto setAmount = [&](int column, long cents, bool amountComma) {
            cells[column] = {nullptr, amountChars, CentsChars(cents, amountComma, amountChars)};
        };
        if (IsValuation(row.instrument))
        {
            if (request.listMode)
            {
                totalled = false;
                if (texts)
                    setAmount(colCredit, row.montant, true);
            }
            else
            {
                const long difference = valuation[r];
                if (difference >= 0)
                {
                    credits += difference;
                    if (texts)
                        setAmount(colCredit, difference, true);
                }
                else
                {
                    debits -= difference;
                    if (texts)
                        setAmount(colDebit, -difference, true);
                }
            }
        }
        else
        {
            // A list of found rows shows a composite's elements: its bank line,
            // whatever its category, is shown greyed and not added again.
            greyed = request.listMode &&
                     (row.nature == w.global || category == (debit ? groupedDebits : groupedCredits));
            if (greyed)
            {
                totalled = false;
                if (out.greyedShown)
                    *out.greyedShown = true;
            }
            else if (debit)
                debits += row.montant;
            else
                credits += row.montant;
            if (texts)
                setAmount(debit ? colDebit : colCredit, row.montant, comma);
        }
        line.foreground = greyed ? grey : wxColour();
        if (texts && !(request.listMode && row.instrument == w.updateValue))
            cells[colNote].text = &row.note;
        if (prepared == nullptr && !packed->Add(cells, 11, &line.packedAt))
        {
            // Too long to pack: kept as texts of their own.
            line.cells.resize(11);
            for (std::size_t c = 0; c < 11; ++c)
                if (cells[c].text != nullptr)
                    line.cells[c] = *cells[c].text;
                else if (cells[c].ascii != nullptr)
                    line.cells[c] = wxString::FromAscii(cells[c].ascii, cells[c].length);
        }
        else if (prepared == nullptr)
            line.packed = packed;

        if (row.dateOperation <= today)
            line.background = index % 2 == 0 ? request.pastColourEven : request.pastColourOdd;
        else
            line.background = previousColour == request.futureColourB ? request.futureColourA
                                                                        : request.futureColourB;
        previousColour = line.background;
        ++index;
        if (totalled)
            ++transactionLines;
    }

    if (display && index >= 2)
    {
        TransactionRow& totals = source.NewLine(lines, 11);
        totals.cells[colDate] = _("Totals");
        wxString count = _("Transactions: *");
        count.Replace("*", wxString::Format("%ld", transactionLines));
        totals.cells[colOperation] = count;
        totals.cells[colDebit] = CentsText(debits, comma);
        totals.cells[colCredit] = CentsText(credits, comma);
        if (debits != 0 && credits != 0)
        {
            ++index;
            const long net = credits - debits;
            TransactionRow& netLine = source.NewLine(lines, 11);
            netLine.cells[colDate] = _("Net");
            if (net <= 0)
            {
                netLine.cells[colDebit] = CentsText(net, comma);
                netLine.foreground = wxColour(255, 0, 0);
            }
            else
            {
                netLine.cells[colCredit] = CentsText(net, comma);
                netLine.foreground = wxColour(0, 0, 255);
            }
        }
    }

    if (list != nullptr)
    {
        if (replacing)
        {
            list->SetRows(TransactionRows(std::move(lines)));
            list->KeepStorage(source.Storage());
        }
        else
        {
            TransactionList::Batch batch(list);
            long at = request.firstRow;
            for (TransactionRow& line : lines)
                list->InsertRow(at++, std::move(line));
        }
        if (list->RowCount() > 0)
            list->EnsureVisible(std::min(index, list->RowCount() - 1));
    }
    return index;
}

long PopulateCompteCourant(TransactionList* list, wxSQLite3ResultSet* rows, wxString, long openingBalance,
                           bool, int dateMode, bool comma, wxColour futureColourA, wxColour futureColourB,
                           wxColour pastColourEven, wxColour pastColourOdd, bool* greyedShown,
                           bool showTotalsToDate, bool listMode, int* nTicked, int* nOther, int* nOpen,
                           wxArrayString* postingDates, long* balanceToDate, long* balanceTotal,
                           long* balanceReconciled, bool, int firstRow, bool display, wxString* toDateMarker,
                           bool skipReconciledSum, bool)
{
    const Movements movements = ReadMovements(*rows);
    FillRequest request;
    request.openingBalance = openingBalance;
    request.dateMode = dateMode;
    request.comma = comma;
    request.futureColourA = futureColourA;
    request.futureColourB = futureColourB;
    request.pastColourEven = pastColourEven;
    request.pastColourOdd = pastColourOdd;
    request.showTotalsToDate = showTotalsToDate;
    request.listMode = listMode;
    request.firstRow = firstRow;
    request.display = display;
    request.skipReconciledSum = skipReconciledSum;
    FillOutputs outputs;
    outputs.greyedShown = greyedShown;
    outputs.nTicked = nTicked;
    outputs.nOther = nOther;
    outputs.nOpen = nOpen;
    outputs.postingDates = postingDates;
    outputs.balanceToDate = balanceToDate;
    outputs.balanceTotal = balanceTotal;
    outputs.balanceReconciled = balanceReconciled;
    outputs.toDateMarker = toDateMarker;
    return FillTransactionList(list, movements, request, outputs);
}
