/*
 * Works out the future copies of a transaction and stores them as pending rows. ReadRepeatCount
 * turns typed text into a bounded count, while CountToYearEnd derives a count and a step from
 * booked rows. RecordRepetition then dates the copies, deletes the series they replace and inserts
 * the new rows, all in one transaction. CounterpartOf reads the other side of a transfer; when its
 * account is filled in, every copy is written as two rows. Database errors are not caught here and
 * reach the caller as exceptions.
 */
#include "pending/repetitionrecord.h"

#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/ordinal.h"

#include <limits>

namespace
{

// Year and month of an ISO date as a count of months.
long MonthIndex(const wxString& iso)
{
    long year = 0, month = 0;
    if (!iso.Left(4).ToLong(&year) || !iso.Mid(5, 2).ToLong(&month))
        return 0;
    // 2024-12 gives 24300 and 2025-01 gives 24301, so a plain difference holds across a new year.
    // An unreadable date gives 0.
    return year * 12 + month;
}

// Binds the values as text to consecutive parameters from number `first` on; SQLite counts
// parameters from 1.
void BindAll(wxSQLite3Statement& statement, const std::vector<wxString>& values, int first = 1)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(first + static_cast<int>(i), values[i]);
}

} // namespace

// Gives an empty counterpart when there is no number, the row is not a side of a transfer, or its
// twin is not found. RecordRepetition takes an empty account to mean a single-sided transaction.
RepeatedCounterpart CounterpartOf(wxSQLite3Database& db, const wxString& ordinal)
{
    RepeatedCounterpart counterpart;
    if (ordinal.empty())
        return counterpart;
    const linked::Linked rows = linked::RowsWith(db, ordinal);
    if (rows.kind != linked::RowKind::transferSide || rows.twin.ordinal.empty())
        return counterpart;
    wxSQLite3Statement read = db.PrepareStatement("SELECT Compte, Instrument, IFNULL(Tier, ''), DebitCredit, Categorie FROM " +
                                                  rows.twin.table + " WHERE Ordinal = ?");
    read.Bind(1, rows.twin.ordinal);
    wxSQLite3ResultSet twin = read.ExecuteQuery();
    if (twin.NextRow())
        counterpart = {twin.GetAsString(0), twin.GetAsString(1), twin.GetAsString(2), twin.GetAsString(3),
                       twin.GetAsString(4)};
    return counterpart;
}

CountText ReadRepeatCount(const wxString& text, long* count)
{
    *count = 0;
    if (text.empty())
        return CountText::Empty;
    // One leading sign is accepted: "+012" gives 12 and "-5" gives -5, while any other character
    // that is not a digit gives NotNumber.
    const bool withSign = text[0] == '+' || text[0] == '-';
    const wxString digits = withSign ? text.Mid(1) : text;
    for (const wxUniChar c : digits)
        if (c < '0' || c > '9')
            return CountText::NotNumber;
    // A sign alone reads as the number 0, so the dialog raises no message while "-5" is still
    // being typed.
    if (digits.empty())
        return CountText::Number;
    if (text[0] == '-')
    {
        // Nothing is recorded for a negative count, however large.
        long long value = 0;
        // A value too low for a long leaves the count at 0, which records nothing just as a
        // negative one does.
        if (text.ToLongLong(&value) && value >= std::numeric_limits<long>::min())
            *count = static_cast<long>(value);
        return CountText::Number;
    }
    // Leading zeros are no reason to refuse; only the value counts.
    const wxString value = digits.Mid(std::min(digits.find_first_not_of('0'), digits.length()));
    unsigned long long number = 0;
    // At most 18 digits reach the conversion, which always fit in 64 bits. A text of zeros alone
    // has become empty by now and leaves the number at 0.
    if (value.length() > 18 || (!value.empty() && !value.ToULongLong(&number)) ||
        number > static_cast<unsigned long long>(kMaxRepeatCount))
        return CountText::TooLarge;
    *count = static_cast<long>(number);
    return CountText::Number;
}

// Looks at the two latest booked rows like the transaction. With rows of 2024-03-05 and 2023-12-05
// the step is 3 and the count (12 - 3) / 3 = 3, for June, September and December.
YearEndCount CountToYearEnd(wxSQLite3Database* db, const RepeatedTransaction& transaction, int defaultStep)
{
    YearEndCount result;
    wxSQLite3Statement search = db->PrepareStatement(
        "SELECT DateOperation, DateComptabilisation FROM Mouvements WHERE Montant = ? AND Categorie = ? AND "
        "Tier = ? AND Instrument = ? AND Note = ? ORDER BY DateOperation DESC LIMIT 2");
    search.Bind(1, wxLongLong(EurosToLong(transaction.montant)));
    BindAll(search, {transaction.categorie, transaction.tier, transaction.instrument, transaction.note}, 2);
    wxSQLite3ResultSet rows = search.ExecuteQuery();
    wxString base = transaction.dateOperation;
    if (rows.NextRow())
    {
        result.matched = true;
        result.dateOperation = rows.GetAsString(0);
        result.dateComptabilisation = rows.GetAsString(1);
        base = result.dateOperation;
        // Counted across years: December then January is one month, not -11.
        if (rows.NextRow())
            result.monthStep = static_cast<int>(MonthIndex(base) - MonthIndex(rows.GetAsString(0)));
    }
    rows.Finalize();
    // Two booked rows in the same month give a difference of 0, which counts as no interval, so
    // the default step is used.
    const int step = result.monthStep > 0 ? result.monthStep : defaultStep;
    if (result.monthStep <= 0)
        result.monthStep = 0;
    long month = 0;
    base.Mid(5, 2).ToLong(&month);
    // The division drops a partial step: from May with a step of 3 it gives 2, for August and
    // November. December gives 0.
    result.count = step > 0 ? (12 - month) / step : 0;
    return result;
}

