/*
 * Turns raw fuzzer bytes into calls on the program's parsers and recorders, and aborts the process
 * as soon as a result breaks a stated property. Each entry point decodes its bytes, runs the code
 * under test and hands the results to Check; calls whose result is dropped are there to expose
 * crashes and toolkit assertions. SetUp has to run first, as it starts the toolkit and installs
 * the assertion handler. The entries that need a database share one in-memory global base for the
 * life of the process, but take a fresh copy of a template year base for each input.
 */
#include "readers.h"

#include "database/globaldb.h"
#include "foundation/text.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"
#include "database/transaction.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "qif/qifimport.h"
#include "qif/qifreader.h"
#include "reconciliation/marks.h"
#include "reconciliation/statementmatch.h"
#include "securities/quote_pages.h"
#include "update/versionfile.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzing
{
namespace
{

// abort() ends the process with a signal, which libFuzzer reports as a crash along with the input
// that caused it. Unlike assert, this also works in builds with NDEBUG.
void Check(bool kept, const char* promise)
{
    if (kept)
        return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

std::string Bytes(const uint8_t* data, size_t size)
{
    // The explicit size keeps zero bytes inside the input; a plain C string would stop at the
    // first one.
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Field text as the toolkit hands it over: UTF-8, else each byte a character.
wxString Text(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    // FromUTF8 gives an empty string for invalid input, so empty text from a non-empty input means
    // the bytes were not UTF-8. A lone byte 0xE9 then becomes one Latin-1 character.
    if (!text.empty() || size == 0)
        return text;
    return wxString(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
}

QifFile ReadFuzzedQif(const wxString& text)
{
    return ReadQifFile(text, 2025, "Solde initial", "Transfer");
}

// Gives the reader two known instruments and replaces the question to the user with a fixed
// answer. The code asked about is echoed as the instrument whichever answer is returned.
void Prepare(QifReader& reader, bool answer)
{
    reader.instrumentNames.Add("Check");
    reader.instrumentNames.Add("Card");
    // The answer is captured by value because the callback is called after this function has
    // returned.
    reader.askCode = [answer](const wxString& code, bool, wxString* instrument) {
        *instrument = code;
        return answer;
    };
}

// Holds for records just read and again once they are settled, so callers run it after both steps.
void CheckRecords(const std::vector<QifRecord>& records)
{
    for (const QifRecord& record : records)
    {
        Check(record.IsTransaction(), "only transactions are kept");
        // The direction is carried by debitCredit alone, which is why a negative amount is
        // refused.
        Check(record.montant >= 0, "an amount is kept without its sign");
        Check(IsIsoDateFormat(record.dateOperation.ToWx()) && IsoToDateTime(record.dateOperation.ToWx()).IsValid(),
              "a transaction date is a calendar date");
        Check(record.debitCredit == "D" || record.debitCredit == "C", "a transaction is a debit or a credit");
    }
}

long CountRows(wxSQLite3Database& db)
{
    return db.ExecuteScalar("SELECT COUNT(*) FROM Mouvements");
}

// An identity translation, so the year base gets the same names whatever language the machine
// uses.
wxString Same(const wxString& term)
{
    return term;
}

// A toolkit assertion is a fault of ours: the program would show its dialog.
void AbortOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                   const wxString& message)
{
    // utf8_str() returns a buffer object, which cannot pass through a variable argument list; the
    // casts take its pointer, valid until the call ends.
    std::fprintf(stderr, "assertion %s at %s:%d in %s: %s\n", static_cast<const char*>(condition.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(function.utf8_str()),
                 static_cast<const char*>(message.utf8_str()));
    std::abort();
}

// Opened on first use and then kept open, since an in-memory base vanishes with its connection.
// What one input writes here is still there for the next.
wxSQLite3Database& GlobalBase()
{
    static wxSQLite3Database global;
    if (!global.IsOpen())
        Check(CreateGlobalDB(global, ":memory:", 11, "2.2122"), "the global base is made");
    return global;
}

// The account the statements are matched against: a few rows of February
// and March 2025 on the amounts of the seeds, one of them validated.
void AddStatementAccount(wxSQLite3Database& year)
{
    // The two rows of 4500 on the same day differ only by their mark, which gives the matching a
    // choice between equals. Marks come empty, as "r" and as "R-01".
    const struct
    {
        const char* date;
        const char* sense;
        const char* cents;
        const char* mark;
    } rows[] = {
        {"2025-02-09", "D", "4500", ""},    {"2025-02-09", "D", "4500", "R-01"}, {"2025-02-05", "C", "234567", ""},
        {"2025-02-11", "D", "1234", ""},    {"2025-02-07", "D", "7890", "r"},    {"2025-02-07", "C", "1200", ""},
        {"2025-03-01", "D", "10000", ""},   {"2024-10-05", "D", "1000", ""},     {"2025-02-08", "D", "6000", ""},
        {"2025-02-20", "D", "9900", ""},
    };
    DbTransaction transaction(&year);
    for (const auto& row : rows)
        year.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", GetNewOrdinal(&GlobalBase()), "Bank", row.date,
                                              row.date, "Check", "T", row.sense, row.cents, "C", row.mark, "", "0",
                                              "", ""));
    transaction.Commit();
}

// A year base made by the program's own schema creation, once (the creation
// takes far longer than a run), then copied into a fresh in-memory base for
// each input.
void OpenFreshYear(wxSQLite3Database& year)
{
    // Owned by a static object, so the temporary file is removed when the process exits normally.
    struct TemplateFile
    {
        wxString path;
        ~TemplateFile() { wxRemoveFile(path); }
    };
    // The lambda runs on the first call only, and later calls reuse the path it returned. The
    // account rows go in after the upgrade so that the backup holds them in the final schema.
    static const TemplateFile templateFile{[] {
        wxSQLite3Database made;
        made.Open(":memory:");
        CreateYearBaseTables(made, Same);
        YearUpgradeSettings settings;
        settings.yearFile = ":memory:";
        settings.principalCurrency = "EUR";
        settings.translate = Same;
        wxString log;
        Check(UpgradeYearBase(made, settings, log), "the year base is made");
        AddStatementAccount(made);
        const wxString file = wxFileName::CreateTempFileName("tallora-fuzz-year");
        // The backup has to come before Close(), which discards an in-memory base.
        made.Backup(file);
        made.Close();
        return file;
    }()};
    // Restore replaces the whole content of the new base, so no row that an earlier input wrote to
    // its year is left.
    year.Open(":memory:");
    year.Restore(templateFile.path);
}

// The fields of one record of the results file, read back as a spreadsheet
// would: ';' between fields, a quoted field with its quotes doubled.
std::vector<wxString> ReadRecord(const wxString& record)
{
    // Starting with one empty field makes an empty record read as one cell, and n separators as n
    // + 1 cells.
    std::vector<wxString> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < record.length(); ++i)
    {
        const wxUniChar c = record[i];
        // A doubled quote is tested before a single one; otherwise it would close and reopen the
        // field and the character would be lost. The record "a""b";c gives a"b and then c.
        if (quoted && c == '"' && i + 1 < record.length() && record[i + 1] == '"')
        {
            fields.back() += c;
            ++i;
        }
        else if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

} // namespace

void SetUp()
{
    // Later calls skip the toolkit's start once it has succeeded; a start that failed is tried
    // again.
    static bool done = false;
    if (!done)
        done = wxInitialize();
    wxSetAssertHandler(AbortOnAssert);
}

// Opens and drops one year base, so that the slow template creation is over before the first input
// is run.
void SetUpYearBase()
{
    GlobalBase();
    wxSQLite3Database year;
    OpenFreshYear(year);
    year.Close();
}

void QifText(const uint8_t* data, size_t size)
{
    const wxString text = DecodeQifText(Bytes(data, size));
    const std::vector<wxString> lines = SplitTextLines(text);
    const QifFile file = ReadFuzzedQif(text);
    Check(file.result == QifLast || file.result == QifUnreadable, "a known outcome");
    // front() needs at least one record. The two labels are asked for a calendar year and for a
    // year from October to September.
    if (!file.records.empty())
    {
        FiscalYearLabelOfDate(file.records.front().dateOperation.ToWx(), 1, 12);
        FiscalYearLabelOfDate(file.records.front().dateOperation.ToWx(), 10, 9);
    }
    CheckRecords(file.records);
    // Both user answers are tried, each with a new reader and its own copy of the records, so the
    // first pass cannot influence the second.
    for (const bool answer : {true, false})
    {
        QifReader reader;
        Prepare(reader, answer);
        std::vector<QifRecord> records = file.records;
        const int result = SettleQifRecords(reader, records);
        Check(result == QifLast || result == QifRefused, "a known outcome");
        CheckRecords(records);
    }
    // Each field value through both readers, whatever its letter.
    for (const wxString& line : lines)
    {
        // Drops the letter that opens a QIF field, as in D01/02/2025. On an empty line Mid(1) is
        // simply empty.
        const wxString value = line.Mid(1);
        // A date such as 01/02/2025 is a valid day in either order, so both orders are read.
        for (const bool dayFirst : {false, true})
        {
            wxString iso;
            if (ParseQifDate(value, dayFirst, 2025, &iso))
                Check(IsIsoDateFormat(iso) && IsoToDateTime(iso).IsValid(), "a date read is a calendar date");
        }
        long cents = 0;
        // The amount is written out as text and read again, and must give the same number of
        // cents.
        if (ParseQifAmount(value, &cents) && cents != 0)
            Check(EurosToLong(MontantToEurosToString(cents, false)) == cents, "an amount read shows as itself");
    }
}

void QifImportText(const uint8_t* data, size_t size)
{
    wxSQLite3Database& global = GlobalBase();
    wxSQLite3Database year;
    OpenFreshYear(year);

    QifFile file = ReadFuzzedQif(DecodeQifText(Bytes(data, size)));
    if (file.result != QifLast)
        return; // the program records nothing of a file it could not read
    QifReader reader;
    Prepare(reader, true);
    // The references are loaded before the records are settled, and the plan takes the new names
    // from the reader only after that step.
    LoadQifReferences(reader, &year, &year);
    std::vector<QifRecord> records = std::move(file.records);
    if (SettleQifRecords(reader, records) != QifLast)
        return;
    CheckRecords(records);

    QifImportPlan plan;
    plan.account = "Current";
    plan.info = ReadQifAccountInfo(&year, plan.account);
    // Copied, not moved, because the size of records is still needed to check the outcome.
    plan.records = records;
    plan.openingBalance = file.openingBalance;
    plan.hasOpeningBalance = file.hasOpeningBalance;
    plan.newCategories = reader.newCategories;
    plan.newTiers = reader.newTiers;
    plan.unspecified = "Unspecified";
    // The year already holds the ten statement rows of the template, so the checks compare with
    // this count and not with zero.
    const long before = CountRows(year);
    try
    {
        const QifImportOutcome outcome = RecordQifImport(&year, &global, plan);
        Check(outcome.recorded == static_cast<int>(records.size()), "every transaction read is recorded");
        Check(CountRows(year) == before + static_cast<long>(records.size()), "the rows recorded are in the base");
    }
    catch (const wxSQLite3Exception&)
    {
        // A database error is an accepted outcome, provided the import was undone as a whole and
        // the count is back where it started.
        Check(CountRows(year) == before, "a failed import leaves no row");
    }
    year.Close();
}

// Follows a statement from its bytes through parsing, matching and ticking to the results file,
// with the parsed lines of the second run feeding each later stage.
void StatementText(const uint8_t* data, size_t size)
{
    const std::vector<wxString> lines = DecodeStatementText(Bytes(data, size));
    for (const wxString& line : lines)
        if (IsStatementDate(line))
            Check(line.length() == 5 && line[2] == '.', "a date is DD.MM");

    // Twice, as the window does when the same file is processed again: the
    // instrument of the first run's last title carries over.
    wxString instrument;
    ReadStatementRun(lines, instrument);
    const StatementRun run = ReadStatementRun(lines, instrument);
    for (const ParsedStatementLine& line : run.lines)
    {
        Check(line.kind == StatementLineKind::transaction, "only transaction lines are kept");
        Check(IsStatementDate(line.row.date.ToWx()), "a transaction line has its date");
        Check(line.sense == "D" || line.sense == "C", "a line is a debit or a credit");
    }

    wxSQLite3Database year;
    OpenFreshYear(year);
    for (const char* label : {"2025", "2024-2025"})
    {
        // Read again, as each run of the window does: the last run's ticks count.
        const std::vector<MatchCandidate> candidates = ReadMatchCandidates(&year, "Bank");
        // The label "2024-2025" has its dash at index 4 and takes September as first month. In
        // "2025" that index is the closing zero, so the month comes from the base.
        const long firstMonth = label[4] == '-' ? 9 : FirstMonthOfYear(&year, "Bank");
        const std::vector<long> found = MatchStatement(run.lines, candidates, label, firstMonth);
        // The answers run parallel to the lines: each is an index into candidates, or negative
        // when nothing matched.
        Check(found.size() == run.lines.size(), "one answer per line");
        std::vector<bool> taken(candidates.size(), false);
        std::vector<wxString> toTick;
        for (size_t l = 0; l < found.size(); ++l)
        {
            if (found[l] < 0)
                continue;
            const size_t index = static_cast<size_t>(found[l]);
            // The range is tested first, so taken is not read outside its bounds.
            Check(index < candidates.size() && !taken[index], "a transaction goes to one line at most");
            taken[index] = true;
            const MatchCandidate& candidate = candidates[index];
            Check(candidate.cents == run.lines[l].cents && run.lines[l].sense == candidate.sense,
                  "a match has the line's amount and sense");
            // The stored date is year first and the line's is DD.MM: 2025-02-09 and 09.02 both
            // yield 02.
            Check(candidate.date.Mid(5, 2) == run.lines[l].row.date.ToWx().Mid(3, 2), "a match is in the line's month");
            // A row already marked "r" may match again but would not raise the count below. This
            // matters for the second label, which finds the ticks left by the first.
            if (candidate.mark != "r")
                toTick.push_back(candidate.ordinal);
        }
        const long before = year.ExecuteScalar("SELECT COUNT(*) FROM Mouvements WHERE Rapprochement = 'r'");
        Check(TickRows(&year, toTick), "every match is ticked");
        // The count must grow by exactly the number of rows asked for, so a tick that hits no row,
        // or several, is caught even if TickRows reports success.
        Check(year.ExecuteScalar("SELECT COUNT(*) FROM Mouvements WHERE Rapprochement = 'r'") ==
                  before + static_cast<long>(toTick.size()),
              "each match ticks its own row");
    }
    year.Close();

    // Every row of the results file reads back as its six cells.
    std::vector<StatementRow> rows;
    for (const ParsedStatementLine& line : run.lines)
        rows.push_back(line.row);
    // The pending row is held apart from the transaction lines, so it is added here to be checked
    // with them.
    rows.push_back(run.pendingRow);
    for (const StatementRow& row : rows)
    {
        const std::vector<wxString> cells = {row.date.ToWx(),  row.label.ToWx(),  row.instrument.ToWx(),
                                             row.debit.ToWx(), row.credit.ToWx(), row.mark.ToWx()};
        const std::vector<wxString> read = ReadRecord(ResultsRecord(cells));
        Check(read.size() == cells.size(), "a results row reads back as six cells");
        for (size_t i = 0; i < cells.size() && i < read.size(); ++i)
        {
            // A text a spreadsheet would run as a formula stands behind an apostrophe.
            const bool guarded = !cells[i].empty() && read[i] == "'" + cells[i] &&
                                 wxString("=+-@").Find(cells[i][0]) != wxNOT_FOUND;
            // The cell =A1 may come back as '=A1, but an apostrophe added before plain A1 would
            // fail.
            Check(read[i] == cells[i] || guarded, "a results cell reads back as itself");
        }
    }
}

void VersionText(const uint8_t* data, size_t size)
{
    const std::string bytes = Bytes(data, size);
    for (const auto& language : {std::make_pair("en", "What"), std::make_pair("fr", "Quoi")})
    {
        const VersionFile file = ReadVersionFile(bytes, language.first, wxString::FromUTF8(language.second));
        // A SHA-256 digest is 256 bits, hence 64 hexadecimal digits; an empty string means none
        // was kept.
        Check(file.sha256.empty() || file.sha256.size() == 64, "a digest is whole");
        // If the file's version is newer than 22122, the reverse comparison must say no, or two
        // versions could each replace the other.
        if (IsNewerVersion("22122", file.latestDigits))
            Check(!IsNewerVersion(file.latestDigits, "22122"), "newer one way only");
        DottedVersion(file.latestDigits);
    }
}

void AmountText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    // The first input byte holds the options and the rest is the text. 0x25 means comma on, whole
    // off and caret at 5, or at the end of a shorter text.
    const uint8_t mode = data[0];
    const bool comma = (mode & 0x20) != 0;
    const bool whole = (mode & 0x40) != 0;
    wxString text = Text(data + 1, size - 1);
    const int caret = std::min<int>(mode & 0x1f, static_cast<int>(text.length()));

    // ValidateMontant edits its argument in place, so the typed text is saved first and both forms
    // go through the conversions.
    const wxString typed = text;
    ValidateMontant(&text, caret, comma, whole);

    for (const wxString& value : {typed, text})
    {
        const wxString cents = MontantToCentimesToString(value, comma);
        MontantToEurosToString(cents, comma);
        const long read = EurosToLong(value);
        if (read != 0)
            Check(EurosToLong(MontantToEurosToString(read, false)) == read, "an amount shows as itself");
        MontantToCentimesToString(value, typed, comma);
        Ttc2Ht(value, 20.0);
        Ttc2Ht(read, 19.6);
        Ht2Ttc(read, 19.6);
        Ht2Ttc(value, 5.5);
        MontantToEurosToString(static_cast<double>(read) / 100.0, comma, 4);
    }
}

void DateText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const uint8_t mode = data[0];
    const wxString text = Text(data + 1, size - 1);
    // The first byte doubles as a signed shift from -128 to 127: 0xFF gives -1.
    const int shift = static_cast<int8_t>(mode);

    long year = 0, month = 0, day = 0;
    ExplodeIsoDate(text, &year, &month, &day);
    ExplodeNonIsoDate(text, &year, &month, &day);
    for (int display = 0; display < 3; ++display)
    {
        ConvertFromYMD(ConvertToYMD(text, display), display);
        ConvertFromYMD(text, display);
    }
    WithinExercise(2024, 10, 2025, 9, text);
    DateFuture(text, shift, -shift);
    DateFuture(text, 0, -1);
    HorizonCutoff(text, shift * 1000L);
    ConvertFromMDY2DMY(text);
    // The list opens with a heading, which puts January at index 1 and December at index 12.
    wxArrayString months;
    for (const char* name : {"Month", "January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        months.Add(name);
    ConvertFromExplicitDateToIsoDate(text, months);
    const bool iso = IsIsoDateFormat(text);
    EnFormatDateIso(text);
    const wxDateTime midnight = IsoToDateTime(text);
    // The rule goes one way only: a valid midnight requires the ISO format, while text in that
    // format may still fail to convert.
    if (midnight.IsValid())
        Check(iso, "only a stored date has a midnight");
    // One byte gives four shifts of different size and sign: 100 becomes 100, 33, -14 and 9.
    IsoDateTowxDateTime(text, shift, shift / 3, -shift / 7, shift / 11);
    wxString firstYear, firstMonth, lastYear, lastMonth;
    GetRange(text, months, &firstYear, &firstMonth, &lastYear, &lastMonth);
    DaysInMonth(text.Left(2), text.Mid(2));
}

void QuotePageText(const uint8_t* data, size_t size)
{
    const wxString page = Text(data, size);
    // The same text goes through both parsers, so each also meets pages that were not made for it.
    for (const PageQuote& read : {ParseEuronextPage(page), ParseInternationalPage(page)})
    {
        double value = 0;
        Check(read.quote.empty() || ReadQuoteNumber(read.quote, &value), "a quote kept reads as a number");
        Check(read.marker || (read.quote.empty() && read.dateText.empty()), "no marker, no value");
        Check(read.isoDate.empty() || IsoToDateTime(read.isoDate).IsValid(), "a quote date kept is a real date");
        // Five characters are enough for a time such as 17:35.
        Check(read.time.length() <= 5, "the time fits its column");
    }
    for (const char* principal : {"EUR", "", "X-RATE"})
    {
        const PageRate rate = ParseRatePage(page, principal);
        // NaN stands for a missing rate and needs its own test, as it fails the comparison with
        // zero. Infinity is refused.
        Check(std::isnan(rate.rate) || (std::isfinite(rate.rate) && rate.rate > 0), "a rate is missing or positive");
    }
    DateToLiteralMonth(page);

    QuoteSites sites;
    sites.euronext = "https://fr.example";
    sites.international = "https://intl.example";
    sites.rates = "https://fx.example";
    for (const char* exchange : {"Euronext", "NYSE"})
    {
        // The fuzzed text takes the place of three share fields at once, so a separator in any of
        // them would show in the address.
        const wxString url = ShareQuoteUrl(sites, page, exchange, page, page);
        const wxString path = url.substr(url.find("example") + 7);
        Check(path.find_first_of("?# \\") == wxString::npos, "a typed field never adds a query or a fragment");
        Check(path.Freq('/') == (wxString(exchange) == "Euronext" ? 3 : 2), "each field stays one path segment");
    }
    const wxString rateUrl = ExchangeRateUrl(sites, page, "EUR");
    Check(rateUrl.Freq('/') == 4 && rateUrl.find_first_of("?#") == wxString::npos, "a currency stays one segment");
}

} // namespace fuzzing
