#include "accounts/account_recording.h"
#include "database/renames.h"

#include "accounts/account_sql.h"
#include "accounts/group_rows.h"
#include "database/linkedrows.h"
#include "database/transaction.h"

#include <vector>

namespace accounts
{

namespace
{

wxString Cents(long cents)
{
    return wxString::Format("%ld", cents);
}

wxString YesNo(bool yes)
{
    return yes ? "Y" : "N";
}

wxString DebitDayValue(const AccountForm& form)
{
    return form.debitMonthEnd ? wxString("99") : form.cardDebitDay;
}

wxString StatementDayValue(const AccountForm& form)
{
    if (form.statementMonthEnd)
        return "99";
    return form.statementDay.empty() ? wxString("0") : form.statementDay;
}

long ListCount(wxSQLite3Database* db, const wxArrayString* all)
{
    if (all != nullptr)
        return static_cast<long>(all->size());
    wxSQLite3ResultSet rows = Query(db, "SELECT COUNT(*) FROM TousLesComptes");
    return rows.NextRow() ? static_cast<long>(rows.GetInt64(0).GetValue()) : 0;
}

// Collects "Column=?" assignments with their values.
class Assignments
{
public:
    void Add(const char* column, const SqlArg& value)
    {
        if (!text.empty())
            text += ", ";
        text += column;
        text += "=?";
        values.push_back(value);
    }
    void AddIfDiffers(const char* column, const wxString& value, const wxString& stored)
    {
        if (value != stored)
            Add(column, value);
    }
    bool Empty() const { return values.empty(); }

