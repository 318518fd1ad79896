/*
 * Turns the text of a bank statement into dated rows with an amount in cents, pairs those rows
 * with the stored transactions of an account, and adds result records to a text file. Lines go
 * through StatementRunReader, which holds each one back until the next arrives; ProcessLine then
 * parses it. The section's instrument travels from line to line in currentInstrument, so lines
 * must come in file order. MatchStatement works in memory on the parsed lines and on the
 * candidates read by ReadMatchCandidates, and only returns indexes. AppendResultLines stands apart
 * from the parsing and rewrites the results file whole.
 */
#include "reconciliation/statementmatch.h"

#include "database/natures.h"
#include "foundation/durablefile.h"
#include "foundation/text.h"
#include "printing/exportfiles.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/filename.h>
#include <wx/strconv.h>

#include <algorithm>
#include <new>
#include <map>
#include <utility>

namespace
{

struct SectionTitle
{
    // Compared with the whole raw line, before any trimming or change of blanks, so one extra
    // character keeps a title from being recognised.
    const char* text;
    const char* instrument;
};

// Several titles may share one instrument. ProcessLine compares currentInstrument with these same
// English terms to choose the label rule and the credit side, so a term changed here must change
// there too, or its lines fall into the last branch.
const SectionTitle sectionTitles[] = {
    {"VIREMENTS RECUS", "Transfer received"},
    {"VIREMENTS EMIS", "Transfer sent"},
    {"PRELEVEMENTS/AMORTISSEMENTS DE PRETS", "Direct debit"},
    {"CHEQUES EMIS", "Check"},
    {"RETRAITS ESPECES", "Withdrawal"},
    {"PAIEMENTS PAR CARTE", "Card debit"},
    {"SERVICES BANCAIRES-COTISATIONS ET FRAIS", "Bank services"},
    {"DEPOT CHEQUES", "Check deposit"},
    {"DIVERS", "Direct debit"},
    {"GROUPEE DE SERVICES ESPRIT LIBRE", "Direct debit"},
};

// ASCII letters alone end the backward search for the amount. An accented letter is passed over,
// and StatementAmountText drops its word when a blank follows it.
bool IsAsciiLetter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The text between start and end (end excluded), nothing when they cross.
wxString Between(const wxString& line, long start, long end)
{
    // Callers compute start from search results, so it may be negative; the text then begins with
    // the line.
    if (start < 0)
        start = 0;
    if (end <= start)
        return wxString();
    return line.Mid(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

long FindIn(const wxString& line, const char* text)
{
    return static_cast<long>(line.Find(text));
}

// Sort key of MatchStatement, lower taken first: 0 ticked, 1 open, 2 for any other mark.
int MarkRank(const wxString& mark)
{
    if (mark == "r")
        return 0;
    return mark.empty() ? 1 : 2;
}

long long OrdinalNumber(const wxString& ordinal)
{
    long long number = 0;
    // An ordinal that is not a whole number counts as 0 and so sorts ahead of the positive ones.
    return ordinal.ToLongLong(&number) ? number : 0;
}

} // namespace

bool IsStatementDate(const wxString& text)
{
    // The length test comes first so that text[2] exists. Only the shape is checked, not the
    // range: "45.99" passes.
    if (text.length() != 5 || text[2] != '.')
        return false;
    long number = 0;
    return text.Mid(0, 2).ToLong(&number) && text.Mid(3, 2).ToLong(&number);
}

// Drops leading words one at a time until what remains is the amount. "1234567 1 234,56" loses its
// first word, too long for a thousands group, then stops at "1" followed by "234" and gives
// "1234,56".
wxString StatementAmountText(wxString text, bool afterSlash)
{
    // With no blank in front, the first blank found ends a word that is not empty, so each turn
    // shortens the text and the loop ends.
    text.Trim(false);
    bool first = true;
    for (;;)
    {
        const int blank = text.Find(' ');
        if (blank == wxNOT_FOUND)
            break;
        const wxString word = text.Left(static_cast<size_t>(blank));
        wxString rest = text.Mid(static_cast<size_t>(blank));
        rest.Trim(false);
        // A thousands group is one to three digits followed by a group of three.
        wxString next = rest;
        // The comma ends the group as well as a blank does: in "234,56" the group to test is
        // "234".
        const int end = next.find_first_of(" ,");
        if (end != wxNOT_FOUND)
            next = next.Left(static_cast<size_t>(end));
        // After a '/', the first word is dropped even when it looks like a thousands group: "03
        // 234,56" gives "234,56", where the same text without the slash would give "03234,56".
        const bool cardMonth = first && afterSlash;
        const bool group = AllDigits(word) && word.length() <= 3 && next.length() == 3 && AllDigits(next);
        first = false;
        if (!cardMonth && group)
            break;
        text = rest;
    }
    text.Replace(" ", "");
    return text;
}

// A title line only updates currentInstrument and returns kind other. A line opening with two
// dates becomes a transaction even when its amount cannot be read; cents then stays -1, which
// MatchStatement skips.
ParsedStatementLine ProcessLine(const wxString& rawLine, wxString& currentInstrument, const wxString* nextLine)
{
    ParsedStatementLine parsed;
    if (rawLine.empty())
        return parsed;
    if (!IsStatementDate(rawLine.Mid(0, 5)))
    {
        for (const SectionTitle& title : sectionTitles)
            if (rawLine == title.text)
                currentInstrument = title.instrument;
        return parsed;
    }
    // The second date starts at index 6, one character after the first. Both must be present,
    // which keeps a label that happens to begin with a date from becoming a transaction.
    if (!IsStatementDate(rawLine.Mid(6, 5)))
        return parsed;

    parsed.kind = StatementLineKind::transaction;
    parsed.row.date = CompactText(rawLine.Mid(0, 5));
    parsed.row.instrument = CompactText(currentInstrument);

    // Text taken from a PDF groups digits with no-break spaces.
    wxString line = PlainSpaces(rawLine);
    line.Trim(true);
    // The amount ends the line: its comma is the third character from the
    // end, whatever commas the label holds.
    const long comma = static_cast<long>(line.length()) - 3;
    // The two dates and the blank after them fill indexes 0 to 11, so the comma must lie beyond.
    // In "01.02 02.02 5,00" the length is 16 and the comma is at 13. The position test also guards
    // the indexing that follows it.
    const bool readable = comma > 11 && line[static_cast<size_t>(comma)] == ',' &&
                          AllDigits(line.Mid(static_cast<size_t>(comma) + 1));

    // The amount starts after the last letter or '/' before the comma.
    long amountStart = readable ? 0 : static_cast<long>(line.length());
    bool afterSlash = false;
    for (long i = comma - 1; readable && i >= 0; --i)
    {
        const wxUniChar c = line[static_cast<size_t>(i)];
        if (IsAsciiLetter(c) || c == '/')
        {
            amountStart = i + 1;
            afterSlash = c == '/';
            break;
        }
    }
    // A line whose amount cannot be read is listed, and never matched.
    const wxString amount =
        readable ? StatementAmountText(line.Mid(static_cast<size_t>(amountStart)), afterSlash) : _("not read");

    // Every other section is a debit, except a direct debit whose label shows a refund, switched
    // further down.
    bool credit = currentInstrument == "Transfer received" || currentInstrument == "Check deposit";
    wxString label;
    if (currentInstrument == "Transfer received")
    {
        const long at = FindIn(line, "/DE");
        // Skipping one character drops the slash and keeps "DE" in the label. Without the marker
        // the label starts at the beginning of the line, dates included.
        label = Between(line, at == -1 ? 0 : at + 1, amountStart);
    }
    else if (currentInstrument == "Transfer sent")
    {
        if (line.Contains("VIRT CPTE A CPTE"))
            label = "VIRT CPTE A CPTE";
        else if (line.Contains("VIR INSTANTANE EMI"))
        {
            if (nextLine != nullptr)
            {
                // Tells StatementRunReader that the next line is used up and must not be parsed on
                // its own. At the end of the file there is no next line, and the label stays
                // empty.
                parsed.usedNextLine = true;
                label = nextLine->Mid(static_cast<size_t>(FindIn(*nextLine, "/BEN") + 4));
            }
        }
        else if (line.Contains("VIREMENT ETRANGER"))
            label = line.Mid(static_cast<size_t>(FindIn(line, "/BEN") + 6));
    }
    else if (currentInstrument == "Direct debit")
    {
        const long at = FindIn(line, "PRELEVEMENT SEPA");
        // 16 is the length of the searched words; 12 is the first index after the two dates and
        // their blanks.
        label = Between(line, at == -1 ? 12 : at + 16, amountStart);
        if (label.Contains("REMBOURST"))
            credit = true;
    }
    else if (currentInstrument == "Withdrawal")
        label = "Retrait DAB";
    else
        label = Between(line, FindIn(line, "/DE") + 4, amountStart);
    label.Trim(true).Trim(false);

    parsed.row.label = CompactText(label);
    (credit ? parsed.row.credit : parsed.row.debit) = CompactText(amount);
    // The amount text is never empty, even when unreadable, so an empty debit cell means the
    // credit cell was filled.
    parsed.sense = parsed.row.debit.empty() ? "C" : "D";
    wxString digits = amount;
    // Exactly two digits follow the comma, so removing it turns the amount into cents: "1234,56"
    // becomes 123456. Text that still is no whole number, such as "1.234,56", or a negative one
    // leaves cents at -1 while the row keeps the text.
    digits.Replace(",", "");
    long long cents = 0;
    if (readable && !digits.empty() && digits.ToLongLong(&cents) && cents >= 0)
        parsed.cents = cents;
    return parsed;
}

namespace
{

// One line of a run, next the line after it (null at the end). True when
// the line took next along.
bool TakeStatementLine(const wxString& line, const wxString* next, wxString& currentInstrument,
                       StatementRun& run)
{
    ParsedStatementLine parsed = ProcessLine(line, currentInstrument, next);
    // Read before parsed is moved into the run.
    const bool tookNext = parsed.usedNextLine;
    if (parsed.kind == StatementLineKind::incomplete)
        run.pendingRow = parsed.row;
    if (parsed.kind == StatementLineKind::transaction)
    {
        run.lines.push_back(std::move(parsed));
        run.pendingRow = StatementRow();
    }
    return tookNext;
}

} // namespace

// With a heading H and lines A, B, C: H is dropped, A is held, and B causes A to be parsed. If A
// took B along, nothing is held and C is the next one held; otherwise B takes the place of A.
void StatementRunReader::Add(const wxString& line)
{
    if (!headingRead)
    {
        headingRead = true;
        return;
    }
    if (!holding)
    {
        held = line;
        holding = true;
        return;
    }
    if (TakeStatementLine(held, &line, currentInstrument, run))
        holding = false;
    else
        held = line;
}

void StatementRunReader::End()
{
    // The last line has no successor to trigger its parsing, so without this call it would be
    // missing from the run.
    if (holding)
        TakeStatementLine(held, nullptr, currentInstrument, run);
    // A second call then adds nothing.
    holding = false;
}

StatementRun ReadStatementRun(const std::vector<wxString>& lines, wxString& currentInstrument)
{
    StatementRun run;
    StatementRunReader reader(currentInstrument, run);
    for (const wxString& line : lines)
        reader.Add(line);
    reader.End();
    return run;
}

wxString DecodeStatementBytes(const std::string& bytes)
{
    return DecodeTextBytes(bytes);
}

std::vector<wxString> DecodeStatementText(const std::string& bytes)
{
    TextLines text;
    text.OpenBytes(bytes);
    std::vector<wxString> lines;
    std::string_view line;
    while (text.Next(&line))
        lines.push_back(wxString::FromUTF8(line.data(), line.size()));
    return lines;
}

// Works on a local run and a local instrument, handed to the caller only after the last check, so
// a failed or cancelled read leaves both of the caller's values alone.
FileRead LoadStatementRun(const wxString& path, wxString& currentInstrument, const ReadProgress& progress,
                          StatementRun* run)
{
    TextLines text;
    const FileRead opened = text.OpenFile(path, '\0', progress);
    if (opened != FileRead::Done)
        return opened;
    StatementRun read;
    // Room for every line that can be a transaction (room never written
    // costs no memory): no copy of the rows as they grow.
    ReserveRoom(read.lines, std::min<long long>(text.LineCount(), text.Size() / 12 + 1));
    wxString instrument = currentInstrument;
    StatementRunReader reader(instrument, read);
    std::string_view line;
    while (text.Next(&line))
        reader.Add(wxString::FromUTF8(line.data(), line.size()));
    reader.End();
    // The loop ends on a failure as it does at the end of the text; Outcome tells the two apart.
    if (text.Outcome() != FileRead::Done)
        return text.Outcome();
    *run = std::move(read);
    currentInstrument = instrument;
    return FileRead::Done;
}

wxString StatementYear(const wxString& yearLabel, long month, long firstMonth)
{
    // Anything not shaped like "2024-2025" is returned unchanged. With that label and firstMonth
    // 7, September gives 2024 and March gives 2025.
    if (yearLabel.length() < 9 || yearLabel[4] != '-')
        return yearLabel;
    return month >= firstMonth ? yearLabel.Left(4) : yearLabel.Mid(5, 4);
}

// The rows come in no set order, since MatchStatement sorts them itself. Its results are indexes
// into this vector, which must therefore stay unchanged while they are in use.
std::vector<MatchCandidate> ReadMatchCandidates(wxSQLite3Database* db, const wxString& account)
{
    std::vector<MatchCandidate> candidates;
    wxSQLite3Statement statement = db->PrepareStatement(
        "SELECT Ordinal, DateOperation, DebitCredit, Montant, Rapprochement FROM Mouvements WHERE Compte = ? "
        "AND " + wxString(nature::kNotElementSql));
    statement.Bind(1, account);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    while (rows.NextRow())
    {
        MatchCandidate candidate;
        candidate.ordinal = rows.GetAsString(0);
        candidate.date = rows.GetAsString(1);
        candidate.sense = rows.GetAsString(2);
        candidate.cents = rows.GetInt64(3).GetValue();
        candidate.mark = rows.GetAsString(4);
        candidates.push_back(std::move(candidate));
    }
    rows.Finalize();
    return candidates;
}

long FirstMonthOfYear(wxSQLite3Database* db, const wxString& account)
{
    wxSQLite3Statement statement =
        db->PrepareStatement("SELECT MonthStartOfExercise FROM ComptesCourants WHERE Compte = ?");
    statement.Bind(1, account);
    wxSQLite3ResultSet row = statement.ExecuteQuery();
    long month = 1;
    if (row.NextRow() && !row.IsNull(0))
        month = row.GetInt(0);
    row.Finalize();
    // A value outside 1 to 12 falls back to January, as a missing row or a null does.
    return month >= 1 && month <= 12 ? month : 1;
}

// Lines choose in statement order, each taking the first free candidate that fits. With 12,50
// debited twice, and a ticked number 40 and an open number 12 within the dates, the first line
// takes 40 and the second 12.
std::vector<long> MatchStatement(const std::vector<ParsedStatementLine>& lines,
                                 const std::vector<MatchCandidate>& candidates, const wxString& yearLabel,
                                 long firstMonth)
{
    // Candidates by amount and sense, in the order lines take them.
    std::map<std::pair<long long, wxString>, std::vector<long>> byAmount;
    for (size_t i = 0; i < candidates.size(); ++i)
        byAmount[{candidates[i].cents, candidates[i].sense}].push_back(static_cast<long>(i));
    for (auto& entry : byAmount)
        std::sort(entry.second.begin(), entry.second.end(), [&](long a, long b) {
            const MatchCandidate& x = candidates[static_cast<size_t>(a)];
            const MatchCandidate& y = candidates[static_cast<size_t>(b)];
            const int rankX = MarkRank(x.mark), rankY = MarkRank(y.mark);
            if (rankX != rankY)
                return rankX < rankY;
            return OrdinalNumber(x.ordinal) < OrdinalNumber(y.ordinal);
        });

    // Shared by all lines, so two equal amounts on the statement cannot tick the same transaction.
    std::vector<bool> taken(candidates.size(), false);
    std::vector<long> chosen(lines.size(), -1);
    for (size_t l = 0; l < lines.size(); ++l)
    {
        const ParsedStatementLine& line = lines[l];
        if (line.kind != StatementLineKind::transaction || line.cents < 0)
            continue;
        const auto found = byAmount.find({line.cents, line.sense.ToWx()});
        if (found == byAmount.end())
            continue;
        const wxString date = line.row.date.ToWx();
        long day = 0, month = 0;
        date.Mid(0, 2).ToLong(&day);
        date.Mid(3, 2).ToLong(&month);
        const wxString prefix = StatementYear(yearLabel, month, firstMonth) + "-" + date.Mid(3, 2) + "-";
        // The bounds are compared as text with YYYY-MM-DD dates, so they need not be real days.
        // For 01.03 in 2025 they are 2025-03-00 and 2025-03-02: the window stops at the month's
        // edge.
        const wxString lower = prefix + wxString::Format("%02ld", day - 1);
        const wxString upper = prefix + wxString::Format("%02ld", day + 1);
        for (long index : found->second)
        {
            const MatchCandidate& candidate = candidates[static_cast<size_t>(index)];
            if (taken[static_cast<size_t>(index)] || candidate.date < lower || candidate.date > upper)
                continue;
            taken[static_cast<size_t>(index)] = true;
            chosen[l] = index;
            break;
        }
    }
    return chosen;
}

wxString ResultsRecord(const std::vector<wxString>& fields)
{
    wxString record;
    // Separators go between fields only, and no line feed is added: the caller supplies it before
    // AppendResultLines.
    for (size_t i = 0; i < fields.size(); ++i)
        record += (i > 0 ? ";" : "") + CsvField(fields[i]);
    return record;
}

ResultsWrite AppendResultLines(const wxString& path, const wxString& lines)
{
    wxLogNull quiet;
    const wxFileName name(path);
    if (!name.DirExists() && !MakeFolderDurably(name.GetPath()))
        return ResultsWrite::Failed;
    wxString text;
    if (name.FileExists())
    {
        std::string bytes;
        if (!ReadFileBytes(path, &bytes))
            return ResultsWrite::Failed;
        // Rewritten from what it decodes to, a file that is no text would
        // lose every earlier result.
        if (!DecodeWholeText(bytes, &text))
            return ResultsWrite::NotText;
        // Without this, the first new record would join an earlier last line that has no line end.
        if (!text.empty() && !text.EndsWith("\n") && !text.EndsWith("\r"))
            text += "\n";
    }
    text += lines;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileContent(path, utf8.data(), utf8.length()) ? ResultsWrite::Written : ResultsWrite::Failed;
}
