#pragma once
// Rows of a year file that belong together: a composite amount (its bank
// line and its elements under one Note in one account, natures.h), the two
// sides of a transfer between accounts (of any kind), a securities
// operation's rows and the cash and fee rows it wrote in current accounts,
// the pending copies a repetition wrote. Any of them may have rows in
// Mouvements and in MouvementsEnAttente at once (the horizon moves rows,
// older files split groups by date), so whatever changes one row finds the
// others here, in both tables, from what is stored, and changes them with
// it. A composite is placed by its bank line: its elements follow the bank
// line's date across the horizon, whatever their own dates.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

namespace linked
{

extern const char* const kBooked;  // "Mouvements"
extern const char* const kPending; // "MouvementsEnAttente"

// "Mouvements" or "MouvementsEnAttente" as given, anything else as "Mouvements".
wxString TableName(const wxString& table);
// The other one of the two tables.
wxString OtherTable(const wxString& table);

// An SQL condition on the unqualified Nature column.
extern const char* const kNotGroupedSql; // neither a bank line nor an element
extern const char* const kNotElementSql; // no element (a bank line counts in its account)

// A row and the table that holds it.
struct Placed
{
    wxString table;
    wxString ordinal;
};

// Every column of a transaction row, in schema order.
extern const char* const kRowColumns;

// Puts the row of this number into table `to` from the other one, every
// column kept; nothing when the other table does not hold it. Inside the
// caller's transaction.
void MoveRow(wxSQLite3Database& db, const wxString& ordinal, const wxString& to);

// The table that holds the row of this number (empty when none does).
wxString TableOf(wxSQLite3Database& db, const wxString& ordinal);

// The composite of an account and reference, in both tables: its bank line
// (empty ordinal when it has none; the lowest number when it has several)
// and its elements by number.
struct Group
{
    Placed bankLine;
    std::vector<Placed> elements;
};
Group FindGroup(wxSQLite3Database& db, const wxString& compte, const wxString& reference);

// The group whose bank line has this number (in either table); its account
// and reference come from the bank line. Empty when the number is no bank line.
Group GroupOfBankLine(wxSQLite3Database& db, const wxString& ordinal, wxString* compte = nullptr,
                      wxString* reference = nullptr);

// The numbers given, each bank line of table followed by its elements that
// table holds (a number listed once).
wxArrayString WithWholeGroups(wxSQLite3Database& db, const wxString& table, const wxArrayString& ordinals);

// An SQL condition on rows of a year table (unqualified columns) that tests
// the row's placing date: its own DateOperation, or for an element with a
// bank line that bank line's. test holds "#" where the date goes, for
// instance "# > ?2"; schema names the file of both tables ("main" or an
// alias).
wxString PlacingDateTest(const wxString& test, const wxString& schema = "main");

// The same for any condition on a row's own columns (unqualified, bound
// values allowed): for an element with a bank line, the bank line's.
wxString PlacingTest(const wxString& condition, const wxString& schema = "main");

// "Ordinal IN (1,2,3)" for numbers read from a base (none: no row).
wxString OrdinalIn(const std::vector<wxLongLong>& ordinals);

// The account's rows of one table that the horizon puts in the other:
// booked rows placed after it (toPending), or pending rows placed on or
// before it and not after lastDay, the fiscal year's last day (rows of the
// next year stay pending until next year's file takes them).
wxArrayString RowsCrossingHorizon(wxSQLite3Database& db, const wxString& compte, const wxString& horizon,
                                  bool toPending, const wxString& lastDay);

// One side of a transfer as stored.
struct TransferSide
{
    wxString compte, tier, dateOperation, montant, debitCredit, categorie, note;
};

// The other side of the transfer: the row of account `tier` whose third
// party is `compte`, with the same date, amount, category and note and the
// opposite sense, neither a bank line nor an element; in either table, this
// side's table first, then by number. Rows already taken are skipped.
// schema names the year file searched ("main" or an alias).
Placed FindTwin(wxSQLite3Database& db, const TransferSide& side, const wxString& table = kBooked,
                const wxArrayString& taken = wxArrayString(), const wxString& schema = "main");

// The year files beside the one open in db, attached for the life of the
// object when they exist and are wanted: next year's as "NextYear", last
// year's as "LastYear" (before any transaction: SQLite attaches outside one).
// Schemas() gives "main" then the aliases attached: a series, a twin or a
// reference is sought in each.
class YearFilesBeside
{
public:
    explicit YearFilesBeside(wxSQLite3Database& db, bool next = true, bool last = false);
    ~YearFilesBeside();
    YearFilesBeside(const YearFilesBeside&) = delete;
    YearFilesBeside& operator=(const YearFilesBeside&) = delete;
    bool NextAttached() const { return next; }
    std::vector<wxString> Schemas() const;

private:
    wxSQLite3Database& db;
    bool next = false;
    bool last = false;
};

// The numbers of the rows of either table that hold this note, in the year
// file named by schema on the connection ("main" or an alias, quoted).
wxArrayString RowsWithNote(wxSQLite3Database& db, const wxString& note, const wxString& schema = "main");

// What goes with a row: the one answer every action that changes, deletes,
// moves, repeats or re-prices a row asks, from what is stored (the Nature,
// the account a third party names, the values both sides carry), never
// from an instrument or a category's words, in both tables.

// What a row of Mouvements or MouvementsEnAttente is.
enum class RowKind
{
    missing,         // no row of either table has the number
    ordinary,        // nothing goes with it
    bankLine,        // a composite's bank line: its elements go with it
    element,         // one of a composite's elements: the group goes with it
    transferSide,    // its third party is another current account: its twin (any transfer:
                     // a loan's drawdown or repayment, a Life Insurance advance or buy-up, ...)
    securitiesCash,  // its third party is a securities account: a trade's cash row or a
                     // move of shares' fee row, which goes with the securities rows
};

// A row and everything stored together with it.
struct Linked
{
    RowKind kind = RowKind::missing;
    Placed row;
    TransferSide values;             // the row's own values
    wxString nature;
    Placed twin;                     // transferSide: the other side (empty when missing)
    Group group;                     // bankLine, element: the whole composite
    wxString securitiesAccount;      // securitiesCash: the account its third party names
    std::vector<wxString> securities; // securitiesCash: its operation's MouvementsTitres rows (none: missing)
};

// The row of this number, in either table of the open year file, and what
// goes with it.
Linked RowsWith(wxSQLite3Database& db, const wxString& ordinal);

// Whether the name is that of a current account, or of a securities
// account, of the open year file.
bool IsCurrentAccount(wxSQLite3Database& db, const wxString& name);
bool IsSecuritiesAccount(wxSQLite3Database& db, const wxString& name);

// A securities operation: its MouvementsTitres rows (a trade; both sides of
// a move of shares) and the rows it wrote in current accounts (a purchase's,
// a sale's or a dividend's cash row; a move's fee row), booked or pending,
// in whichever current account they stand (its own cash account first).
struct SecuritiesOperation
{
    std::vector<wxString> rows;     // the asked row first; none when it is not stored
    std::vector<Placed> cash;       // cash and fee rows
    bool movesCash = false;         // a purchase, a sale or a dividend: it has a cash row (missing when cash is empty)
    wxString otherSide;             // a move of shares: the other side's number (empty: missing)
};
// Whether a securities row's operation, as stored, is a side of a move of
// shares between two securities accounts (each names the other's account
// in its note).
bool IsMoveOfShares(const wxString& operation);

// Rows already taken (identical trades of a day write identical cash rows)
// are skipped.
SecuritiesOperation OperationOf(wxSQLite3Database& db, const wxString& securitiesOrdinal,
                                const wxArrayString& takenCash = wxArrayString());

// The cash row a trade writes in its cash account: sense, amount in cents
// and note, from the trade as stored (operation, quantity, cost, fees,
// dividend, share). False for an operation that moves no cash.
struct CashSignature
{
    wxString sense;
    long long amount = 0;
    wxString note;
};
bool CashSignatureOf(const wxString& operation, long long quantity, long long cost, long long fees,
                     long long dividend, const wxString& share, CashSignature* signature);

// The copies a repetition wrote: the pending rows with a series' values,
// never a composite's, each with its twin when it is a side of a transfer
// (booked or pending). Optional values are left out of the comparison when
// empty.
struct SeriesKey
{
    SeriesKey(const wxString& compte, const wxString& instrument, const wxString& tier, const wxString& montant,
              const wxString& categorie)
        : compte(compte), instrument(instrument), tier(tier), montant(montant), categorie(categorie)
    {
    }
    wxString compte, instrument, tier, montant, categorie;
    bool withNote = true;
    wxString note;
    wxString debitCredit; // empty: either sense
    wxString date;        // empty: every date
    bool dateOnly = false; // that date only (else that date and later)
};
struct SeriesCopy
{
    wxString ordinal, dateOperation, dateComptabilisation, debitCredit, note;
    Placed twin;
};
// schema names the year file ("main" or an alias); twins already taken are skipped and added to taken.
std::vector<SeriesCopy> SeriesCopies(wxSQLite3Database& db, const SeriesKey& key, const wxString& schema = "main",
                                     wxArrayString* taken = nullptr);

} // namespace linked
