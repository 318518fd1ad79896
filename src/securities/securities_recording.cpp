/*
 * Records securities operations in the year database, together with the cash rows they cause and
 * the recount of the share. RowOf turns an entry into the texts to store, and recording, changing
 * and duplicate detection all build on it, so they agree on signs and price. Both writing
 * functions reserve ordinals first, then attach the global file to the year connection and write
 * in one transaction that commits last. RefusalOf and IsDuplicateEntry are separate questions for
 * the caller; neither writing function asks them.
 */
#include "securities/securities_recording.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/ordinal.h"
#include "securities/pamp.h"
#include "securities/share_positions.h"

#include <wx/intl.h>

#include <cstdlib>

// These texts are stored in the Operation column and compared with rows already written, so they
// stay untranslated and must not be reworded. The two transfer texts also serve as instruments of
// cash rows.
const char* const kOperationBuy = "Buy";
const char* const kOperationSell = "Sell";
const char* const kOperationDividends = "Dividends";
const char* const kOperationFreeAddition = "No-cost shares addition";
const char* const kOperationFreeWithdrawal = "No-cost shares withdrawal";
const char* const kOperationTransferSent = "Transfer sent";
const char* const kOperationTransferReceived = "Transfer received";

namespace
{

// The attach and RecountShare must be given the same alias, so that the recount can name the
// attached file.
const char* const kGlobalAlias = "tallora_global";

bool IsFree(const wxString& operation)
{
    return operation == kOperationFreeAddition || operation == kOperationFreeWithdrawal;
}

wxString Number(long long value)
{
    return wxString::Format("%lld", value);
}

// The cash row of an operation that moves cash.
struct CashRow
{
    wxString instrument;
    wxString sense;
    long amount = 0;
    wxString category;
    wxString note;
};

// Only instrument and category are chosen here. Whatever is neither a dividend nor a purchase is
// treated as a sale, so callers ask MovesCash first.
CashRow CashRowOf(const SecuritiesEntry& entry)
{
    // Its sense, amount and note are those by which it is found again.
    linked::CashSignature signature;
    linked::CashSignatureOf(entry.operation, entry.quantity, entry.cost, entry.fees, entry.dividend, entry.share,
                            &signature);
    CashRow cash;
    cash.sense = signature.sense;
    cash.amount = static_cast<long>(signature.amount);
    cash.note = signature.note;
    if (entry.operation == kOperationDividends)
    {
        cash.instrument = kOperationTransferReceived;
        cash.category = wxString(_("Revenues")) + ":" + _("Dividends");
        return cash;
    }
    const bool buy = entry.operation == kOperationBuy;
    cash.instrument = buy ? kOperationTransferSent : kOperationTransferReceived;
    cash.category = buy ? _("Shares bought") : _("Shares sold");
    return cash;
}

void InsertCashRow(wxSQLite3Database* yearDb, long ordinal, const wxString& linkedAccount,
                   const wxString& account, const wxString& date, const CashRow& cash,
                   const wxString& rapprochement)
{
    yearDb->ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", Number(ordinal), linkedAccount, date, date,
                                             cash.instrument, account, cash.sense, Number(cash.amount),
                                             cash.category, rapprochement, cash.note, 0L, wxString(), wxString()));
}

void InsertSecuritiesRow(wxSQLite3Database* yearDb, long ordinal, const wxString& account,
                         const wxString& date, const wxString& operation, const wxString& share,
                         const StoredSecuritiesRow& row, const wxString& rapprochement)
{
    wxSQLite3Statement insert = yearDb->PrepareStatement(
        "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
        "Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // The order must follow the column list of the statement, since slots are bound by position:
    // 13 columns, 13 values.
    const wxString values[] = {Number(ordinal), account,   date,       operation,    share,
                               row.nombre,      row.coutTitres, row.frais, row.cours, row.category,
                               rapprochement,   row.note,  row.dividends};
    int slot = 1;
    for (const wxString& value : values)
        insert.Bind(slot++, value);
    insert.ExecuteUpdate();
}

// The year connection with the global file attached, for one transaction
// over both files.
struct BothFiles
{
    // Declared before the DbTransaction in both callers, so it is destroyed after it: SQLite
    // refuses to detach a file while a transaction is open.
    BothFiles(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb)
        : attached(yearDb, globalDb->GetDatabaseFilename("main"), kGlobalAlias)
    {
    }
    AttachedFile attached;
};

// Returns the first of count consecutive ordinals; callers hand them out one by one, so 3 numbers
// from 501 are 501, 502 and 503.
long Reserve(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb, long count)
{
    const long first = ReserveOrdinals(globalDb, count, HighestYearOrdinal(yearDb));
    // A counter that cannot be had stops the recording: "-1" is never stored.
    if (first < 0)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction number");
    return first;
}

} // namespace

