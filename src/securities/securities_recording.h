#pragma once
// Recording one operation of a securities account: its MouvementsTitres
// row(s), the cash row in the associated current account, the share's
// average price and count in the global base (recounted from the rows of
// every year, share_positions.h). Everything one operation writes is one
// transaction on the year connection, with the global file attached to it,
// so a failure leaves both files as they were.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// Stored (English) operation names.
extern const char* const kOperationBuy;
extern const char* const kOperationSell;
extern const char* const kOperationDividends;
extern const char* const kOperationFreeAddition;
extern const char* const kOperationFreeWithdrawal;
extern const char* const kOperationTransferSent;
extern const char* const kOperationTransferReceived;

// One operation as the form gathers it.
struct SecuritiesEntry
{
    wxString account;       // the securities account
    wxString linkedAccount; // its current account, which gets the cash rows
    wxString date;          // ISO
    wxString operation;     // stored English name
    wxString share;
    long long quantity = 0; // number of shares, above 0: the operation gives the sign
    long cost = 0;     // cents: the shares' cost, or their value (free operations)
    long fees = 0;     // cents
    long dividend = 0; // cents, Dividends only
    wxString category;
    wxString note;
    wxString rapprochement;    // reconciliation mark of a new cash row
    wxString receivingAccount; // Transfer sent: the securities account receiving the shares
};

// The securities row as written, texts as stored.
struct StoredSecuritiesRow
{
    wxString ordinal;
    wxString nombre;
    wxString coutTitres;
    wxString frais;
    wxString cours;
    wxString dividends;
    wxString category;
    wxString note;
    // The cash row written with it (none for the free operations).
    bool cashRow = false;
    long cashAmount = 0;
    wxString cashNote;
};

// Buy, Sell and Dividends move cash; the purchases fold into the average.
bool MovesCash(const wxString& operation);
bool IsPurchase(const wxString& operation);
// The signed quantity the operation stores (0 for Dividends).
long long SignedQuantity(const wxString& operation, long long quantity);

// Why the entry cannot be recorded (translated), or an empty text: a known
// operation, a date, a share, a quantity above 0 (but Dividends), no negative
// amount, a sale whose fees do not exceed its cost, a receiving account for a
// transfer.
wxString RefusalOf(const SecuritiesEntry& entry);

// The row the entry would write, without writing it.
StoredSecuritiesRow RowOf(const SecuritiesEntry& entry);

// Whether the year base already holds a securities row with every value the
// entry would write (account, date, operation, share, amounts, category, note).
bool IsDuplicateEntry(wxSQLite3Database* yearDb, const SecuritiesEntry& entry);

// Whether the shares list (Titres) holds the share: an operation on a share
// deleted from the list is refused.
bool IsListedShare(wxSQLite3Database* globalDb, const wxString& share);

// Records a new operation. Numbers are reserved first; then, in one
// transaction: the securities row (a transfer also the receiving row and a
// fee row), the cash row, and the share's count and average recounted.
// Gives the written row, its ordinal set. Throws wxSQLite3Exception when
// anything fails (no number included), a share no longer listed included:
// nothing is then written.
StoredSecuritiesRow RecordSecuritiesEntry(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb,
                                          const SecuritiesEntry& entry);

// Rewrites the securities row `ordinal` with the entry (its share kept), in
// one transaction: the cash row the former values wrote is updated, removed
// or added so that there is one exactly when the new operation moves cash;
// the share's count and average are recounted. Afterwards everything is what
// a new entry of the new values writes. Throws wxSQLite3Exception on failure,
// nothing changed.
StoredSecuritiesRow RecordSecuritiesChange(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb,
                                           const wxString& ordinal, const SecuritiesEntry& entry);
