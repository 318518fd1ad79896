#include "listactions/deletion.h"

#include "database/attached.h"
#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/ownterms.h"
#include "securities/share_positions.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <cstdlib>
#include <memory>

namespace
{

const char* const kGlobalAlias = "ListActionsGlobal";
const char* const kUndoYearAlias = "ListActionsUndoYear";

wxString GlobalFile(wxSQLite3Database* globalDb)
{
    return globalDb->GetDatabaseFilename("main");
}

wxString Number(long long value)
{
    return wxString::Format("%lld", value);
}

// The first row the condition gives (ordered by number), or an empty row.
SavedRow FirstRow(wxSQLite3Database* db, const wxString& table, const wxString& where,
                  const std::vector<wxString>& values)
{
    std::vector<SavedRow> rows = ReadRows(db, "main", table, where + " ORDER BY Ordinal LIMIT 1", values);
    return rows.empty() ? SavedRow() : std::move(rows.front());
}

// Keeps the row in the record and deletes it by its number, alone, from
// the year file of schema (another one's is kept with the row).
void Take(wxSQLite3Database* db, SavedRow row, DeletionRecord& record, const wxString& schema = "main")
{
    if (ExecuteBound(*db, "DELETE FROM " + schema + "." + row.table + " WHERE Ordinal = ?", {row.Text("Ordinal")}) != 1)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "row not deleted");
    if (schema != "main")
        row.file = db->GetDatabaseFilename(schema);
    record.yearRows.push_back(row);
}

// Keeps the share's row as it is before its first change.
void SaveShare(wxSQLite3Database* db, const wxString& schema, const wxString& share, DeletionRecord& record)
{
    for (const SavedRow& saved : record.shareRows)
        if (saved.Text("Nom") == share)
            return;
    std::vector<SavedRow> rows = ReadRows(db, schema, "Titres", "Nom = ?", {share});
    if (!rows.empty())
        record.shareRows.push_back(std::move(rows.front()));
}

wxString AssociatedAccount(wxSQLite3Database* db, const wxString& securitiesAccount)
{
    std::vector<SavedRow> rows = ReadRows(db, "main", "ComptesTitres", "Compte = ?", {securitiesAccount});
    return rows.empty() ? wxString() : rows.front().Text("CompteAssocie");
}

// After a securities row of the share is taken: its count and average
// recounted from the rows left (a share no longer listed has none to keep).
void UndoTrade(wxSQLite3Database* db, const wxString& schema, const SavedRow& trade, DeletionRecord& record)
{
    const wxString share = trade.Text("Titre");
    SaveShare(db, schema, share, record);
    RecountShare(db, kGlobalAlias, share);
}

// The fee row of a share transfer in a current account: a direct debit of
// the fees that names one of the move's two securities accounts (its note
// is in whichever language wrote it).
SavedRow FeeRow(wxSQLite3Database* db, const wxString& account, const wxString& sender, const wxString& receiver,
                const wxString& date, long long fees)
{
    return FirstRow(db, "Mouvements",
                    "Compte = ? AND Tier IN (?, ?) AND DateOperation = ? AND Montant = ? AND "
                    "Instrument = 'Direct debit' AND " + wxString(linked::kNotGroupedSql),
                    {account, sender, receiver, date, Number(fees)});
}

bool NeedsShares(const SavedRow& row)
{
    const wxString category = row.Text("Categorie");
    return row.Text("Nature") != "Global" &&
           (IsDividendCategory(category) || IsTerm(category, "Shares bought") || IsTerm(category, "Shares sold"));
}

} // namespace

bool IsTerm(const wxString& stored, const wxString& english)
{
    return IsStoredForm(stored, english);
}

bool IsDividendCategory(const wxString& stored)
{
    return IsStoredForm(stored.BeforeFirst(':'), "Revenues") && stored.Contains(":") &&
           IsStoredForm(stored.AfterFirst(':'), "Dividends");
}

