/*
 * Turns movements into the lines of a current-account list and computes the balances that go with
 * them. The work is done in two passes: RunDatePass goes through the rows in date order for
 * balances, mark counts and valuation differences, and FillTransactionList then goes through them
 * in display order to make the lines, using those differences by row index. Cell texts are
 * gathered as byte ranges and packed into one block shared by the new lines. On a re-sort,
 * LineSource hands back the lines of the previous fill whose rows still have the same stamp.
 * ComputeBalances runs the first pass alone, and PopulateCompteCourant feeds a query result into
 * the whole.
 */
#include "view/filler.h"

#include "database/natures.h"
#include "database/sqltext.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/utf8.h"
#include "view/columnsets.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>

namespace
{

// The stored words a row is compared with, as its bytes are.
const std::string_view detailWord = nature::kElement;
const std::string_view globalWord = nature::kBankLine;
// A row with any other text in this field is counted as a credit.
const std::string_view debitWord = "D";
const std::string_view tickedWord = "r";
const std::string_view updateValueWord = "Update value";
const std::string_view yearEndValueWord = "Year-end value";
// These two are stored in English whatever the language and are translated only for display.
const std::string_view groupedDebitsWord = "Grouped debits";
const std::string_view groupedCreditsWord = "Grouped credits";

// Such a row states what the account is worth on a day instead of moving money, so both passes use
// its difference from the running balance and not its amount.
bool IsValuation(const Movement& row)
{
    return row.Is(Movement::instrument, updateValueWord) || row.Is(Movement::instrument, yearEndValueWord);
}

// The order that leaves rows where they are: 0, 1, 2 and so on.
std::vector<std::size_t> Identity(std::size_t count)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Per-row difference of each valuation row, indexed like the rows; the
// balances and counters go to out. Worked out in date order.
std::vector<long> RunDatePass(const Movements& rows, const std::vector<std::size_t>& shown,
                              const FillRequest& request, const FillOutputs& out, const std::string& today,
                              bool* dateOrdered)
{
    // Indexed by row and not by place in the order, so the display pass can look a difference up
    // however the lines are sorted. Rows that are no valuation keep 0.
    std::vector<long> valuation(rows.size(), 0);
    auto less = [&](std::size_t a, std::size_t b) { return DateOrderLess(rows[a], rows[b]); };
    *dateOrdered = std::is_sorted(shown.begin(), shown.end(), less);
    std::vector<std::size_t> sorted;
    // The date order of an earlier fill still holds when the rows have not
    // moved since: checking it is one pass, sorting again is many.
    const std::vector<std::size_t>* known = request.dateOrder;
    // Only the length and the order are checked, so the caller must pass indexes that belong to
    // these same rows.
    const bool knownHolds = !*dateOrdered && known != nullptr && known->size() == shown.size() &&
                            std::is_sorted(known->begin(), known->end(), less);
    if (!*dateOrdered && !knownHolds)
    {
        sorted = shown;
        // Stable, so rows equal in date, amount and number keep the order in which they are shown.
        std::stable_sort(sorted.begin(), sorted.end(), less);
    }
    const std::vector<std::size_t>& order = *dateOrdered ? shown : knownHolds ? *known : sorted;
    // The caller may pass the same vector as the known order and as the output; when it was used
    // as it stood there is nothing to copy.
    if (out.dateOrder != nullptr && out.dateOrder != &order)
        *out.dateOrder = order;
    // The prefix is in the current language, so a note is recognised below only if it starts with
    // that translation.
    const std::string recordedPrefix = Utf8Of(_("Recorded value: "));

    // The counters start again from zero, but the balances are added to what the caller left in
    // them, so the caller must set those beforehand.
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
        // The display pass skips the same rows, which keeps the balances and the lines in step.
        if (row.Is(Movement::nature, detailWord))
            continue;
        const bool valuationRow = IsValuation(row);
        long amount = row.montant;
        if (valuationRow)
        {
            if (!request.listMode)
            {
                // With an opening balance of 10000 and a credit of 5000, running is 15000; a
                // valuation of 15600 then gives a difference of 600. This is why the pass needs
                // date order: running must hold the movements that come before the valuation.
                lastDifference = amount - running;
                valuation[index] = lastDifference;
                if (out.balanceToDate)
                    *out.balanceToDate += lastDifference;
            }
        }
        else
        {
            if (row.Is(Movement::debitCredit, debitWord))
                amount = -amount;
            running += amount;
            if (out.balanceTotal)
                *out.balanceTotal += amount;
            // Dates are compared as text, which works because "YYYY-MM-DD" sorts by day. A row
            // dated today is included.
            if (out.balanceToDate && row.Bytes(Movement::dateOperation) <= today)
                *out.balanceToDate += amount;
        }

        // With all three counters given, an empty mark counts as open, "r" as ticked and other
        // text as other. Valuation rows are counted too.
        const std::string_view mark = row.Bytes(Movement::rapprochement);
        if (mark.empty() && out.nOpen)
            ++*out.nOpen;
        else if (mark == tickedWord && out.nTicked)
            ++*out.nTicked;
        else if (out.nOther)
            ++*out.nOther;
        if (!mark.empty() && out.balanceReconciled)
        {
            // The row's stated value would count the earlier movements twice, so only the
            // difference found above is added. In list mode no difference is worked out and this
            // adds 0.
            if (row.Is(Movement::instrument, updateValueWord))
                *out.balanceReconciled += lastDifference;
            else if (!request.skipReconciledSum)
                *out.balanceReconciled += amount;
        }
        if (row.Is(Movement::instrument, yearEndValueWord) && out.balanceReconciled)
        {
            const std::string_view note = row.Bytes(Movement::note);
            // A recorded value replaces the sum so far, whether or not the row is marked; marked
            // rows later in date order are added on top of it. With 12000 gathered and a recorded
            // 15000, the balance goes on from 15000.
            if (note.substr(0, recordedPrefix.size()) == recordedPrefix)
                *out.balanceReconciled = EurosToLong(TextOfUtf8(note.substr(recordedPrefix.size())));
        }
    }
    return valuation;
}