bool MovesCash(const wxString& operation)
{
    return operation == kOperationBuy || operation == kOperationSell || operation == kOperationDividends;
}

bool IsPurchase(const wxString& operation)
{
    return operation == kOperationBuy || operation == kOperationFreeAddition;
}

// The sign comes from the operation alone, whatever sign the quantity arrives with: 10 or -10 sold
// gives -10, bought gives 10. An operation not named here counts as incoming, which covers a
// received transfer.
long long SignedQuantity(const wxString& operation, long long quantity)
{
    if (operation == kOperationDividends)
        return 0;
    if (operation == kOperationSell || operation == kOperationFreeWithdrawal || operation == kOperationTransferSent)
        return -std::llabs(quantity);
    return std::llabs(quantity);
}

// Returns the first objection as a translated message, or an empty string when there is none. A
// received transfer is refused as a choice, because recording a sent one writes that row itself.
wxString RefusalOf(const SecuritiesEntry& entry)
{
    const wxString& operation = entry.operation;
    if (!MovesCash(operation) && !IsFree(operation) && operation != kOperationTransferSent)
        return _("Choose an operation");
    if (entry.date.empty())
        return _("Choose a date");
    if (entry.share.empty())
        return _("Choose a share");
    if (operation != kOperationDividends && entry.quantity <= 0)
        return _("The number of shares must be a whole number above 0");
    if (entry.cost < 0 || entry.fees < 0 || entry.dividend < 0)
        return _("Amounts cannot be negative");
    // Fees equal to the amount still pass: 1000 against 1000 is accepted, 1001 is refused.
    if (operation == kOperationSell && entry.fees > entry.cost)
        return _("The fees of a sale cannot exceed its amount");
    if (operation == kOperationTransferSent && entry.receivingAccount.empty())
        return _("Choose the receiving account");
    return wxString();
}

StoredSecuritiesRow RowOf(const SecuritiesEntry& entry)
{
    StoredSecuritiesRow row;
    row.category = entry.category;
    row.note = entry.note;
    if (entry.operation == kOperationDividends)
        row.dividends = Number(entry.dividend);
    else
    {
        row.nombre = Number(SignedQuantity(entry.operation, entry.quantity));
        row.coutTitres = Number(entry.cost);
        row.frais = IsFree(entry.operation) ? wxString("0") : Number(entry.fees);
        // The cost counts hundredths, hence the factor 100: a cost of 123450 for 10 shares gives
        // 123450 / 1000 = 123.45. The casts keep the fraction, and a zero quantity gives 0 instead
        // of a division by zero.
        const double price = entry.quantity > 0
                                 ? static_cast<double>(entry.cost) / (static_cast<double>(entry.quantity) * 100.0)
                                 : 0.0;
        row.cours = CNumberText(price < 0 ? -price : price, 4);
    }
    // The entry's own note gives way to the receiving account; the received row gets the sender in
    // the same place, so each side names the other.
    if (entry.operation == kOperationTransferSent)
        row.note = entry.receivingAccount;
    if (MovesCash(entry.operation))
    {
        const CashRow cash = CashRowOf(entry);
        row.cashRow = true;
        row.cashAmount = cash.amount;
        row.cashNote = cash.note;
    }
    return row;
}

