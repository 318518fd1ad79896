#pragma once
// The import of a QIF file's transactions into one account of one fiscal
// year, without windows: the lists the reader needs, the reading of every
// record, the write of all of it in one transaction, the code translations
// learnt, and the change of the account's opening balance in earlier years.

#include "qif/qifreader.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <vector>

// What the import copies of the destination account when it creates it in
// the import year.
struct QifAccountInfo
{
    bool found = false;
    wxString type;
    long rank = 0;
    wxString currency;
};
QifAccountInfo ReadQifAccountInfo(wxSQLite3Database* db, const wxString& account);

// The current accounts offered as destinations, in display order.
wxArrayString QifAccountChoices(wxSQLite3Database* db);

// Whether the account already has booked transactions in the base.
bool AccountHasTransactions(wxSQLite3Database* db, const wxString& account);

// Fills the reader's instruments and known codes from the reference base and
// its known third parties and categories from the import base.
void LoadQifReferences(QifReader& reader, wxSQLite3Database* referenceDb, wxSQLite3Database* importDb);

struct QifImportPlan
{
    wxString account;
    QifAccountInfo info; // the account's details in the reference base
    std::vector<QifRecord> records;
    long openingBalance = 0;
    bool hasOpeningBalance = false;
    wxArrayString newCategories;
    wxArrayString newTiers;
    wxString unspecified; // the translated "Unspecified"
    // The folder's files and the import year's label: when the import lowers
    // the opening balance of an account that had rows, the years before it
    // in the list take the change too (see RecordQifImport). Empty: the
    // import year alone.
    wxArrayString yearFiles;
    wxString label;
};

struct QifImportOutcome
{
    int recorded = 0;
    long total = 0;               // signed: credits minus debits
    bool accountExisted = false;
    bool balanceLowered = false;  // the account had rows: its opening balance was lowered by total
    bool earlierYearsDeferred = false; // some earlier years take the change at the next start
    bool fileBalanceUnused = false;    // the file's opening balance was left aside (the account had rows)
};

// The earlier years could not take the change of the opening balance: the
// import was rolled back with them.
class QifEarlierYearsUnchanged : public wxSQLite3Exception
{
public:
    using wxSQLite3Exception::wxSQLite3Exception;
};

// Called at most every 100 ms while rows are written, with the count so far.
using QifProgress = std::function<void(int recorded)>;

// Writes the plan in one transaction of importDb: the rows (numbers reserved
// in one batch from the global counter), the account's opening balance
// (lowered by the imported total when it had rows before, else the file's
// opening balance when the file has one) or the account itself when the
// year lacks it, then the new categories and third parties. A lowered
// balance is lowered in the earlier years of plan.yearFiles too: their
// change is made and recorded in the global base before the import commits
// (conditioned on the import's first row), and committed after it, so that
// whatever stop comes, FinishPendingOpeningBalances at the next start leaves
// the balances agreeing across the years. A database error throws after
// the rollback (QifEarlierYearsUnchanged when the earlier years failed);
// numbers reserved are not given back.
QifImportOutcome RecordQifImport(wxSQLite3Database* importDb, wxSQLite3Database* globalDb,
                                 const QifImportPlan& plan, const QifProgress& progress = QifProgress());

// Stores code translations in their own transaction.
void StoreQuickenCodes(wxSQLite3Database* referenceDb, const wxArrayString& codes,
                       const wxArrayString& instruments);

// Lowers by total the opening balance of the account in every year file of
// the list that comes before importLabel (a file without the account is left
// alone, and is not locked: another program may be reading it; nor is one
// whose balance is carried from the year before, which follows the change
// made there once it commits). All or none: every file whose balance
// changes gets its connection and transaction, the
// target balances are written to the global base, then all commit; a stop
// between commits is finished by FinishPendingOpeningBalances at the next
// start. Nothing is attached. False when nothing changed (a database error);
// *deferred is set when some files could not commit and wait for the next
// start. stopAfter, when given, ends the work after that many commits, as a
// stop of the program would (for tests).
bool ShiftOpeningBalanceInEarlierYears(wxSQLite3Database* globalDb, const wxArrayString& files,
                                       const wxString& account, const wxString& importLabel, long total,
                                       bool* deferred = nullptr, long stopAfter = -1);

// Finishes the opening balances an interrupted shift left recorded in the
// global base; those of an import that did not commit are dropped. The
// record names its files relative to the global base's folder, so that it is
// finished wherever the data folder has been copied or moved. Gives false
// when some are still waiting.
bool FinishPendingOpeningBalances(wxSQLite3Database* globalDb);
