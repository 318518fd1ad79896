#pragma once
// Reading a bank statement converted to text (one bank's layout), matching
// its transaction lines with the transactions of an account, and the block
// of results the matching window appends to its ';'-separated file. No
// window here: the matching window hands over lines and a connection.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

// The six cells of a result row: date as written (DD.MM), label, instrument
// term, debit, credit (as 1234,56), and "r" when a transaction was ticked.
struct StatementRow
{
    wxString date;
    wxString label;
    wxString instrument;
    wxString debit;
    wxString credit;
    wxString mark;
};

enum class StatementLineKind
{
    other,      // empty, title, or anything else
    incomplete, // dates, but no amount that passes the cents test
    transaction,
};

struct ParsedStatementLine
{
    StatementLineKind kind = StatementLineKind::other;
    StatementRow row;       // date and instrument only when incomplete
    wxString sense;         // "D" or "C"
    long long cents = -1;   // -1: no readable amount
    bool usedNextLine = false;
};

// "DD.MM": a '.' at index 2 and two numbers around it.
bool IsStatementDate(const wxString& text);

// One line of the statement. A section title sets currentInstrument; the
// line after an instant transfer holds its beneficiary (nextLine, null at
// the end of the file).
ParsedStatementLine ParseStatementLine(const wxString& line, wxString& currentInstrument, const wxString* nextLine);

// The lines read by one run over a statement: its transaction lines, and
// the row an incomplete last line left to fill.
struct StatementRun
{
    std::vector<ParsedStatementLine> lines;
    StatementRow pendingRow;
};

// One line of a run: lines[cursor] is the line after it, which an instant
// transfer takes along (the cursor then moves past it). True for a
// transaction line, then added to the run.
bool ProcessStatementLine(const wxString& line, const std::vector<wxString>& lines, size_t& cursor,
                          wxString& currentInstrument, StatementRun& run);
// Every line of a statement after its heading, as the matching window reads them.
StatementRun ReadStatementRun(const std::vector<wxString>& lines, wxString& currentInstrument);

// The amount text of a line from its amount start: the cheque number or the
// card date's month in front of the amount dropped (afterSlash: the text
// follows a '/'), blanks removed.
wxString StatementAmountText(wxString text, bool afterSlash);

// The lines of a file's bytes: the encoding from a byte-order mark (UTF-8,
// UTF-16, UTF-32), else UTF-8, else ISO 8859-1; lines end with LF, CR LF or CR.
std::vector<wxString> DecodeStatementText(const std::string& bytes);
// The text of the bytes, line ends kept.
wxString DecodeStatementBytes(const std::string& bytes);
// False when the file cannot be read.
bool ReadStatementFile(const wxString& path, std::vector<wxString>* lines);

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

// One ';'-separated record; a field holding ';', a quote or a line break is
// quoted.
wxString ResultsRecord(const std::vector<wxString>& fields);
// Appends lines (each ending with a line feed) to the results file, made
// with its folder when missing; the file is written back in UTF-8, earlier
// lines keeping their ends. False when it cannot be written.
bool AppendResultLines(const wxString& path, const wxString& lines);
