#include "view/filler.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "view/columnsets.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace
{

// Compared once per row: made once, not converted from char* each time.
struct Words
{
    wxString detail = "Detail";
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
    if (!*dateOrdered)
    {
        sorted = shown;
        std::stable_sort(sorted.begin(), sorted.end(), less);
    }
    const std::vector<std::size_t>& order = *dateOrdered ? shown : sorted;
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

wxString TodayText(const FillRequest& request)
{
    return request.today.empty() ? wxDateTime::Today().Format("%Y-%m-%d") : request.today;
}

} // namespace

wxString CentsText(long cents, bool comma)
{
    if (cents == 0)
        return wxString();
    unsigned long magnitude = cents < 0 ? 0UL - static_cast<unsigned long>(cents) : static_cast<unsigned long>(cents);
    wchar_t buffer[32];
    wchar_t* end = buffer + 32;
    wchar_t* p = end;
    *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
    *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
    *--p = comma ? L',' : L'.';
    do
    {
        *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (cents < 0)
        *--p = L'-';
    return wxString(p, static_cast<size_t>(end - p));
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
    result.reserve(1024);
    while (rows.NextRow())
    {
        result.emplace_back();
        Movement& m = result.back();
        // Swapped in: a wxString assignment would copy each text again.
        const auto take = [&](wxString& field, int column) {
            wxString text = rows.GetAsString(column);
            field.swap(text);
        };
        take(m.ordinal, 0);
        take(m.compte, 1);
        take(m.dateComptabilisation, 2);
        take(m.dateOperation, 3);
        take(m.instrument, 4);
        take(m.tier, 5);
        take(m.debitCredit, 6);
        m.montant = static_cast<long>(rows.GetInt64(7).GetValue());
        take(m.categorie, 8);
        take(m.rapprochement, 9);
        take(m.note, 10);
        take(m.nature, 11);
    }
    return result;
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

long FillTransactionList(TransactionList* list, const Movements& rows, const FillRequest& request,
                         const FillOutputs& out, const std::vector<std::size_t>* order)
{
    wxBusyCursor busy;
    const wxString today = TodayText(request);
    if (out.postingDates && request.firstRow == 0)
        out.postingDates->Clear();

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

    std::vector<TransactionRow> lines;
    lines.reserve(rows.size() + 3);
    long index = request.firstRow;
    long transactionLines = 0;
    long debits = 0, credits = 0;
    bool toDateDue = request.showTotalsToDate && out.toDateMarker != nullptr && dateOrdered;
    wxColour previousColour;

    for (std::size_t r : shown)
    {
        const Movement& row = rows[r];
        if (row.nature == w.detail)
            continue;
        if (toDateDue && row.dateOperation > *out.toDateMarker)
        {
            *out.toDateMarker = wxString::Format("%ld", index);
            toDateDue = false;
            if (display)
            {
                TransactionRow line(std::vector<wxString>(11));
                line.cells[colDate] = _("Totals to-date");
                line.cells[colDebit] = CentsText(debits, comma);
                line.cells[colCredit] = CentsText(credits, comma);
                line.cells[colCategory] =
                    _("Engaged*") + ": " + CentsText(credits + request.openingBalance - debits, comma);
                line.background = toDateColour;
                lines.push_back(std::move(line));
                ++index;
            }
        }
        const wxString& category = row.categorie == w.groupedDebits    ? groupedDebits
                                   : row.categorie == w.groupedCredits ? groupedCredits
                                                                       : row.categorie;

        TransactionRow line(std::vector<wxString>(11), row.ordinal);
        line.cells[colOrdinal] = row.ordinal;
        line.cells[colAccount] = row.compte;
        if (out.postingDates)
            out.postingDates->Add(row.dateComptabilisation);
        if (display)
        {
            line.cells[colAccountingDate] = request.dateMode == 0
                                                ? row.dateComptabilisation
                                                : ConvertFromYMD(row.dateComptabilisation, request.dateMode);
            line.cells[colDate] =
                request.dateMode == 0 ? row.dateOperation : ConvertFromYMD(row.dateOperation, request.dateMode);
            auto known = instrumentTexts.find(row.instrument);
            if (known == instrumentTexts.end())
                known = instrumentTexts.emplace(row.instrument, wxGetTranslation(row.instrument)).first;
            line.cells[colOperation] = known->second;
            line.cells[colTier] = row.tier;
            line.cells[colCategory] = category;
            line.cells[colRec] = row.rapprochement;
        }
        const bool debit = row.debitCredit == w.debit;
        if (IsValuation(row.instrument))
        {
            if (request.listMode)
            {
                if (display)
                    line.cells[colCredit] = CentsText(row.montant, true);
            }
            else
            {
                const long difference = valuation[r];
                if (difference >= 0)
                {
                    credits += difference;
                    if (display)
                        line.cells[colCredit] = CentsText(difference, true);
                }
                else
                {
                    debits -= difference;
                    if (display)
                        line.cells[colDebit] = CentsText(-difference, true);
                }
            }
        }
        else
        {
            const bool greyed = request.listMode && category == (debit ? groupedDebits : groupedCredits);
            if (greyed)
            {
                line.foreground = grey;
                if (out.greyedShown)
                    *out.greyedShown = true;
            }
            else if (debit)
                debits += row.montant;
            else
                credits += row.montant;
            if (display)
                line.cells[debit ? colDebit : colCredit] = CentsText(row.montant, comma);
        }
        if (display && !(request.listMode && row.instrument == w.updateValue))
            line.cells[colNote] = row.note;

        if (row.dateOperation <= today)
            line.background = index % 2 == 0 ? request.pastColourEven : request.pastColourOdd;
        else
            line.background = previousColour == request.futureColourB ? request.futureColourA
                                                                        : request.futureColourB;
        previousColour = line.background;
        lines.push_back(std::move(line));
        ++index;
        ++transactionLines;
    }

    if (display && index >= 2)
    {
        TransactionRow totals(std::vector<wxString>(11));
        totals.cells[colDate] = _("Totals");
        wxString count = _("Transactions: *");
        count.Replace("*", wxString::Format("%ld", transactionLines));
        totals.cells[colOperation] = count;
        totals.cells[colDebit] = CentsText(debits, comma);
        totals.cells[colCredit] = CentsText(credits, comma);
        lines.push_back(std::move(totals));
        if (debits != 0 && credits != 0)
        {
            ++index;
            const long net = credits - debits;
            TransactionRow netLine(std::vector<wxString>(11));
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
            lines.push_back(std::move(netLine));
        }
    }

    if (list != nullptr)
    {
        if (request.firstRow == 0)
        {
            TransactionRows model;
            model.Reserve(lines.size());
            for (TransactionRow& line : lines)
                model.Append(std::move(line));
            list->SetRows(std::move(model));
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
