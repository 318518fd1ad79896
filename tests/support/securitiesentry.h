#pragma once
// A securities operation filled in as the securities form gathers it, for
// tests that record one with RecordSecuritiesEntry.

#include "securities/securities_recording.h"

namespace testsupport
{

// The dividend, note and receiving account stay empty: the caller's.
inline SecuritiesEntry SecuritiesOperation(const wxString& account, const wxString& linkedAccount,
                                           const wxString& date, const wxString& operation, const wxString& share,
                                           long quantity, long cost, long fees, const wxString& category)
{
    SecuritiesEntry entry;
    entry.account = account;
    entry.linkedAccount = linkedAccount;
    entry.date = date;
    entry.operation = operation;
    entry.share = share;
    entry.quantity = quantity;
    entry.cost = cost;
    entry.fees = fees;
    entry.category = category;
    return entry;
}

} // namespace testsupport