    // "UPDATE table SET ... WHERE Compte=?" with the key bound last.
    void Run(wxSQLite3Database* db, const char* table, const wxString& key)
    {
        std::vector<SqlArg> args = values;
        args.push_back(key);
        Execute(db, wxString("UPDATE ") + table + " SET " + text + " WHERE Compte=?", args);
    }

private:
    wxString text;
    std::vector<SqlArg> values;
};

// Member rows "group:old" of a group table become "group:new". A stale row
// already holding the new name gives way.
void RenameMemberRows(wxSQLite3Database* db, const char* table, const char* column,
                      const wxString& oldName, const wxString& newName)
{
    wxArrayString rows;
    {
        wxSQLite3ResultSet found =
            Query(db, wxString("SELECT ") + column + " FROM " + table + " WHERE instr(" + column + ", ':') > 0");
        while (found.NextRow())
        {
            const wxString row = found.GetAsString(0);
            if (MemberOfRow(row) == oldName)
                rows.Add(row);
        }
    }
    for (const wxString& row : rows)
        Execute(db, wxString("UPDATE OR REPLACE ") + table + " SET " + column + "=? WHERE " + column + "=?",
                {MembershipRow(GroupOfRow(row), newName), row});
}

// The rows of the open year, besides the account tables, that name an account
// by its name.
void RenameReferences(wxSQLite3Database* db, const wxString& oldName, const wxString& newName)
{
    Execute(db, "UPDATE MouvementsEnAttente SET Compte=? WHERE Compte=?", {newName, oldName});
    Execute(db, "UPDATE Budget SET Compte=? WHERE Compte=?", {newName, oldName});
    Execute(db, "UPDATE CartesDeCredit SET Compte=? WHERE Compte=?", {newName, oldName});

    RenameMemberRows(db, "CompositeAccounts", "CompositeAccount", oldName, newName);
    RenameMemberRows(db, "ComptesConsolides", "CompteConsolide", oldName, newName);
}

// A new account in the lists the frame keeps: its own kind's (current or
// securities accounts), all accounts, and their types.
void AddToLists(const AccountLists& lists, wxArrayString* ownKind, const wxString& name, const wxString& type)
{
    if (ownKind != nullptr)
        ownKind->Add(name);
    if (lists.all != nullptr)
        lists.all->Add(name);
    if (lists.types != nullptr)
        lists.types->Add(type);
}

// A renamed account in the lists the frame keeps: its own kind's, all
// accounts (added, with its type, where it was missing), and the rows of the
// groups that name it.
void RenameInLists(const AccountLists& lists, wxArrayString* ownKind, const wxString& oldName,
                   const wxString& newName, const wxString& type)
{
    if (ownKind != nullptr)
    {
        const int at = ownKind->Index(oldName, true);
        if (at != wxNOT_FOUND)
            (*ownKind)[at] = newName;
    }
    if (lists.all != nullptr)
    {
        const int at = lists.all->Index(oldName, true);
        if (at != wxNOT_FOUND)
            (*lists.all)[at] = newName;
        else
        {
            lists.all->Add(newName);
            if (lists.types != nullptr)
                lists.types->Add(type);
        }
    }
    RenameMemberInRows(lists.consolidated, oldName, newName);
    if (lists.consolidated != nullptr)
        lists.consolidated->Sort();
    RenameMemberInRows(lists.accountGroups, oldName, newName);
}

void InsertCurrentAccount(wxSQLite3Database* db, const wxString& name, const wxString& type,
                          const AccountForm& form, long rank, long balance, long limit,
                          const wxString& modifiable)
{
    Execute(db,
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Rank, Type, "
            "Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, "
            "RankDateOperation, RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, "
            "Currency, AuthorizedLimit) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Y', ?, 'Y', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {name, balance, form.cardCutoffDay, DebitDayValue(form), rank, type, form.bank, form.accountNumber,
             modifiable, StatementDayValue(form), form.rankInstrument, form.rankDateOperation, form.rankMontant,
             form.monthStart, form.monthEnd, YesNo(form.memberCards), YesNo(form.generalLedger), form.currency,
             limit});
}

RecordResult NewCurrent(wxSQLite3Database* db, const AccountForm& form, const AccountLists& lists, long balance,
                        long limit)
{
    RecordResult result{RecordPath::NewCurrent, RecordOutcome::Recorded, form.name, form.type};
    const long rank = ListCount(db, lists.all);
    DbTransaction transaction(db);
    InsertCurrentAccount(db, form.name, form.type, form, rank, balance, limit, "Y");
    Execute(db, "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, ?)",
            {form.name, form.type, rank, form.currency});
    transaction.Commit();

    AddToLists(lists, lists.current, form.name, form.type);
    return result;
}

RecordResult ModifyCurrent(wxSQLite3Database* db, const AccountForm& form, const StoredAccount& stored,
                           long balance, long limit)
{
    RecordResult result{RecordPath::ModifyCurrent, RecordOutcome::Recorded, stored.name, stored.type};
    Assignments set;
    // A balance typed here is the user's: the commit marks it so (database/yearwatch.h).
    set.AddIfDiffers("SoldeInitial", Cents(balance), stored.soldeInitial);
    const bool currencyChanged = form.currency != stored.currency;
    if (currencyChanged)
        set.Add("Currency", form.currency);
    set.AddIfDiffers("AuthorizedLimit", Cents(limit), stored.authorizedLimit);
    set.AddIfDiffers("CardCutoffDay", form.cardCutoffDay, stored.cardCutoffDay);
    set.AddIfDiffers("CardDebitDay", DebitDayValue(form), stored.cardDebitDay);
    set.AddIfDiffers("JourReleve", StatementDayValue(form), stored.jourReleve);
    set.AddIfDiffers("Etablissement", form.bank, stored.etablissement);
    set.AddIfDiffers("RankInstrument", form.rankInstrument, stored.rankInstrument);
    set.AddIfDiffers("RankDateOperation", form.rankDateOperation, stored.rankDateOperation);
    set.AddIfDiffers("RankMontant", form.rankMontant, stored.rankMontant);
    set.AddIfDiffers("NumeroDeCompte", form.accountNumber, stored.numeroDeCompte);
    if (form.active != (stored.modifiable == "Y"))
        set.Add("Modifiable", YesNo(form.active));
    set.AddIfDiffers("MonthStartOfExercise", form.monthStart, stored.monthStart);
    set.AddIfDiffers("MonthEndOfExercise", form.monthEnd, stored.monthEnd);
    set.AddIfDiffers("NCarte", YesNo(form.memberCards), stored.nCarte);
    set.AddIfDiffers("NumGL", YesNo(form.generalLedger), stored.numGL);
    if (set.Empty())
        return result;

    DbTransaction transaction(db);
    set.Run(db, "ComptesCourants", stored.name);
    if (currencyChanged)
        Execute(db, "UPDATE TousLesComptes SET Currency=? WHERE Compte=?", {form.currency, stored.name});
    transaction.Commit();
    return result;
}

// The name changed in every year file of the data folder, the open one
// included, before the open year takes the form's other values: the years
// never disagree on what an account is called, and a stop between two
// years' commits is finished at the next start. Gives Recorded, NameInUse
// when a year holds an account of the new name, or RenamedAtNextStart.
// Throws when nothing could be changed.
RecordOutcome RenameInEveryYearFile(wxSQLite3Database* db, const wxString& oldName, const wxString& newName,
                                    const ShareCategories* cash = nullptr)
{
    const wxArrayString files = FilesOfFolderOf(db->GetDatabaseFilename("main"));
    const wxString mode =
        cash == nullptr ? wxString() : cash->sharesBought + "\t" + cash->sharesSold + "\t" + cash->dividends;
    switch (RenameInEveryYear(files, kAccountsRename, "Compte", oldName, newName, mode))
    {
    case RenameOutcome::NameExists:
        return RecordOutcome::NameInUse;
    case RenameOutcome::Failed:
        throw wxSQLite3Exception(WXSQLITE_ERROR, "account not renamed");
    case RenameOutcome::AtNextStart:
        return RecordOutcome::RenamedAtNextStart;
    case RenameOutcome::Done:
    case RenameOutcome::Deferred:
        break;
    }
    return RecordOutcome::Recorded;
}

RecordResult RenameCurrent(wxSQLite3Database* db, const AccountForm& form, const StoredAccount& stored,
                           const AccountLists& lists, long balance, long limit)
{
    const wxString& oldName = stored.name;
    const wxString& newName = form.name;
    RecordResult result{RecordPath::RenameCurrent, RecordOutcome::Recorded, newName, stored.type};
    result.outcome = AccountNameInUse(db, newName, lists.all) ? RecordOutcome::NameInUse
                                                              : RenameInEveryYearFile(db, oldName, newName);
    if (result.outcome != RecordOutcome::Recorded)
        return result;

    // The renamed account keeps its place in the order. Its row is updated
    // in place so that the columns the form does not show keep their values.
    long rank = ListCount(db, lists.all);
    {
        wxSQLite3ResultSet ranked =
            Query(db, "SELECT Rank FROM TousLesComptes WHERE Compte=? OR Compte=?", {oldName, newName});
        if (ranked.NextRow() && !ranked.IsNull(0))
            rank = static_cast<long>(ranked.GetInt64(0).GetValue());
    }
    // A balance typed here is the user's, as in a change without a rename:
    // the commit marks it so when it differs (database/yearwatch.h).
    DbTransaction transaction(db);
    const int changed =
        Execute(db,
                "UPDATE ComptesCourants SET Compte=?, SoldeInitial=?, CardCutoffDay=?, CardDebitDay=?, Rank=?, "
                "Etablissement=?, NumeroDeCompte=?, Modifiable=?, JourReleve=?, RankInstrument=?, "
                "RankDateOperation=?, RankMontant=?, MonthStartOfExercise=?, MonthEndOfExercise=?, NCarte=?, "
                "NumGL=?, Currency=?, AuthorizedLimit=? WHERE Compte=?",
                {newName, balance, form.cardCutoffDay, DebitDayValue(form), rank, form.bank, form.accountNumber,
                 YesNo(form.active), StatementDayValue(form), form.rankInstrument, form.rankDateOperation,
                 form.rankMontant, form.monthStart, form.monthEnd, YesNo(form.memberCards),
                 YesNo(form.generalLedger), form.currency, limit, oldName});
    // The row already bears the new name when the years' rename reached this file.
    const int renamed =
        changed > 0 ? changed
                    : Execute(db,
                              "UPDATE ComptesCourants SET SoldeInitial=?, CardCutoffDay=?, CardDebitDay=?, Rank=?, "
                              "Etablissement=?, NumeroDeCompte=?, Modifiable=?, JourReleve=?, RankInstrument=?, "
                              "RankDateOperation=?, RankMontant=?, MonthStartOfExercise=?, MonthEndOfExercise=?, "
                              "NCarte=?, NumGL=?, Currency=?, AuthorizedLimit=? WHERE Compte=?",
                              {balance, form.cardCutoffDay, DebitDayValue(form), rank, form.bank, form.accountNumber,
                               YesNo(form.active), StatementDayValue(form), form.rankInstrument,
                               form.rankDateOperation, form.rankMontant, form.monthStart, form.monthEnd,
                               YesNo(form.memberCards), YesNo(form.generalLedger), form.currency, limit, newName});
    if (renamed == 0)
        InsertCurrentAccount(db, newName, stored.type, form, rank, balance, limit, YesNo(form.active));
    Execute(db, "DELETE FROM TousLesComptes WHERE Compte=? OR Compte=?", {oldName, newName});
    Execute(db, "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, ?)",
            {newName, stored.type, rank, form.currency});
    Execute(db, "UPDATE Mouvements SET Compte=? WHERE Compte=?", {newName, oldName});
    Execute(db, "UPDATE ComptesTitres SET CompteAssocie=? WHERE CompteAssocie=?", {newName, oldName});
    Execute(db, "UPDATE PresentationReleve SET Compte=? WHERE Compte=?", {newName, oldName});
    // The other side of a transfer names this account as its third party
    // (third parties never bear an account's name): it follows, or deleting
    // the transfer later would leave half of it.
    Execute(db, "UPDATE Mouvements SET Tier=? WHERE Tier=?", {newName, oldName});
    Execute(db, "UPDATE MouvementsEnAttente SET Tier=? WHERE Tier=?", {newName, oldName});
    RenameReferences(db, oldName, newName);
    transaction.Commit();

    RenameInLists(lists, lists.current, oldName, newName, stored.type);
    return result;
}

RecordResult NewStocks(wxSQLite3Database* db, const AccountForm& form, const AccountLists& lists)
{
    RecordResult result{RecordPath::NewStocks, RecordOutcome::Recorded, form.name, form.type};
    const long rank = ListCount(db, lists.all) + 1;
    DbTransaction transaction(db);
    Execute(db,
            "INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, "
            "CompteAssocie, DerniereEvaluation, DateDerniereEvaluationJJMMAAAA) "
            "VALUES (?, ?, ?, 'N', ?, 'Y', ?, ?, '', '')",
            {form.name, form.bank, form.accountNumber, form.type, rank, form.associatedAccount});
    Execute(db, "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, ?, ?)", {form.name, form.type, rank});
    transaction.Commit();

    AddToLists(lists, lists.stocks, form.name, form.type);
    return result;
}

// Moves every cash row of one securities account (its trades, dividends and
// the fees of its moves: each names it as third party) from one current
// account to another, booked or pending, whatever language wrote them.
void MoveShareCashRows(wxSQLite3Database* db, const wxString& stocksAccount, const wxString& from,
                       const wxString& to)
{
    for (const char* table : {"Mouvements", "MouvementsEnAttente"})
        Execute(db,
                wxString("UPDATE ") + table + " SET Compte=? WHERE Compte=? AND Tier=? AND " +
                    linked::kNotGroupedSql,
                {to, from, stocksAccount});
}

RecordResult ModifyStocks(wxSQLite3Database* db, const AccountForm& form, const StoredAccount& stored)
{
    RecordResult result{RecordPath::ModifyStocks, RecordOutcome::Recorded, stored.name, stored.type};
    Assignments set;
    set.AddIfDiffers("Etablissement", form.bank, stored.etablissement);
    set.AddIfDiffers("NumeroDeCompte", form.accountNumber, stored.numeroDeCompte);
    const bool associateChanged = form.associatedAccount != stored.compteAssocie;
    if (associateChanged)
        set.Add("CompteAssocie", form.associatedAccount);
    if (form.active != (stored.modifiable == "Y"))
        set.Add("Modifiable", YesNo(form.active));
    if (set.Empty())
    {
        result.outcome = RecordOutcome::Unchanged;
        return result;
    }

    DbTransaction transaction(db);
    set.Run(db, "ComptesTitres", stored.name);
    if (associateChanged)
        MoveShareCashRows(db, stored.name, stored.compteAssocie, form.associatedAccount);
    transaction.Commit();
    return result;
}

RecordResult RenameStocks(wxSQLite3Database* db, const AccountForm& form, const StoredAccount& stored,
                          const AccountLists& lists, const ShareCategories& categories)
{
    const wxString& oldName = stored.name;
    const wxString& newName = form.name;
    RecordResult result{RecordPath::RenameStocks, RecordOutcome::Recorded, newName, stored.type};
    result.outcome = AccountNameInUse(db, newName, lists.all)
                         ? RecordOutcome::NameInUse
                         : RenameInEveryYearFile(db, oldName, newName, &categories);
    if (result.outcome != RecordOutcome::Recorded)
        return result;

    // The account keeps its rank and the columns the form does not show.
    DbTransaction transaction(db);
    Execute(db,
            "UPDATE ComptesTitres SET Compte=?, Etablissement=?, NumeroDeCompte=?, Modifiable=?, CompteAssocie=? "
            "WHERE Compte=? OR Compte=?",
            {newName, form.bank, form.accountNumber, YesNo(form.active), form.associatedAccount, oldName, newName});
    Execute(db, "UPDATE TousLesComptes SET Compte=? WHERE Compte=?", {newName, oldName});
    Execute(db, "UPDATE MouvementsTitres SET Compte=? WHERE Compte=?", {newName, oldName});
    // Each side of a move of shares names the other account in its note, by
    // which the deletion finds the other side: the other side follows too.
    Execute(db,
            "UPDATE MouvementsTitres SET Note=? WHERE Note=? AND Compte<>? "
            "AND Operation IN ('Transfer sent', 'Transfer received')",
            {newName, oldName, newName});
    // The cash rows in the associated account name the securities account as
    // their third party; the deletion of a trade finds its securities row by it.
    for (const char* table : {"Mouvements", "MouvementsEnAttente"})
        Execute(db,
                wxString("UPDATE ") + table + " SET Tier=? WHERE Tier=? AND Compte=? AND " + linked::kNotGroupedSql,
                {newName, oldName, stored.compteAssocie});
    if (form.associatedAccount != stored.compteAssocie)
        MoveShareCashRows(db, newName, stored.compteAssocie, form.associatedAccount);
    RenameReferences(db, oldName, newName);
    transaction.Commit();

    RenameInLists(lists, lists.stocks, oldName, newName, stored.type);
    return result;
}

} // namespace