bool ParseTradeNote(const wxString& note, TradeNote* trade)
{
    const int blank = note.Find(' ');
    if (blank <= 0)
        return false;
    long long quantity = 0;
    if (!note.Left(static_cast<size_t>(blank)).ToLongLong(&quantity) || quantity < 0)
        return false;
    trade->quantity = quantity;
    trade->share = note.Mid(static_cast<size_t>(blank) + 1);
    return !trade->share.empty();
}

DeletionResult DeleteTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const wxString& ordinal)
{
    DeletionResult result;
    // The global base takes part only for the cash row of a securities
    // operation: other deletions commit one file, which is quicker.
    SavedRow peek;
    if (!ReadRowByOrdinal(db, "Mouvements", ordinal, &peek))
        return result;
    const bool shares = NeedsShares(peek);
    std::unique_ptr<AttachedFile> global;
    if (shares)
        global = std::make_unique<AttachedFile>(db, GlobalFile(globalDb), kGlobalAlias);
    const wxString g = shares ? global->Schema() : wxString();
    // A transfer's other side belongs in this file; one that an older
    // version left in a year beside is sought there too.
    const linked::TransferSide side{peek.Text("Compte"), peek.Text("Tier"), peek.Text("DateOperation"),
                                    peek.Text("Montant"), peek.Text("DebitCredit"), peek.Text("Categorie"),
                                    peek.Text("Note")};
    const bool twinElsewhere = !shares && peek.Text("Nature").empty() && !peek.Text("Tier").empty() &&
                               linked::FindTwin(*db, side, linked::kBooked).ordinal.empty();
    const linked::YearFilesBeside beside(*db, twinElsewhere, twinElsewhere);
    DbTransaction transaction(db);
    if (!ReadRowByOrdinal(db, "Mouvements", ordinal, &result.row))
        return result;
    if (NeedsShares(result.row) != shares)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "row changed");
    const SavedRow& row = result.row;
    DeletionRecord& record = result.record;
    record.yearFile = db->GetDatabaseFilename("main");
    Take(db, row, record);

    const wxString compte = row.Text("Compte");
    const wxString tier = row.Text("Tier");
    const wxString date = row.Text("DateOperation");
    const wxString montant = row.Text("Montant");
    const wxString categorie = row.Text("Categorie");
    const wxString note = row.Text("Note");

    if (row.Text("Nature") == "Global")
    {
        // The elements go wherever they stand, booked or pending.
        for (const linked::Placed& element : linked::FindGroup(*db, compte, note).elements)
        {
            SavedRow stored;
            if (ReadRowByOrdinal(db, element.table, element.ordinal, &stored))
                Take(db, stored, record);
        }
        // Undo comes back to the reference only while no new row takes it,
        // here or in a year whose rows these will meet.
        record.referenceHolders = linked::RowsWithNote(*db, note);
        record.referenceFree = !yearline::ReferenceInUse(*db, note);
    }
    else if (IsDividendCategory(categorie))
    {
        const SavedRow dividend =
            FirstRow(db, "MouvementsTitres",
                     "Operation = 'Dividends' AND Compte = ? AND DateOperation = ? AND Dividends = ? AND Titre = ?",
                     {tier, date, montant, note});
        if (!dividend.Empty())
        {
            Take(db, dividend, record);
            result.otherAccounts.push_back(tier);
        }
    }
    else if (IsTerm(categorie, "Shares bought") || IsTerm(categorie, "Shares sold"))
    {
        const bool bought = IsTerm(categorie, "Shares bought");
        TradeNote trade;
        if (ParseTradeNote(note, &trade))
        {
            const SavedRow stored = FirstRow(
                db, "MouvementsTitres", "Compte = ? AND DateOperation = ? AND Operation = ? AND Titre = ? AND Nombre = ?",
                {tier, date, bought ? "Buy" : "Sell", trade.share, Number(bought ? trade.quantity : -trade.quantity)});
            if (!stored.Empty())
            {
                Take(db, stored, record);
                UndoTrade(db, g, stored, record);
                result.otherAccounts.push_back(tier);
            }
        }
    }
    else if (!tier.empty() && row.Text("Nature").empty())
    {
        // The other side may be pending already (its account's horizon).
        for (const wxString& schema : beside.Schemas())
        {
            const linked::Placed place = linked::FindTwin(
                *db, {compte, tier, date, montant, row.Text("DebitCredit"), categorie, note}, linked::kBooked,
                wxArrayString(), schema);
            SavedRow twin;
            if (!place.ordinal.empty() && ReadRowByOrdinal(db, place.table, place.ordinal, &twin, schema))
            {
                Take(db, twin, record, schema);
                result.otherAccounts.push_back(tier);
                break;
            }
        }
    }
    transaction.Commit();
    result.outcome = DeletionOutcome::Deleted;
    return result;
}

