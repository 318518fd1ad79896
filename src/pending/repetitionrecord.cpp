#include "pending/repetitionrecord.h"

#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/ordinal.h"
#include "pending/pendingactions.h"

#include <limits>

namespace
{

const char* const transferSent = "Transfer sent";
const char* const transferReceived = "Transfer received";

// Year and month of an ISO date as a count of months.
long MonthIndex(const wxString& iso)
{
    long year = 0, month = 0;
    if (!iso.Left(4).ToLong(&year) || !iso.Mid(5, 2).ToLong(&month))
        return 0;
    return year * 12 + month;
}

void BindAll(wxSQLite3Statement& statement, const std::vector<wxString>& values, int first = 1)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(first + static_cast<int>(i), values[i]);
}

} // namespace

wxString CounterpartInstrument(const wxString& instrument)
{
    return instrument == transferSent ? transferReceived : transferSent;
}

CountText ReadRepeatCount(const wxString& text, long* count)
{
    *count = 0;
    if (text.empty())
        return CountText::Empty;
    const bool withSign = text[0] == '+' || text[0] == '-';
    const wxString digits = withSign ? text.Mid(1) : text;
    for (const wxUniChar c : digits)
        if (c < '0' || c > '9')
            return CountText::NotNumber;
    if (digits.empty())
        return CountText::Number;
    if (text[0] == '-')
    {
        // Nothing is recorded for a negative count, however large.
        long long value = 0;
        if (text.ToLongLong(&value) && value >= std::numeric_limits<long>::min())
            *count = static_cast<long>(value);
        return CountText::Number;
    }
    // Leading zeros are no reason to refuse; only the value counts.
    const wxString value = digits.Mid(std::min(digits.find_first_not_of('0'), digits.length()));
    unsigned long long number = 0;
    if (value.length() > 18 || (!value.empty() && !value.ToULongLong(&number)) ||
        number > static_cast<unsigned long long>(kMaxRepeatCount))
        return CountText::TooLarge;
    *count = static_cast<long>(number);
    return CountText::Number;
}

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
    const int step = result.monthStep > 0 ? result.monthStep : defaultStep;
    if (result.monthStep <= 0)
        result.monthStep = 0;
    long month = 0;
    base.Mid(5, 2).ToLong(&month);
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
    count = std::min(count, kMaxRepeatCount);

    struct Copy
    {
        wxString dateOperation, dateComptabilisation;
    };
    std::vector<Copy> copies;
    for (long k = 1; k <= count; ++k)
    {
        const int months = static_cast<int>(k * monthStep);
        const wxString date = DateFuture(transaction.dateOperation, months, 0);
        if (date < todayIso)
            result.skipped.push_back(date);
        else
            copies.push_back({date, DateFuture(transaction.dateComptabilisation, months, 0)});
    }
    // The series in place is replaced only by one that has copies to show.
    if (copies.empty())
        return result;

    // A transfer to or from any current account (a loan's drawdown too),
    // whatever its category: the other side is repeated with it.
    const bool transfer =
        IsTransferCategory(transaction.categorie) ||
        ((transaction.instrument == transferSent || transaction.instrument == transferReceived) &&
         HasBoundRow(*db, "SELECT 1 FROM ComptesCourants WHERE Compte = ?", transaction.tier));
    const long numbers = static_cast<long>(copies.size()) * (transfer ? 2 : 1);
    const long first = ReserveOrdinals(globalDb, numbers, HighestYearOrdinal(db));
    if (first < 0)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction numbers");

    const wxLongLong cents(EurosToLong(transaction.montant));
    const wxString other = CounterpartInstrument(transaction.instrument);
    const wxString otherSense = transaction.debitCredit == "D" ? "C" : "D";

    // The series in place may go on in next year's file: it is replaced there too.
    const linked::YearFilesBeside next(*db);
    DbTransaction work(db);
    for (const wxString& schema : next.Schemas())
    {
        // Never a composite's rows: they are not repeated and go with their group.
        wxSQLite3Statement own = db->PrepareStatement(
            "DELETE FROM " + schema + ".MouvementsEnAttente WHERE Compte = ? AND Montant = ? AND Categorie = ? AND "
            "Tier = ? AND Instrument = ? AND Note = ? AND " + wxString(linked::kNotGroupedSql));
        own.Bind(1, transaction.compte);
        own.Bind(2, cents);
        BindAll(own, {transaction.categorie, transaction.tier, transaction.instrument, transaction.note}, 3);
        own.ExecuteUpdate();
        own.Finalize();
        // The other side's series of a transfer (for any other row there is none).
        wxSQLite3Statement theirs = db->PrepareStatement(
            "DELETE FROM " + schema + ".MouvementsEnAttente WHERE Compte = ? AND Tier = ? AND Montant = ? AND "
            "Categorie = ? AND Note = ? AND Instrument = ? AND " + wxString(linked::kNotGroupedSql));
        BindAll(theirs, {transaction.tier, transaction.compte});
        theirs.Bind(3, cents);
        BindAll(theirs, {transaction.categorie, transaction.note, other}, 4);
        theirs.ExecuteUpdate();
        theirs.Finalize();
    }

    wxSQLite3Statement insert = db->PrepareStatement(
        "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
        "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, '', 0, '')");
    long number = first;
    const auto write = [&](const Copy& copy, const wxString& account, const wxString& instrument,
                           const wxString& tier, const wxString& sense) {
        insert.Bind(1, wxLongLong(number++));
        BindAll(insert, {account, copy.dateComptabilisation, copy.dateOperation, instrument, tier, sense}, 2);
        insert.Bind(8, cents);
        insert.Bind(9, transaction.categorie);
        insert.Bind(10, transaction.note);
        insert.ExecuteUpdate();
        insert.Reset();
    };
    for (const Copy& copy : copies)
    {
        write(copy, transaction.compte, transaction.instrument, transaction.tier, transaction.debitCredit);
        if (transfer)
            write(copy, transaction.tier, other, transaction.compte, otherSense);
    }
    insert.Finalize();
    work.Commit();
    result.recorded = static_cast<long>(copies.size());
    return result;
}
