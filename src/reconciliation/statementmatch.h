#pragma once
// Reading a bank statement converted to text (one bank's layout), matching
// its transaction lines with the transactions of an account, and the block
// of results the matching window appends to its ';'-separated file. No
// window here: the matching window hands over lines and a connection. A
// statement file is read line by line into compact rows, never whole.

#include "foundation/compacttext.h"
#include "foundation/textlines.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

// The six cells of a result row: date as written (DD.MM), label, instrument
// term, debit, credit (as 1234,56), and "r" when a transaction was ticked.
struct StatementRow
{
    CompactText date;
    CompactText label;
    CompactText instrument;
    CompactText debit;
    CompactText credit;
    CompactText mark;
};

enum class StatementLineKind : unsigned char
{
    other,      // empty, title, or anything else
    incomplete, // dates, but no amount that passes the cents test
    transaction,
};

struct ParsedStatementLine
{
    long long cents = -1;   // -1: no readable amount
    StatementRow row;       // date and instrument only when incomplete
    StatementLineKind kind = StatementLineKind::other;
    FixedText<1> sense;     // "D" or "C"
    bool usedNextLine = false;
};

// "DD.MM": a '.' at index 2 and two numbers around it.
bool IsStatementDate(const wxString& text);

// One line of the statement. A section title sets currentInstrument; the
// line after an instant transfer holds its beneficiary (nextLine, null at
// the end of the file).
ParsedStatementLine ProcessLine(const wxString& line, wxString& currentInstrument, const wxString* nextLine);

// The lines read by one run over a statement: its transaction lines, and
// the row an incomplete last line left to fill.
struct StatementRun
{
    std::vector<ParsedStatementLine> lines;
    StatementRow pendingRow;
};

// Every line of a statement after its heading, as the matching window reads them.
StatementRun ReadStatementRun(const std::vector<wxString>& lines, wxString& currentInstrument);

// The same, handed the lines as they are read: the first (the heading) is
// passed over, each waits for the next, which an instant transfer takes
// along.
class StatementRunReader
{
public:
    StatementRunReader(wxString& currentInstrument, StatementRun& run)
        : currentInstrument(currentInstrument), run(run)
    {
    }
    void Add(const wxString& line);
    // After the last line.
    void End();

private:
    wxString& currentInstrument;
    StatementRun& run;
    bool headingRead = false;
    bool holding = false;
    wxString held;
};

// The amount text of a line from its amount start: the cheque number or the
// card date's month in front of the amount dropped (afterSlash: the text
// follows a '/'), blanks removed.
wxString StatementAmountText(wxString text, bool afterSlash);

// The lines of a file's bytes, read as TextLines reads them (control
// characters removed).
std::vector<wxString> DecodeStatementText(const std::string& bytes);
// The text of the bytes, line ends kept.
wxString DecodeStatementBytes(const std::string& bytes);
// Reads a statement file into run (see StatementRunReader), refused over
// kLargestImportedFile before anything is read; progress hears how far it
// has gone and may cancel. currentInstrument and run change only when the
// file was read whole.
FileRead LoadStatementRun(const wxString& path, wxString& currentInstrument, const ReadProgress& progress,
                          StatementRun* run);

// The calendar year of a statement month in the fiscal year labelled
// yearLabel ("2025", or "2024-2025" for a year over two calendar years
// starting in firstMonth: from that month on, the first year).
wxString StatementYear(const wxString& yearLabel, long month, long firstMonth);

// A transaction of the account the statement may match.
struct MatchCandidate
{
    wxString ordinal;
    wxString date; // DateOperation
    wxString sense;
    long long cents = 0;
    wxString mark;
};

// Every row of the account in Mouvements that its list shows (a composite's
// bank line, never its elements), read once.
std::vector<MatchCandidate> ReadMatchCandidates(wxSQLite3Database* db, const wxString& account);
// The month the fiscal year of the file starts with (the account's own
// setting; 1 when it has none).
long FirstMonthOfYear(wxSQLite3Database* db, const wxString& account);

// For each line, the index of the candidate it ticks, or -1: same cents and
// sense, operation date within a day of the line's in the same month; each
// candidate goes to one line at most, ticked ones first (a second run of
// the same statement ticks the same rows), then open, then validated, then
// lowest number.
std::vector<long> MatchStatement(const std::vector<ParsedStatementLine>& lines,
                                 const std::vector<MatchCandidate>& candidates, const wxString& yearLabel,
                                 long firstMonth);

// One ';'-separated record, each field written as the exports write theirs
// (CsvField: no formula for a spreadsheet, quoted when it must be).
wxString ResultsRecord(const std::vector<wxString>& fields);
// Appends lines (each ending with a line feed) to the results file, made
// with its folder when missing; the file is written back in UTF-8, earlier
// lines keeping their ends, through a synced temporary file that replaces
// it whole: a full disk or a stop leaves the earlier results as they were.
// A file whose bytes are no text (see DecodeWholeText) is left as it is.
enum class ResultsWrite
{
    Written,
    Failed,  // the file or its folder could not be written
    NotText, // the file holds bytes that do not decode: left untouched
};
ResultsWrite AppendResultLines(const wxString& path, const wxString& lines);
