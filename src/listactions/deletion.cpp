#include "listactions/deletion.h"

#include "database/attached.h"
#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "securities/share_positions.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <memory>

namespace
{

const char* const kGlobalAlias = "ListActionsGlobal";
const char* const kUndoYearAlias = "ListActionsUndoYear";

wxString GlobalFile(wxSQLite3Database* globalDb)
{
    return globalDb->GetDatabaseFilename("main");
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

// Names an account that also lost a row, once.
void Name(DeletionResult& result, const wxString& account)
{
    if (account == result.row.Text("Compte"))
        return;
    for (const wxString& named : result.otherAccounts)
        if (named == account)
            return;
    result.otherAccounts.push_back(account);
}

// After a securities row of the share is taken: its count and average
// recounted from the rows left (a share no longer listed has none to keep).
void UndoTrade(wxSQLite3Database* db, const wxString& schema, const SavedRow& trade, DeletionRecord& record)
{
    const wxString share = trade.Text("Titre");
    SaveShare(db, schema, share, record);
    RecountShare(db, kGlobalAlias, share);
}

// Takes the securities rows of an operation (those not taken yet) and
// recounts their shares; each account that lost a row is named once.
void TakeSecurities(wxSQLite3Database* db, const wxString& g, const std::vector<wxString>& ordinals,
                    DeletionResult& result)
{
    std::vector<SavedRow> taken;
    for (const wxString& ordinal : ordinals)
    {
        SavedRow stored;
        if (!ReadRowByOrdinal(db, "MouvementsTitres", ordinal, &stored))
            continue;
        Take(db, stored, result.record);
        Name(result, stored.Text("Compte"));
        taken.push_back(stored);
    }
    for (const SavedRow& stored : taken)
        UndoTrade(db, g, stored, result.record);
}

} // namespace

DeletionResult DeleteTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const wxString& ordinal)
{
    DeletionResult result;
    // What goes with the row, from what is stored. The global base takes
    // part only for a securities operation's cash row: other deletions
    // commit one file, which is quicker.
    linked::Linked links = linked::RowsWith(*db, ordinal);
    if (links.kind == linked::RowKind::missing)
        return result;
    const wxString table = links.row.table;
    const bool shares = links.kind == linked::RowKind::securitiesCash;
    std::unique_ptr<AttachedFile> global;
    if (shares)
        global = std::make_unique<AttachedFile>(db, GlobalFile(globalDb), kGlobalAlias);
    const wxString g = shares ? global->Schema() : wxString();
    // A transfer's other side belongs in this file; one that an older
    // version left in a year beside is sought there too.
    const bool twinElsewhere = links.kind == linked::RowKind::transferSide && links.twin.ordinal.empty();
    const linked::YearFilesBeside beside(*db, twinElsewhere, twinElsewhere);
    DbTransaction transaction(db);
    if (!ReadRowByOrdinal(db, table, ordinal, &result.row))
        return result;
    links = linked::RowsWith(*db, ordinal);
    if ((links.kind == linked::RowKind::securitiesCash) != shares)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "row changed");
    const SavedRow& row = result.row;
    DeletionRecord& record = result.record;
    record.yearFile = db->GetDatabaseFilename("main");
    Take(db, row, record);

    switch (links.kind)
    {
    case linked::RowKind::bankLine:
    case linked::RowKind::element: {
        // The whole group, wherever each row stands, booked or pending.
        std::vector<linked::Placed> rows = links.group.elements;
        if (!links.group.bankLine.ordinal.empty())
            rows.insert(rows.begin(), links.group.bankLine);
        for (const linked::Placed& other : rows)
        {
            SavedRow stored;
            if (other.ordinal != ordinal && ReadRowByOrdinal(db, other.table, other.ordinal, &stored))
                Take(db, stored, record);
        }
        // Undo comes back to the reference only while no new row takes it,
        // here or in a year whose rows these will meet.
        const wxString note = row.Text("Note");
        record.referenceHolders = linked::RowsWithNote(*db, note);
        record.referenceFree = !yearline::ReferenceInUse(*db, note);
        break;
    }
    case linked::RowKind::securitiesCash:
        // The row is the operation's one cash (or fee) row: its securities
        // rows go with it, and the shares they moved are recounted.
        record.namedAccounts.Add(links.securitiesAccount);
        TakeSecurities(db, g, links.securities, result);
        break;
    case linked::RowKind::transferSide: {
        record.namedAccounts.Add(row.Text("Tier"));
        // The other side may be pending already (its account's horizon).
        for (const wxString& schema : beside.Schemas())
        {
            const linked::Placed place =
                schema == "main" ? links.twin
                                 : linked::FindTwin(*db, links.values, linked::kBooked, wxArrayString(), schema);
            SavedRow twin;
            if (!place.ordinal.empty() && ReadRowByOrdinal(db, place.table, place.ordinal, &twin, schema))
            {
                Take(db, twin, record, schema);
                result.otherAccounts.push_back(row.Text("Tier"));
                break;
            }
        }
        break;
    }
    default:
        break;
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
    // The operation whole: a move's other side, the cash or fee row it
    // wrote, booked or pending, wherever it stands.
    const linked::SecuritiesOperation operation = linked::OperationOf(*db, ordinal);
    if (operation.movesCash && operation.cash.empty())
    {
        result.outcome = DeletionOutcome::CashRowMissing;
        return result;
    }
    DeletionRecord& record = result.record;
    record.yearFile = db->GetDatabaseFilename("main");
    TakeSecurities(db, g, operation.rows, result);
    for (const linked::Placed& cash : operation.cash)
    {
        SavedRow stored;
        if (!ReadRowByOrdinal(db, cash.table, cash.ordinal, &stored))
            continue;
        Take(db, stored, record);
        Name(result, stored.Text("Compte"));
    }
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
        if (row.table != "MouvementsTitres" && record.namedAccounts.Index(row.Text("Tier")) != wxNOT_FOUND)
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
    if (main.table == "Mouvements" && nature::IsBankLine(main.Text("Nature")))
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
