#pragma once
// A transaction that rolls back unless committed. wxSQLite3Transaction::Commit
// swallows a failed commit (and rolls back), so a caller could not tell that
// nothing was written; here a failed commit throws like any statement.
// On a year file, its commit also carries into the later years the opening
// balances that what it wrote changes (database/yearwatch.h): it is the one
// way to write a year's rows and balances.

#include "database/yearwatch.h"
#include "foundation/dberror.h"

#include <wx/wxsqlite3.h>

class DbTransaction
{
public:
    explicit DbTransaction(wxSQLite3Database* db,
                           wxSQLite3TransactionType type = WXSQLITE_TRANSACTION_DEFAULT)
        : db(db)
    {
        db->Begin(type);
        yearwatch::Begun(db);
    }
    ~DbTransaction() { RollbackQuietly(db); }
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    void Commit()
    {
        yearwatch::Commit(db);
        db = nullptr;
    }

private:
    wxSQLite3Database* db;
};