// Cents as CentsText writes them, into out (32 bytes); gives the length.
std::size_t CentsChars(long cents, bool comma, char* out)
{
    // Zero has no text, so its cell stays empty.
    if (cents == 0)
        return 0;
    // Subtracting in unsigned arithmetic also handles the lowest long, whose positive counterpart
    // does not fit in a long.
    unsigned long magnitude = cents < 0 ? 0UL - static_cast<unsigned long>(cents) : static_cast<unsigned long>(cents);
    char buffer[32];
    char* end = buffer + 32;
    char* p = end;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = comma ? ',' : '.';
    // Digits are written backwards from the end of the buffer, the two decimals first. The loop
    // runs at least once, so 5 becomes "0,05" and -1234 becomes "-12,34".
    do
    {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (cents < 0)
        *--p = '-';
    // There is no terminating zero: the length is the only sign of where the text ends.
    const auto length = static_cast<std::size_t>(end - p);
    std::copy(p, end, out);
    return length;
}

// A stored date as ConvertFromYMD shows it, into out (10 bytes), for the
// usual plain "YYYY-MM-DD"; false for anything else.
bool DateChars(std::string_view iso, int mode, char* out)
{
    // Only the length and plain ASCII are tested, and text after the tenth byte is dropped. ASCII
    // matters because the tables below pick single bytes, which would tear a longer UTF-8
    // character apart.
    if (iso.size() < 10)
        return false;
    for (int i = 0; i < 10; ++i)
        if (static_cast<unsigned char>(iso[static_cast<std::size_t>(i)]) >= 0x80)
            return false;
    // Day-month-year or month-day-year, from positions of "YYYY-MM-DD".
    static const int dayFirst[] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
    static const int monthFirst[] = {5, 6, -1, 8, 9, -1, 0, 1, 2, 3};
    // "2024-03-09" becomes "09-03-2024" in mode 1 and "03-09-2024" in any other. Mode 0 shows the
    // stored text, and the caller deals with it before coming here.
    const int* from = mode == 1 ? dayFirst : monthFirst;
    for (int i = 0; i < 10; ++i)
        out[i] = from[i] < 0 ? '-' : iso[static_cast<std::size_t>(from[i])];
    return true;
}

// A day given in the request takes the place of the clock, and must be in the same form as the
// stored dates it is compared with.
std::string TodayText(const FillRequest& request)
{
    return Utf8Of(request.today.empty() ? wxDateTime::Today().Format("%Y-%m-%d") : request.today);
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
    const int date = a.Bytes(Movement::dateOperation).compare(b.Bytes(Movement::dateOperation));
    if (date != 0)
        return date < 0;
    // Amounts are compared as stored, before a debit gets its minus sign. On one day 500 comes
    // before 1200, whichever of them is the debit.
    if (a.montant != b.montant)
        return a.montant < b.montant;
    return a.OrdinalNumber() < b.OrdinalNumber();
}

// The order found and the valuation differences are dropped; the results reach the caller through
// the outputs alone.
void ComputeBalances(const Movements& rows, const FillRequest& request, const FillOutputs& outputs)
{
    bool ordered = false;
    RunDatePass(rows, Identity(rows.size()), request, outputs, TodayText(request), &ordered);
}

namespace
{

// A fingerprint of everything a line shows of its row.
std::uint64_t Stamp(const Movement& row)
{
    // Each step depends on the result so far, so a text that moves from one field to another
    // changes the stamp. std::hash need not give the same values in another run of the program, so
    // a stamp is good only for lines held in memory.
    std::uint64_t hash = 14695981039346656037ULL;
    for (int f = 0; f < Movement::fieldCount; ++f)
    {
        const std::size_t h = std::hash<std::string_view>()(row.Bytes(Movement::Field(f)));
        hash = (hash ^ h) * 1099511628211ULL;
    }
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
        // With prepared left empty, Prepared answers null for each row and new lines are made
        // throughout.
        if (!reusePrepared)
            return;
        prepared.assign(rows.size(), nullptr);
        // A line with a negative source, or one beyond the present rows, is passed over. If two
        // lines name the same row, the first is kept.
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
        // The reference returned is good only until the vector has to grow; the fill reserves its
        // room beforehand.
        lines.emplace_back();
        Blank(lines.back(), columns);
        return lines.back();
    }

    // The previous rows' vector, for the next fill to build in.
    std::vector<TransactionRow> Storage() { return std::move(spare); }

private:
    // Owns the old lines. The pointers in prepared lead into it, so it must not be resized while
    // lines are still being taken.
    std::vector<TransactionRow> spare;
    // One entry per row, null where a new line is needed.
    std::vector<TransactionRow*> prepared;
};

} // namespace

