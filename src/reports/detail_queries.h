#pragma once
// What the transaction-details window lists, without the window: its header
// line, the list query of a drill-down or of the pending list, and the
// re-sorting of that query by a clicked column.

#include "reports/detaildesoperationsdtx.h"
#include "reports/report_data.h"

#include <wx/string.h>

// The header line the openers' title pattern gives.
wxString DetailHeaderLine(const DetailDesOperationsDTX& dtx);

// The pending list but composite elements, by date then third party.
wxString PendingListQuery();

// The rows of a drill-down: the opener's own query when it made one, else
// the rows (of both tables with IncludePending) matching the category
// clause or the third party, the time clause and the accounts. Names are
// bound, never spliced; an empty third party lists by category.
report::Bound DetailListQuery(const DetailDesOperationsDTX& dtx, const wxString& thirdParty);

// The ORDER BY body of a clicked column of the current-account set; empty
// for the hidden columns, which keep the order there was.
wxString DetailColumnOrder(int column);

// query ordered by order instead of its own ORDER BY.
wxString OrderedBy(const wxString& query, const wxString& order);

// query with its ORDER BY directions reversed.
wxString ReversedOrder(const wxString& query);
