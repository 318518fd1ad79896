#pragma once
// The column sets of every transaction list. Column numbers are a contract:
// the filler, the list actions, the reconciliation clicks and the exports
// address cells by them, so a hidden column is still inserted at width 0.

class wxListCtrl;

// Current-account columns.
enum CurrentColumn
{
    colOrdinal = 0,
    colDate = 1,
    colAccountingDate = 2,
    colAccount = 3,
    colOperation = 4,
    colTier = 5,
    colDebit = 6,
    colCredit = 7,
    colRec = 8,
    colCategory = 9,
    colNote = 10,
    colCard = 11, // consolidated set only
};

// Eleven columns over the list's whole width. Each pointer pair receives the
// pixel span of one column (transaction date, category, rec, third party)
// when both of its pointers are given.
void ListHeaderCC(wxListCtrl* list, bool showAccount, bool showAccountingDate, int* dateStart,
                  int* dateEnd, int* categoryStart, int* categoryEnd, int* recStart, int* recEnd,
                  int* thirdPartyStart, int* thirdPartyEnd);
// The same with the account column shown and a narrow "Carte" column after
// the note.
void ListHeaderCCConsolidated(wxListCtrl* list, int* dateStart, int* dateEnd, int* categoryStart,
                              int* categoryEnd, int* recStart, int* recEnd, int* thirdPartyStart,
                              int* thirdPartyEnd);
// Securities transactions: twelve columns, thirteen with the account column.
void ListHeaderCT(wxListCtrl* list, bool showAccount);
// A securities position; halves the list's width first.
void ListHeaderSituationCT(wxListCtrl* list);

// The pixel widths of the current-account set's columns 0 to 10 for a list
// W pixels wide (the note takes what the others leave, less 20).
struct CurrentWidths
{
    int width[11];
};
CurrentWidths CurrentColumnWidths(int listWidth, bool showAccount, bool showAccountingDate);