// Compares the texts RowOf would store, so quantity sign, price and note must agree too.
// Rapprochement and the cash row are not compared.
bool IsDuplicateEntry(wxSQLite3Database* yearDb, const SecuritiesEntry& entry)
{
    const StoredSecuritiesRow row = RowOf(entry);
    wxSQLite3Statement find = yearDb->PrepareStatement(
        "SELECT 1 FROM MouvementsTitres WHERE Compte=? AND DateOperation=? AND Operation=? AND Titre=? "
        "AND Nombre=? AND CoutTitres=? AND Frais=? AND Cours=? AND Categorie=? AND Note=? AND Dividends=? "
        "LIMIT 1");
    const wxString values[] = {entry.account, entry.date, entry.operation, entry.share, row.nombre, row.coutTitres,
                               row.frais,     row.cours,  row.category,    row.note,    row.dividends};
    int slot = 1;
    for (const wxString& value : values)
        find.Bind(slot++, value);
    wxSQLite3ResultSet found = find.ExecuteQuery();
    return found.NextRow();
}

bool IsListedShare(wxSQLite3Database* globalDb, const wxString& share)
{
    wxSQLite3Statement find = globalDb->PrepareStatement("SELECT 1 FROM Titres WHERE Nom=?");
    find.Bind(1, share);
    wxSQLite3ResultSet found = find.ExecuteQuery();
    return found.NextRow();
}

StoredSecuritiesRow RecordSecuritiesEntry(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb,
                                          const SecuritiesEntry& entry)
{
    StoredSecuritiesRow row = RowOf(entry);
    const bool transfer = entry.operation == kOperationTransferSent;
    // The count must equal the ordinals handed out below: a purchase takes 2, a free addition 1, a
    // transfer 2, or 3 with fees.
    long count = 1;
    if (row.cashRow)
        ++count;
    if (transfer)
        count += entry.fees > 0 ? 2 : 1;
    // Taken through the global connection before the year connection opens its transaction over
    // both files, because SQLite lets only one connection at a time write to a file.
    long next = Reserve(yearDb, globalDb, count);

    BothFiles both(yearDb, globalDb);
    DbTransaction transaction(yearDb);
    const long ordinal = next++;
    InsertSecuritiesRow(yearDb, ordinal, entry.account, entry.date, entry.operation, entry.share, row,
                        entry.rapprochement);
    // A dividend's cash row starts without the Rapprochement value, while a purchase or sale
    // shares the one of its securities row.
    if (row.cashRow)
        InsertCashRow(yearDb, next++, entry.linkedAccount, entry.account, entry.date, CashRowOf(entry),
                      entry.operation == kOperationDividends ? wxString() : entry.rapprochement);
    if (transfer)
    {
        // The receiving side: the same shares and cost, its fees paid by the sender.
        StoredSecuritiesRow received = row;
        // Turns the sent -10 back into 10; cost and price are kept, and the fees are zeroed so
        // that they are not counted twice.
        received.nombre = Number(SignedQuantity(kOperationTransferReceived, entry.quantity));
        received.frais = "0";
        received.note = entry.account;
        InsertSecuritiesRow(yearDb, next++, entry.receivingAccount, entry.date, kOperationTransferReceived,
                            entry.share, received, wxString());
        if (entry.fees > 0)
        {
            // The sender's fees become one debit on its linked account. CashRowOf does not build
            // it, as transfers are outside MovesCash.
            CashRow fees;
            fees.instrument = "Direct debit";
            fees.sense = "D";
            fees.amount = entry.fees;
            fees.category = entry.category;
            fees.note = _("Shares transfer");
            InsertCashRow(yearDb, next++, entry.linkedAccount, entry.account, entry.date, fees, wxString());
        }
    }
    // A share deleted from the list meanwhile has no count to keep: nothing is recorded.
    if (!RecountShare(yearDb, kGlobalAlias, entry.share))
        throw wxSQLite3Exception(WXSQLITE_ERROR, "share not listed");
    transaction.Commit();
    row.ordinal = Number(ordinal);
    return row;
}

