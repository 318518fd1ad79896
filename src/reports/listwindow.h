#pragma once
// The transaction list window as the main window opens it: what it hands
// the window from its own state, whatever the list.

#include "reports/detaildesoperationsdtx.h"

class Accounts;

// The open year's file, the list font and display settings, and the lists
// the window translates and offers: the rest (table, kind, title, rows) is
// the caller's.
DetailDesOperationsDTX ListWindowData(Accounts& frame);
