#pragma once
// Reading QIF bank files as banks and personal-finance programs write them:
// the text in any of the usual encodings and line ends, the first bank, cash
// or card section, and its records one at a time. Nothing here opens a
// window: the question about an unknown transaction code goes through a
// callback, so the reader runs over plain lines.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One transaction as read. Texts are kept as the file wrote them (no SQL
// quoting): every value reaches the base bound.
struct QifRecord
{
    wxString ordinal;            // given when the row is recorded
    wxString destinationAccount; // the account chosen in the dialog
    wxString dateComptabilisation;
    wxString dateOperation; // "YYYY-MM-DD"
    wxString instrument;    // the translated code; empty without "N" line
    wxString tier;
    wxString debitCredit; // "D" or "C"; empty without amount
    wxString montantEnCentimes;
    long montant = 0; // cents, never negative
    wxString categorie;
    wxString rapprochement; // always "R"
    wxString note;

    long line = 0; // file line of the record's first field (1-based)
    bool hasDate = false;
    bool hasAmount = false;
    bool hasContent = false;    // any field that a transaction carries
    bool openingBalance = false; // the file's opening-balance record

    // A transaction to record: dated, with an amount, not the opening balance.
    bool IsTransaction() const { return hasDate && hasAmount && !openingBalance; }
};

// The lines of a file's bytes: a UTF-8 byte-order mark is dropped; text that
// is not valid UTF-8 is read as Windows-1252 (which covers Latin-1); lines
// end with CR LF, LF or CR.
std::vector<wxString> DecodeQifText(const std::string& bytes);
// The same from a file; false when it cannot be read.
bool LoadQifFile(const wxString& path, std::vector<wxString>* lines);

// The part of a file the import reads.
struct QifSection
{
    bool found = false;
    std::vector<wxString> lines; // after the header, up to the next header
    long firstLine = 0;          // file line number of lines[0]
    int sectionsLeft = 0;        // further bank, cash or card sections, not read
    bool dayFirst = false;       // the dates cannot all be month first
};

// The first "!Type:Bank", "!Type:Cash" or "!Type:CCard" section (header in
// any case). It ends at the next header; "!Option:" and "!Clear:" lines are
// settings, neither headers nor fields, and are left out.
QifSection FindQifSection(const std::vector<wxString>& fileLines);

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

// Whether the dates of these lines must be read day first.
bool QifDatesAreDayFirst(const std::vector<wxString>& lines);

// Answers the question about a code that is neither known nor an instrument:
// true with the instrument (or the code kept), false when the user refuses.
using QifCodeQuestion = std::function<bool(const wxString& code, wxString* instrument)>;

// Names compared without regard to case.
class QifNameSet
{
public:
    void Clear() { names.clear(); }
    // True when the name was not there yet.
    bool Add(const wxString& name) { return names.insert(Fold(name)).second; }
    bool Contains(const wxString& name) const { return names.count(Fold(name)) != 0; }

private:
    static std::wstring Fold(const wxString& name) { return name.Lower().ToStdWstring(); }
    std::unordered_set<std::wstring> names;
};

enum QifReadResult
{
    QifUnreadable = -2, // a date or an amount that cannot be read; see errorLine
    QifRefused = -1,    // the user refused a code translation
    QifLast = 0,        // the record read is the last of the section
    QifMore = 1,        // more lines follow
};

// The state of one reading of a section: where it is, and the names, codes
// and opening balance met so far.
struct QifReader
{
    const std::vector<wxString>* lines = nullptr;
    size_t lineIndex = 0;
    size_t lineCount = 0;
    long firstLine = 1; // file line number of (*lines)[0]
    long todayYear = 0;
    bool dayFirst = false;

    // Phrases, translated by the caller: the payee of the opening balance
    // (also recognised in English in any case) and the transfer category.
    wxString openingBalancePhrase;
    wxString transferCategory;

    long openingBalance = 0; // signed cents
    bool hasOpeningBalance = false;

    QifNameSet knownCategories;
    wxArrayString newCategories; // in the order met
    QifNameSet knownTiers;
    wxArrayString newTiers;

    wxArrayString instrumentNames;
    std::unordered_map<std::wstring, wxString> codes; // code -> instrument
    wxArrayString newQuickenCodes;
    wxArrayString newCodeInstruments;

    QifCodeQuestion askCode;

    long errorLine = 0; // the line QifUnreadable names

    // Starts a reading of the section's lines.
    void Start(const QifSection& section, long year);
};

// Reads the next record from reader.lineIndex to its "^" or the end of the
// lines, leaving lineIndex after it. The names of a transaction are added to
// the known lists (and the new ones to newCategories/newTiers) once the
// record is complete; an opening-balance record sets openingBalance (the
// first one met) and adds no name.
int ReadQifRecord(QifReader& reader, QifRecord& record);

// What a reading of a whole section found, without asking anything.
struct QifScan
{
    int result = QifLast; // QifUnreadable or QifLast
    long errorLine = 0;
    long transactions = 0;
    wxString firstDate; // the first transaction's ISO date; empty without one
};
QifScan ScanQifSection(const QifSection& section, long todayYear);

// The fiscal-year label holding an ISO date, for years from startMonth to
// endMonth: "2025", or "2024-2025" for October 2024 to September 2025.
wxString FiscalYearLabelOfDate(const wxString& iso, long startMonth, long endMonth);