// Rewrites a row in place and brings its cash row in line: updated, added, deleted or left absent,
// depending on whether the former and the new operation move cash.
StoredSecuritiesRow RecordSecuritiesChange(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb,
                                           const wxString& ordinal, const SecuritiesEntry& changed)
{
    // The former values are read from the row itself, not from the list.
    SecuritiesEntry before;
    {
        wxSQLite3Statement read =
            yearDb->PrepareStatement("SELECT Compte, Operation, Titre FROM MouvementsTitres WHERE Ordinal=?");
        read.Bind(1, ordinal);
        wxSQLite3ResultSet stored = read.ExecuteQuery();
        if (!stored.NextRow())
            throw wxSQLite3Exception(WXSQLITE_ERROR, "securities row not found");
        before.account = stored.GetAsString(0);
        before.operation = stored.GetAsString(1);
        before.share = stored.GetAsString(2);
    }
    // A transfer is two securities rows and perhaps a fee row; changing one side here would leave
    // the other with old values, and turning a row into a transfer would need a second one.
    if (before.operation == kOperationTransferSent || before.operation == kOperationTransferReceived ||
        changed.operation == kOperationTransferSent)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "a transfer is not modified");

    SecuritiesEntry entry = changed;
    entry.share = before.share; // a modification keeps the share
    entry.account = before.account;
    StoredSecuritiesRow row = RowOf(entry);
    row.ordinal = ordinal;
    // Reserved before it is known whether a cash row exists already, since the reservation has to
    // precede the transaction; when one is found, the number goes unused.
    const long spare = row.cashRow ? Reserve(yearDb, globalDb, 1) : 0;

    BothFiles both(yearDb, globalDb);
    DbTransaction transaction(yearDb);
    // The former cash row, found from the row as stored before it changes:
    // booked or pending (the horizon of its account moves it), wherever it
    // stands.
    const linked::SecuritiesOperation former = linked::OperationOf(*yearDb, ordinal);
    const linked::Placed cashRow = former.cash.empty() ? linked::Placed() : former.cash.front();
    {
        wxSQLite3Statement update = yearDb->PrepareStatement(
            "UPDATE MouvementsTitres SET DateOperation=?, Operation=?, Nombre=?, CoutTitres=?, Frais=?, Cours=?, "
            "Categorie=?, Dividends=?, Note=? WHERE Ordinal=?");
        const wxString values[] = {entry.date, entry.operation, row.nombre,   row.coutTitres, row.frais,
                                   row.cours,  row.category,    row.dividends, row.note,      ordinal};
        int slot = 1;
        for (const wxString& value : values)
            update.Bind(slot++, value);
        update.ExecuteUpdate();
    }
    if (row.cashRow)
    {
        const CashRow cash = CashRowOf(entry);
        if (cashRow.ordinal.empty())
            InsertCashRow(yearDb, spare, entry.linkedAccount, entry.account, entry.date, cash, wxString());
        else
        {
            // The table name is joined into the text because SQLite binds values, not identifiers.
            // The cash row keeps its ordinal, account and Rapprochement.
            wxSQLite3Statement update = yearDb->PrepareStatement(
                "UPDATE " + cashRow.table +
                " SET DateOperation=?, DateComptabilisation=?, Instrument=?, DebitCredit=?, "
                "Montant=?, Categorie=?, Note=? WHERE Ordinal=?");
            update.Bind(1, entry.date);
            update.Bind(2, entry.date);
            update.Bind(3, cash.instrument);
            update.Bind(4, cash.sense);
            update.Bind(5, wxLongLong(cash.amount));
            update.Bind(6, cash.category);
            update.Bind(7, cash.note);
            update.Bind(8, cashRow.ordinal);
            update.ExecuteUpdate();
        }
    }
    else if (!cashRow.ordinal.empty())
    {
        // The new operation moves no cash, as when a purchase becomes a free addition, so the
        // former cash row must go.
        wxSQLite3Statement remove = yearDb->PrepareStatement("DELETE FROM " + cashRow.table + " WHERE Ordinal=?");
        remove.Bind(1, cashRow.ordinal);
        remove.ExecuteUpdate();
    }

    // One recount is enough because the share cannot change; doing it before Commit keeps count
    // and rows in step.
    RecountShare(yearDb, kGlobalAlias, entry.share);
    transaction.Commit();
    return row;
}
