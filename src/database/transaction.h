#pragma once
// A transaction that rolls back unless committed. wxSQLite3Transaction::Commit
// swallows a failed commit (and rolls back), so a caller could not tell that
// nothing was written; here a failed commit throws like any statement.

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
    }
    ~DbTransaction() { RollbackQuietly(db); }
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    void Commit()
    {
        db->Commit();
        db = nullptr;
    }

private:
    wxSQLite3Database* db;
};