RepetitionResult RecordRepetition(wxSQLite3Database* db, wxSQLite3Database* globalDb,
                                  const RepeatedTransaction& transaction, long count, int monthStep,
                                  const wxString& todayIso)
{
    RepetitionResult result;
    if (count <= 0 || monthStep <= 0)
        return result;
    // The limit is applied here too, for counts that did not come through ReadRepeatCount.
    count = std::min(count, kMaxRepeatCount);

    struct Copy
    {
        wxString dateOperation, dateComptabilisation;
    };
    std::vector<Copy> copies;
    for (long k = 1; k <= count; ++k)
    {
        // Each date is counted from the original one and not from the copy before, so an
        // adjustment made to one date cannot carry over into the next.
        const int months = static_cast<int>(k * monthStep);
        const wxString date = DateFuture(transaction.dateOperation, months, 0);
        // ISO dates sort as text in date order. A copy dated today is still recorded.
        if (date < todayIso)
            result.skipped.push_back(date);
        else
            copies.push_back({date, DateFuture(transaction.dateComptabilisation, months, 0)});
    }
    // The series in place is replaced only by one that has copies to show.
    if (copies.empty())
        return result;

    const RepeatedCounterpart& other = transaction.counterpart;
    const bool transfer = !other.compte.empty();
    // A transfer takes two numbers for each copy: three copies reserve six in a row.
    const long numbers = static_cast<long>(copies.size()) * (transfer ? 2 : 1);
    // Reserved through globalDb before the transaction on db begins, so a rollback there does not
    // by itself return the numbers.
    const long first = ReserveOrdinals(globalDb, numbers, HighestYearOrdinal(db));
    if (first < 0)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction numbers");

    const wxLongLong cents(EurosToLong(transaction.montant));

    // The series in place may go on in next year's file: it is replaced there
    // too, each copy with its other side wherever that stands. The row
    // repeated, and its other side, are no copies.
    const linked::YearFilesBeside next(*db);
    DbTransaction work(db);
    wxArrayString kept;
    if (!transaction.ordinal.empty())
    {
        kept.Add(transaction.ordinal);
        const linked::Linked repeated = linked::RowsWith(*db, transaction.ordinal);
        if (!repeated.twin.ordinal.empty())
            kept.Add(repeated.twin.ordinal);
    }
    for (const wxString& schema : next.Schemas())
    {
        std::vector<linked::SeriesKey> keys{linked::SeriesKey(transaction.compte, transaction.instrument,
                                                              transaction.tier, cents.ToString(),
                                                              transaction.categorie)};
        // A copy with one side already booked has just its other side in the pending table, so a
        // transfer is looked up from both accounts.
        if (transfer)
            keys.emplace_back(other.compte, other.instrument, other.tier, cents.ToString(), other.categorie);
        for (linked::SeriesKey& key : keys)
            key.note = transaction.note;
        for (const linked::SeriesKey& key : keys)
            for (const linked::SeriesCopy& copy : linked::SeriesCopies(*db, key, schema))
            {
                // "main" is SQLite's name for the database opened first, the one the kept numbers
                // were read from. An empty twin number matches nothing, since kept never receives
                // an empty string.
                if (schema == "main" && (kept.Index(copy.ordinal) != wxNOT_FOUND ||
                                         kept.Index(copy.twin.ordinal) != wxNOT_FOUND))
                    continue;
                ExecuteBound(*db, "DELETE FROM " + schema + ".MouvementsEnAttente WHERE Ordinal = ?", {copy.ordinal});
                if (!copy.twin.ordinal.empty())
                    ExecuteBound(*db, "DELETE FROM " + schema + "." + copy.twin.table + " WHERE Ordinal = ?",
                                 {copy.twin.ordinal});
            }
    }

    // The table name has no schema, so SQLite resolves it to the open year's file: copies dated
    // next year are stored there as well.
    wxSQLite3Statement insert = db->PrepareStatement(
        "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
        "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, '', 0, '')");
    long number = first;
    const auto write = [&](const Copy& copy, const wxString& account, const wxString& instrument,
                           const wxString& tier, const wxString& sense, const wxString& category) {
        // The order must follow the column list: the number is parameter 1, the six texts fill 2
        // to 7, then come the amount, the category and the note. The statement is reset after each
        // row so that it can run again.
        insert.Bind(1, wxLongLong(number++));
        BindAll(insert, {account, copy.dateComptabilisation, copy.dateOperation, instrument, tier, sense}, 2);
        insert.Bind(8, cents);
        insert.Bind(9, category);
        insert.Bind(10, transaction.note);
        insert.ExecuteUpdate();
        insert.Reset();
    };
    for (const Copy& copy : copies)
    {
        write(copy, transaction.compte, transaction.instrument, transaction.tier, transaction.debitCredit,
              transaction.categorie);
        // The two sides of a copy get neighbouring numbers and share its dates, amount and note.
        if (transfer)
            write(copy, other.compte, other.instrument, other.tier, other.debitCredit, other.categorie);
    }
    insert.Finalize();
    work.Commit();
    // Counts copies and not rows: three copies of a transfer give 3, although six rows were
    // inserted.
    result.recorded = static_cast<long>(copies.size());
    return result;
}