DeletionResult DeleteSecuritiesTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb,
                                           const wxString& ordinal)
{
    DeletionResult result;
    AttachedFile global(db, GlobalFile(globalDb), kGlobalAlias);
    const wxString g = global.Schema();
    DbTransaction transaction(db);
    if (!ReadRowByOrdinal(db, "MouvementsTitres", ordinal, &result.row))
        return result;
    const SavedRow& row = result.row;
    DeletionRecord& record = result.record;
    record.yearFile = db->GetDatabaseFilename("main");
    Take(db, row, record);

    const wxString compte = row.Text("Compte");
    const wxString operation = row.Text("Operation");
    const wxString share = row.Text("Titre");
    const wxString date = row.Text("DateOperation");
    const long long quantity = row.Number("Nombre");
    const long long cost = row.Number("CoutTitres");
    const long long fees = row.Number("Frais");
    const wxString associated = AssociatedAccount(db, compte);

    // A move of shares between two securities accounts: its other side's
    // account stands in the note.
    if (IsTerm(row.Text("Categorie"), "Account to account transfer") || IsTerm(operation, "Transfer sent") ||
        IsTerm(operation, "Transfer received"))
    {
        const wxString other = row.Text("Note");
        const wxString opposite = IsTerm(operation, "Transfer sent") ? "Transfer received" : "Transfer sent";
        const SavedRow otherRow = FirstRow(
            db, "MouvementsTitres",
            "Compte = ? AND DateOperation = ? AND Titre = ? AND Nombre = ? AND Operation = ? AND CoutTitres = ?",
            {other, date, share, Number(-quantity), opposite, Number(cost)});
        if (!otherRow.Empty())
        {
            Take(db, otherRow, record);
            result.otherAccounts.push_back(other);
        }
        // The fees were paid by one side, from its own current account.
        wxString payer;
        long long paid = 0;
        if (fees > 0)
        {
            payer = associated;
            paid = fees;
        }
        else if (!otherRow.Empty() && otherRow.Number("Frais") > 0)
        {
            payer = AssociatedAccount(db, other);
            paid = otherRow.Number("Frais");
        }
        if (!payer.empty())
        {
            const SavedRow feeRow = FeeRow(db, payer, compte, other, date, paid);
            if (!feeRow.Empty())
            {
                Take(db, feeRow, record);
                result.otherAccounts.push_back(payer);
            }
        }
    }
    else
    {
        const bool buy = IsTerm(operation, "Buy");
        const bool sell = IsTerm(operation, "Sell");
        const bool dividend = IsTerm(operation, "Dividends");
        if (buy || sell || dividend)
        {
            const long long amount = buy ? cost + fees : sell ? cost - fees : row.Number("Dividends");
            const wxString cashNote = dividend ? share : Number(std::llabs(quantity)) + " " + share;
            // The cash row names its own securities account: another one
            // paying through the same account may hold an identical row.
            const SavedRow cash =
                FirstRow(db, "Mouvements",
                         "Compte = ? AND Tier = ? AND DateOperation = ? AND Montant = ? AND Note = ? AND "
                         "DebitCredit = ?",
                         {associated, compte, date, Number(amount), cashNote, buy ? "D" : "C"});
            if (cash.Empty())
            {
                result.outcome = DeletionOutcome::CashRowMissing;
                result.record = DeletionRecord();
                return result;
            }
            Take(db, cash, record);
            result.otherAccounts.push_back(associated);
        }
    }
    UndoTrade(db, g, row, record);
    transaction.Commit();
    result.outcome = DeletionOutcome::Deleted;
    return result;
}