RecordPath ChoosePath(bool modifyMode, const AccountForm& form, const StoredAccount& stored)
{
    if (!modifyMode)
        return form.type == "Stocks" ? RecordPath::NewStocks : RecordPath::NewCurrent;
    if (stored.type == "Stocks")
        return form.name == stored.name ? RecordPath::ModifyStocks : RecordPath::RenameStocks;
    return form.name == stored.name ? RecordPath::ModifyCurrent : RecordPath::RenameCurrent;
}

RecordResult RecordAccount(wxSQLite3Database* db, bool modifyMode, const AccountForm& typed,
                           const StoredAccount& stored, const AccountLists& lists,
                           const ShareCategories& categories)
{
    AccountForm form = typed;
    form.name = AccountName(typed.name);
    const RecordPath path = ChoosePath(modifyMode, form, stored);
    RecordResult refused{path, RecordOutcome::Invalid, form.name, form.type};

    if (FirstOkBlock(form, modifyMode ? &stored : nullptr) != OkBlock::None)
        return refused;
    long balance = 0;
    long limit = 0;
    if (path != RecordPath::NewStocks && path != RecordPath::ModifyStocks && path != RecordPath::RenameStocks)
    {
        AmountToCents(form.balance, form.separatorComma, &balance);
        if (!form.authorizedLimit.empty() && !AmountToCents(form.authorizedLimit, form.separatorComma, &limit))
            return refused;
    }

    switch (path)
    {
    case RecordPath::NewCurrent:
    case RecordPath::NewStocks:
        if (AccountNameInUse(db, form.name, lists.all))
        {
            refused.outcome = RecordOutcome::NameInUse;
            return refused;
        }
        return path == RecordPath::NewCurrent ? NewCurrent(db, form, lists, balance, limit)
                                              : NewStocks(db, form, lists);
    case RecordPath::ModifyCurrent:
        return ModifyCurrent(db, form, stored, balance, limit);
    case RecordPath::RenameCurrent:
        return RenameCurrent(db, form, stored, lists, balance, limit);
    case RecordPath::ModifyStocks:
        return ModifyStocks(db, form, stored);
    case RecordPath::RenameStocks:
        return RenameStocks(db, form, stored, lists, categories);
    }
    return refused;
}

} // namespace accounts
