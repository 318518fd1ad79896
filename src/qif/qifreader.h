#pragma once
// Reading QIF bank files as banks and personal-finance programs write them:
// the text in any of the usual encodings and line ends, the first bank, cash
// or card section that holds transactions, and its records, all read in one
// pass when the file is chosen. The file is read line by line into compact
// records (never held whole), within kLargestImportedFile. The transaction
// codes and the names are settled at the import, against the import year's
// lists: the question about an unknown code goes through a callback, so
// nothing here opens a window.

#include "foundation/compacttext.h"
#include "foundation/textlines.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One transaction as read, its texts the UTF-8 of the file as written (no
// SQL quoting, control characters removed): every value reaches the base
// bound as it stands.
struct QifRecord
{
    CompactDate dateComptabilisation;
    CompactDate dateOperation; // "YYYY-MM-DD"
    int line = 0;              // file line of the record's first field (1-based)
    FixedText<1> debitCredit;  // "D" or "C"; empty without amount
    bool hasDate : 1;
    bool hasAmount : 1;
    bool hasContent : 1;     // any field that a transaction carries
    bool openingBalance : 1; // the file's opening-balance record
    CompactText code;        // the "N" value as written
    CompactText instrument;  // the translated code; empty without "N" line
    CompactText tier;
    CompactText categorie;
    CompactText note;
    NumberText montantEnCentimes;
    long montant = 0; // cents, never negative
    static constexpr std::string_view rapprochement = "R"; // every imported row is validated

    QifRecord() : hasDate(false), hasAmount(false), hasContent(false), openingBalance(false) {}
    // A transaction to record: dated, with an amount, not the opening balance.
    bool IsTransaction() const { return hasDate && hasAmount && !openingBalance; }
};

// The text of a file's bytes (see DecodeTextBytes).
wxString DecodeQifText(const std::string& bytes);

// A "D" value as an ISO date: month first (day first when dayFirst), the
// parts separated by "/", "-", "." or the apostrophe that marks newer years,
// blanks and leading zeros optional; a four-digit year as written, a one- or
// two-digit one in the century nearest todayYear; a four-digit first part is
// a year-month-day date. False for anything that is not a calendar date.
bool ParseQifDate(const wxString& value, bool dayFirst, long todayYear, wxString* iso);

// A "T" or "U" value as signed cents. A last "," or "." followed by one or two
// final digits is the decimal mark; other separators (and blanks or
// apostrophes) group thousands; without a mark the amount is whole units.
// False for anything else.
bool ParseQifAmount(const wxString& value, long* cents);

enum QifReadResult
{
    QifUnreadable = -2, // a date or an amount that cannot be read; see errorLine
    QifRefused = -1,    // the user refused a code translation
    QifLast = 0,        // the record read is the last of the section
    QifMore = 1,        // more lines follow
};

// What the import reads of a file.
struct QifFile
{
    bool found = false;    // a bank, cash or card section
    int result = QifLast;  // QifUnreadable: errorLine names the line
    long errorLine = 0;
    std::vector<QifRecord> records; // the transactions of the section read
    std::vector<long> skippedLines; // records with a date or an amount but not both
    long openingBalance = 0;        // signed cents, from the first opening-balance record
    bool hasOpeningBalance = false;
    bool dayFirst = false;  // the dates cannot all be month first
    int sectionsLeft = 0;   // further sections with transactions, not read
};

// Reads a file's text, its lines ending with CR LF, LF or CR. The section
// read is the first "!Type:Bank", "!Type:Cash" or "!Type:CCard" (header in any case)
// that holds a transaction: an empty one, such as the header some programs
// write inside their account list, is passed over. A section ends at the
// next header; "!Option:" and "!Clear:" lines are settings, not headers.
// openingBalancePhrase is the translated payee of the opening balance (also
// recognised in English in any case); a transfer gets transferCategory.
QifFile ReadQifFile(const wxString& text, long todayYear, const wxString& openingBalancePhrase,
                    const wxString& transferCategory);
// The same from the lines of an opened text.
QifFile ReadQifLines(TextLines& lines, long todayYear, const wxString& openingBalancePhrase,
                     const wxString& transferCategory);
// The same from a file, refused over kLargestImportedFile before anything
// is read; progress hears how far it has gone and may cancel.
FileRead LoadQifFile(const wxString& path, long todayYear, const wxString& openingBalancePhrase,
                     const wxString& transferCategory, const ReadProgress& progress, QifFile* file);

// Answers the question about a code that is neither known nor an instrument:
// true with the instrument (or the code kept), false when the user refuses.
// chequeNumbers: the code is a cheque number, and the answer serves them all.
using QifCodeQuestion = std::function<bool(const wxString& code, bool chequeNumbers, wxString* instrument)>;

// The key under which the answer for every cheque number is stored; kept
// (the cheque's own number as instrument) when its instrument is the key too.
extern const char* const QifChequeNumbersCode;

// Names compared without regard to case, each known by its first spelling.
class QifNameSet
{
public:
    void Clear() { names.clear(); }
    // The stored spelling of name; null when it is not there.
    const wxString* Find(const wxString& name) const;
    // True when the name was not there yet.
    bool Add(const wxString& name) { return names.emplace(Fold(name), name).second; }
    bool Contains(const wxString& name) const { return Find(name) != nullptr; }

private:
    static std::wstring Fold(const wxString& name) { return name.Lower().ToStdWstring(); }
    std::unordered_map<std::wstring, wxString> names;
};

// The lists an import settles its records against, and what it learns.
struct QifReader
{
    QifNameSet knownCategories;
    wxArrayString newCategories; // in the order met
    QifNameSet knownTiers;
    wxArrayString newTiers;

    wxArrayString instrumentNames;
    std::unordered_map<std::wstring, wxString> codes; // code -> instrument
    wxArrayString newQuickenCodes;
    wxArrayString newCodeInstruments;

    QifCodeQuestion askCode;
};

// Gives each record its instrument (asking at most once per code, and once
// for all cheque numbers) and the stored spelling of its third party and
// category; names not yet known are added to newTiers/newCategories. Gives
// QifLast, or QifRefused when the user refused a question.
int SettleQifRecords(QifReader& reader, std::vector<QifRecord>& records);

// The fiscal-year label holding an ISO date, for years from startMonth to
// endMonth: "2025", or "2024-2025" for October 2024 to September 2025.
wxString FiscalYearLabelOfDate(const wxString& iso, long startMonth, long endMonth);