RestoreOutcome RestoreDeletion(wxSQLite3Database* db, wxSQLite3Database* globalDb, const DeletionRecord& record)
{
    if (record.Empty())
        return RestoreOutcome::Restored;
    // Each row goes back into the year file it was taken from, attached
    // when it is not the one open in db.
    std::vector<std::unique_ptr<AttachedFile>> years;
    std::vector<wxString> files;
    std::vector<wxString> schemas;
    const auto schemaOf = [&](const SavedRow& row) -> wxString {
        const wxString file = row.file.empty() ? record.yearFile : row.file;
        if (file == db->GetDatabaseFilename("main"))
            return "main";
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i] == file)
                return schemas[i];
        // Attaching a missing file would make an empty one.
        if (!wxFileExists(file))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "year file missing");
        const wxString alias = wxString::Format("%s%zu", kUndoYearAlias, files.size());
        years.push_back(std::make_unique<AttachedFile>(db, file, alias));
        files.push_back(file);
        schemas.push_back(years.back()->Schema());
        return schemas.back();
    };
    std::vector<wxString> rowSchemas;
    for (const SavedRow& row : record.yearRows)
        rowSchemas.push_back(schemaOf(row));
    // The rows come back only to the accounts they name: one renamed since
    // would leave them out of every list, a transfer without its account.
    for (std::size_t i = 0; i < record.yearRows.size(); ++i)
    {
        const SavedRow& row = record.yearRows[i];
        std::vector<wxString> accounts{row.Text("Compte")};
        if (row.table != "MouvementsTitres" && IsTerm(row.Text("Categorie"), "Account to account transfer"))
            accounts.push_back(row.Text("Tier"));
        for (const wxString& account : accounts)
        {
            wxSQLite3Statement held =
                db->PrepareStatement("SELECT 1 FROM " + rowSchemas[i] + ".TousLesComptes WHERE Compte = ?");
            held.Bind(1, account);
            if (!held.ExecuteQuery().NextRow())
                return RestoreOutcome::AccountGone;
        }
    }
    // A composite comes back only to its reference as it left it: a row that
    // took the reference since would join its group.
    const SavedRow& main = record.yearRows.front();
    if (main.table == "Mouvements" && main.Text("Nature") == "Global")
    {
        for (const wxString& holder : linked::RowsWithNote(*db, main.Text("Note"), rowSchemas.front()))
            if (record.referenceHolders.Index(holder) == wxNOT_FOUND)
                return RestoreOutcome::ReferenceTaken;
        const wxString file = main.file.empty() ? record.yearFile : main.file;
        if (record.referenceFree && yearline::ReferenceInUse(file, main.Text("Note")))
            return RestoreOutcome::ReferenceTaken;
    }
    std::unique_ptr<AttachedFile> global;
    if (!record.shareRows.empty())
        global = std::make_unique<AttachedFile>(db, GlobalFile(globalDb), kGlobalAlias);
    DbTransaction transaction(db);
    for (std::size_t i = 0; i < record.yearRows.size(); ++i)
        InsertRow(db, record.yearRows[i], rowSchemas[i]);
    std::vector<wxString> yearSchemas{"main"};
    for (std::size_t i = 0; i < files.size(); ++i)
        yearSchemas.push_back(wxString::Format("%s%zu", kUndoYearAlias, i));
    for (const SavedRow& share : record.shareRows)
        RecountShare(db, kGlobalAlias, share.Text("Nom"), yearSchemas);
    transaction.Commit();
    return RestoreOutcome::Restored;
}