namespace
{

// The bytes the packed texts of these rows take: each cell's bytes, the two
// dates and an amount, and the cell lengths. A translated instrument longer
// than its stored name is the only thing that grows the block afterwards.
std::size_t PackedBytesOf(const Movements& rows, const std::vector<std::size_t>& shown)
{
    // This comes to 59 bytes, so a row with 40 bytes of text in the fields below counts as 99.
    const std::size_t perRow = 1 + 2 * 11 + 2 * 10 + 16;
    std::size_t bytes = 0;
    for (std::size_t r : shown)
    {
        const Movement& row = rows[r];
        for (Movement::Field field : {Movement::ordinal, Movement::compte, Movement::instrument, Movement::tier,
                                      Movement::categorie, Movement::rapprochement, Movement::note})
            bytes += row.Bytes(field).size();
        bytes += perRow;
    }
    return bytes;
}

// The cell refers to the text without holding a copy, so the text must stay in place until the row
// has been packed.
PackedCell CellOf(std::string_view bytes)
{
    return {bytes.data(), bytes.size()};
}

} // namespace

// A null list still gives the balances, the outputs and the returned index. With firstRow at 0 the
// list's lines are replaced; otherwise the new ones are inserted from that line on.
long FillTransactionList(TransactionList* list, const Movements& rows, const FillRequest& request,
                         const FillOutputs& out, const std::vector<std::size_t>* order)
{
    wxBusyCursor busy;
    const std::string today = TodayText(request);
    if (out.postingDates && request.firstRow == 0)
        out.postingDates->Empty(); // keeps its memory for the new dates
    if (out.postingDates)
        out.postingDates->Alloc(out.postingDates->size() + rows.size());

    const std::vector<std::size_t> identity = order ? std::vector<std::size_t>() : Identity(rows.size());
    const std::vector<std::size_t>& shown = order ? *order : identity;
    bool dateOrdered = false;
    const std::vector<long> valuation = RunDatePass(rows, shown, request, out, today, &dateOrdered);

    const std::string groupedDebits = Utf8Of(_("Grouped debits"));
    const std::string groupedCredits = Utf8Of(_("Grouped credits"));
    // Instruments repeat: each is looked up in the catalogue once.
    std::map<std::string, std::string, std::less<>> instrumentTexts;
    const wxColour grey(192, 192, 192);
    const wxColour toDateColour(254, 193, 76);
    const bool display = request.display;
    const bool comma = request.comma;

    const bool replacing = list != nullptr && request.firstRow == 0;
    LineSource source(replacing ? list->TakeRows() : std::vector<TransactionRow>(), rows,
                      request.reusePrepared && display);

    std::vector<TransactionRow> lines;
    // Two vectors take turns between fills: this one was put aside by KeepStorage at the end of an
    // earlier fill, and the one just taken out is put aside in its turn.
    if (replacing)
        lines = list->TakeStorage();
    // The three extra places are for the summary lines: totals to date, totals and net.
    lines.reserve(rows.size() + 3);
    // Each line packed here holds a share of the block, which therefore lives as long as the last
    // of them. A line taken from the previous fill goes on holding its older block.
    auto packed = std::make_shared<PackedTexts>();
    // A re-sort keeps most lines: room for all would stay held by the few
    // made again. Otherwise the block is made once at its size: grown as it
    // fills, a long list's texts would be copied over and over.
    if (!request.reusePrepared && display)
        packed->Reserve(PackedBytesOf(rows, shown));
    // Per-row scratch for texts made on the spot.
    char accountingChars[10], dateChars[10];
    std::string accountingText, dateText;
    long index = request.firstRow;
    long transactionLines = 0;
    long debits = 0, credits = 0;
    bool toDateDue = request.showTotalsToDate && out.toDateMarker != nullptr && dateOrdered;
    // The marker works both ways: it comes in as a day and goes out as a line number, so the day
    // is copied first. If no row falls after that day, the marker keeps it.
    const std::string toDateDay = toDateDue ? Utf8Of(*out.toDateMarker) : std::string();
    wxColour previousColour;

    for (std::size_t at = 0; at < shown.size(); ++at)
    {
        const std::size_t r = shown[at];
        const Movement& row = rows[r];
        if (row.Is(Movement::nature, detailWord))
            continue;
        const std::string_view day = row.Bytes(Movement::dateOperation);
        // The first row past the day sets the place, so rows of the day itself stay above the
        // line. For "2024-03-31" it goes just before the first row of April.
        if (toDateDue && day > toDateDay)
        {
            *out.toDateMarker = wxString::Format("%ld", index);
            toDateDue = false;
            if (display)
            {
                TransactionRow& line = source.NewLine(lines, 11);
                line.cells[colDate] = _("Totals to-date");
                line.cells[colDebit] = CentsText(debits, comma);
                line.cells[colCredit] = CentsText(credits, comma);
                // With an opening balance of 10000, credits of 5000 and debits of 3000 this shows
                // 12000 cents, "120,00" with the comma.
                line.cells[colCategory] =
                    _("Engaged*") + ": " + CentsText(credits + request.openingBalance - debits, comma);
                line.background = toDateColour;
                ++index;
            }
        }
        const std::string_view stored = row.Bytes(Movement::categorie);
        const std::string_view category = stored == groupedDebitsWord    ? std::string_view(groupedDebits)
                                          : stored == groupedCreditsWord ? std::string_view(groupedCredits)
                                                                         : stored;

        // A line made from this same row needs no new texts: only its place,
        // and so its colours, change.
        TransactionRow* prepared = source.Prepared(r);
        const bool texts = display && prepared == nullptr;
        lines.emplace_back();
        TransactionRow& line = lines.back();
        PackedCell cells[11];
        if (prepared != nullptr)
        {
            // The swap leaves the empty line in the old vector. A font set on the line would come
            // along with it, so it is put back to the default.
            line.Swap(*prepared);
            if (line.font.IsOk())
                line.font = wxFont();
        }
        else
        {
            line.ordinal = RowOrdinal::OfBytes(row.Bytes(Movement::ordinal));
            // The source has 32 bits. A row number too large for it becomes -1, which LineSource
            // passes over, so that row gets a new line each time.
            line.source = r <= static_cast<std::size_t>(INT32_MAX) ? static_cast<std::int32_t>(r) : -1;
            if (request.display)
                line.stamp = Stamp(row);
            // The number and the account are filled in even when display is off.
            cells[colOrdinal] = CellOf(row.Bytes(Movement::ordinal));
            cells[colAccount] = CellOf(row.Bytes(Movement::compte));
        }
        // One entry for each row shown, in display order and in stored form; summary lines add
        // none.
        if (out.postingDates)
            out.postingDates->Add(row.Text(Movement::dateComptabilisation));
        if (texts)
        {
            const std::string_view accounting = row.Bytes(Movement::dateComptabilisation);
            if (request.dateMode == 0)
            {
                cells[colAccountingDate] = CellOf(accounting);
                cells[colDate] = CellOf(day);
            }
            else
            {
                // The quick way rearranges bytes on the stack. Dates it refuses go through
                // ConvertFromYMD, whose result is kept in a string outside this block because the
                // cell refers to it until the row is packed.
                if (DateChars(accounting, request.dateMode, accountingChars))
                    cells[colAccountingDate] = {accountingChars, 10};
                else
                {
                    accountingText = Utf8Of(ConvertFromYMD(TextOfUtf8(accounting), request.dateMode));
                    cells[colAccountingDate] = CellOf(accountingText);
                }
                if (DateChars(day, request.dateMode, dateChars))
                    cells[colDate] = {dateChars, 10};
                else
                {
                    dateText = Utf8Of(ConvertFromYMD(TextOfUtf8(day), request.dateMode));
                    cells[colDate] = CellOf(dateText);
                }
            }
            const std::string_view instrument = row.Bytes(Movement::instrument);
            // The map's transparent comparison finds a string_view without building a string. Its
            // entries stay in place when others are added, so the cell can refer to the stored
            // translation.
            auto known = instrumentTexts.find(instrument);
            if (known == instrumentTexts.end())
                known = instrumentTexts
                            .emplace(std::string(instrument), Utf8Of(wxGetTranslation(TextOfUtf8(instrument))))
                            .first;
            cells[colOperation] = CellOf(known->second);
            cells[colTier] = CellOf(row.Bytes(Movement::tier));
            cells[colCategory] = CellOf(category);
            cells[colRec] = CellOf(row.Bytes(Movement::rapprochement));
        }
        const bool debit = row.Is(Movement::debitCredit, debitWord);
        bool greyed = false;
        // The count covers the rows the totals add up.
        bool totalled = true;
        // One buffer is enough, since no path below sets more than one amount for a row.
        char amountChars[32];
        const auto setAmount = [&](int column, long cents, bool amountComma) {
            cells[column] = {amountChars, CentsChars(cents, amountComma, amountChars)};
        };
        if (IsValuation(row))
        {
            // A list of found rows lacks the history a difference needs, so the stated value
            // itself is shown and is left out of the totals and the count.
            if (request.listMode)
            {
                totalled = false;
                if (texts)
                    setAmount(colCredit, row.montant, true);
            }
            else
            {
                const long difference = valuation[r];
                // The sign picks the column: 600 adds to the credits, while -600 adds 600 to the
                // debits and is shown there without a minus sign.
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
            // A list of found rows shows a composite's elements: its bank line
            // (known by its nature, whatever its category) is shown greyed and
            // not added again.
            greyed = request.listMode && row.Is(Movement::nature, globalWord);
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
        // Set for each line, because one taken from the previous fill still has its old colour.
        line.foreground = greyed ? grey : wxColour();
        if (texts && !(request.listMode && row.Is(Movement::instrument, updateValueWord)))
            cells[colNote] = CellOf(row.Bytes(Movement::note));
        // A line taken over already has its texts and must not be packed again.
        if (prepared == nullptr && !packed->Add(cells, 11, &line.packedAt))
        {
            // Too long to pack: kept as texts of their own.
            line.cells.resize(11);
            for (std::size_t c = 0; c < 11; ++c)
                line.cells[c] = TextOfUtf8(std::string_view(cells[c].bytes, cells[c].length));
        }
        else if (prepared == nullptr)
            line.packed = packed;

        // Rows up to today are striped by line number. Later rows alternate by looking at the
        // colour before them: after a past row the first gets futureColourB, the next
        // futureColourA, then B again.
        if (day <= today)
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
        // A translation has to keep the asterisk, or the number has no place to go.
        count.Replace("*", wxString::Format("%ld", transactionLines));
        totals.cells[colOperation] = count;
        totals.cells[colDebit] = CentsText(debits, comma);
        totals.cells[colCredit] = CentsText(credits, comma);
        // With only one side filled, the net would repeat the total above it. The opening balance
        // is not part of either figure.
        if (debits != 0 && credits != 0)
        {
            ++index;
            const long net = credits - debits;
            TransactionRow& netLine = source.NewLine(lines, 11);
            netLine.cells[colDate] = _("Net");
            // Credits of 5000 against debits of 8000 give "-30,00" in red in the debit column.
            // Equal sides also come here and leave the amount empty.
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
            // This has to wait until the loop is over, because the prepared lines lie in the
            // vector handed back here.
            list->KeepStorage(source.Storage());
        }
        else
        {
            TransactionList::Batch batch(list);
            long at = request.firstRow;
            for (TransactionRow& line : lines)
                list->InsertRow(at++, std::move(line));
        }
        // Without a summary line, index is one past the last line, hence the limit. An empty list
        // has no line to show.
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
    // The result set is read into memory first, because the fill goes through the rows more than
    // once and in different orders.
    const Movements movements = ReadMovements(*rows);
    // The fields not set below keep their defaults: today comes from the clock, no line is reused
    // and no earlier date order is offered.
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
