#include "readers.h"

#include "database/globaldb.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "qif/qifimport.h"
#include "qif/qifreader.h"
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

void Check(bool kept, const char* promise)
{
    if (kept)
        return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Field text as the toolkit hands it over: UTF-8, else each byte a character.
wxString Text(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    if (!text.empty() || size == 0)
        return text;
    return wxString(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
}

void Prepare(QifReader& reader, const QifSection& section, bool answer)
{
    reader.Start(section, 2025);
    reader.openingBalancePhrase = "Solde initial";
    reader.transferCategory = "Transfer";
    reader.instrumentNames.Add("Check");
    reader.instrumentNames.Add("Card");
    reader.askCode = [answer](const wxString& code, wxString* instrument) {
        *instrument = code;
        return answer;
    };
}

void CheckRecords(const std::vector<QifRecord>& records)
{
    for (const QifRecord& record : records)
    {
        Check(record.IsTransaction(), "only transactions are kept");
        Check(record.montant >= 0, "an amount is kept without its sign");
        Check(IsIsoDateFormat(record.dateOperation) && IsoToDateTime(record.dateOperation).IsValid(),
              "a transaction date is a calendar date");
        Check(record.debitCredit == "D" || record.debitCredit == "C", "a transaction is a debit or a credit");
    }
}

long CountRows(wxSQLite3Database& db)
{
    return db.ExecuteScalar("SELECT COUNT(*) FROM Mouvements");
}

wxString Same(const wxString& term)
{
    return term;
}

// A toolkit assertion is a fault of ours: the program would show its dialog.
void AbortOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                   const wxString& message)
{
    std::fprintf(stderr, "assertion %s at %s:%d in %s: %s\n", static_cast<const char*>(condition.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(function.utf8_str()),
                 static_cast<const char*>(message.utf8_str()));
    std::abort();
}

} // namespace

void SetUp()
{
    static bool done = false;
    if (!done)
        done = wxInitialize();
    wxSetAssertHandler(AbortOnAssert);
}

void QifText(const uint8_t* data, size_t size)
{
    const std::vector<wxString> lines = DecodeQifText(Bytes(data, size));
    const QifSection section = FindQifSection(lines);
    QifDatesAreDayFirst(section.lines);
    const QifScan scan = ScanQifSection(section, 2025);
    if (!scan.firstDate.empty())
    {
        FiscalYearLabelOfDate(scan.firstDate, 1, 12);
        FiscalYearLabelOfDate(scan.firstDate, 10, 9);
    }
    for (const bool answer : {true, false})
    {
        QifReader reader;
        Prepare(reader, section, answer);
        std::vector<QifRecord> records;
        std::vector<long> skipped;
        const int result = ReadQifTransactions(reader, &records, &skipped);
        Check(result == QifLast || result == QifRefused || result == QifUnreadable, "a known outcome");
        CheckRecords(records);
    }
    // Each field value through both readers, whatever its letter.
    for (const wxString& line : lines)
    {
        const wxString value = line.Mid(1);
        for (const bool dayFirst : {false, true})
        {
            wxString iso;
            if (ParseQifDate(value, dayFirst, 2025, &iso))
                Check(IsIsoDateFormat(iso) && IsoToDateTime(iso).IsValid(), "a date read is a calendar date");
        }
        long cents = 0;
        if (ParseQifAmount(value, &cents) && cents != 0)
            Check(EurosToLong(MontantToEurosToString(cents, false)) == cents, "an amount read shows as itself");
    }
}

void QifImportText(const uint8_t* data, size_t size)
{
    static wxSQLite3Database global;
    if (!global.IsOpen())
        Check(CreateGlobalDB(global, ":memory:", 11, "2.2122"), "the global base is made");

    // Made once (the creation takes far longer than an import), then copied
    // into a fresh in-memory base for each input.
    struct TemplateFile
    {
        wxString path;
        ~TemplateFile() { wxRemoveFile(path); }
    };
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
        const wxString file = wxFileName::CreateTempFileName("tallora-fuzz-year");
        made.Backup(file);
        made.Close();
        return file;
    }()};
    wxSQLite3Database year;
    year.Open(":memory:");
    year.Restore(templateFile.path);

    const QifSection section = FindQifSection(DecodeQifText(Bytes(data, size)));
    QifReader reader;
    Prepare(reader, section, true);
    LoadQifReferences(reader, &year, &year);
    std::vector<QifRecord> records;
    std::vector<long> skipped;
    if (ReadQifTransactions(reader, &records, &skipped) != QifLast)
        return; // the program records nothing of a file it could not read
    CheckRecords(records);

    QifImportPlan plan;
    plan.account = "Current";
    plan.info = ReadQifAccountInfo(&year, plan.account);
    plan.records = records;
    plan.openingBalance = reader.openingBalance;
    plan.newCategories = reader.newCategories;
    plan.newTiers = reader.newTiers;
    plan.unspecified = "Unspecified";
    const long before = CountRows(year);
    try
    {
        const QifImportOutcome outcome = RecordQifImport(&year, &global, plan);
        Check(outcome.recorded == static_cast<int>(records.size()), "every transaction read is recorded");
        Check(CountRows(year) == before + static_cast<long>(records.size()), "the rows recorded are in the base");
    }
    catch (const wxSQLite3Exception&)
    {
        Check(CountRows(year) == before, "a failed import leaves no row");
    }
    year.Close();
}

void VersionText(const uint8_t* data, size_t size)
{
    const std::string bytes = Bytes(data, size);
    for (const auto& language : {std::make_pair("en", "What"), std::make_pair("fr", "Quoi")})
    {
        const VersionFile file = ReadVersionFile(bytes, language.first, wxString::FromUTF8(language.second));
        Check(file.sha256.empty() || file.sha256.size() == 64, "a digest is whole");
        if (IsNewerVersion("22122", file.latestDigits))
            Check(!IsNewerVersion(file.latestDigits, "22122"), "newer one way only");
        DottedVersion(file.latestDigits);
    }
}

void AmountText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const uint8_t mode = data[0];
    const bool comma = (mode & 0x20) != 0;
    const bool whole = (mode & 0x40) != 0;
    wxString text = Text(data + 1, size - 1);
    const int caret = std::min<int>(mode & 0x1f, static_cast<int>(text.length()));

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
    wxArrayString months;
    for (const char* name : {"Month", "January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        months.Add(name);
    ConvertFromExplicitDateToIsoDate(text, months);
    const bool iso = IsIsoDateFormat(text);
    EnFormatDateIso(text);
    const wxDateTime midnight = IsoToDateTime(text);
    if (midnight.IsValid())
        Check(iso, "only a stored date has a midnight");
    IsoDateTowxDateTime(text, shift, shift / 3, -shift / 7, shift / 11);
    wxString firstYear, firstMonth, lastYear, lastMonth;
    GetRange(text, months, &firstYear, &firstMonth, &lastYear, &lastMonth);
    DaysInMonth(text.Left(2), text.Mid(2));
}

void QuotePageText(const uint8_t* data, size_t size)
{
    const wxString page = Text(data, size);
    for (const PageQuote& read : {ParseEuronextPage(page), ParseInternationalPage(page)})
    {
        double value = 0;
        Check(read.quote.empty() || ReadQuoteNumber(read.quote, &value), "a quote kept reads as a number");
        Check(read.marker || (read.quote.empty() && read.dateText.empty()), "no marker, no value");
        Check(read.isoDate.empty() || IsoToDateTime(read.isoDate).IsValid(), "a quote date kept is a real date");
        Check(read.time.length() <= 5, "the time fits its column");
    }
    for (const char* principal : {"EUR", "", "X-RATE"})
    {
        const PageRate rate = ParseRatePage(page, principal);
        Check(std::isnan(rate.rate) || (std::isfinite(rate.rate) && rate.rate > 0), "a rate is missing or positive");
    }
    DateToLiteralMonth(page);

    QuoteSites sites;
    sites.euronext = "https://fr.example";
    sites.international = "https://intl.example";
    sites.rates = "https://fx.example";
    for (const char* exchange : {"Euronext", "NYSE"})
    {
        const wxString url = ShareQuoteUrl(sites, page, exchange, page, page);
        const wxString path = url.substr(url.find("example") + 7);
        Check(path.find_first_of("?# \\") == wxString::npos, "a typed field never adds a query or a fragment");
        Check(path.Freq('/') == (wxString(exchange) == "Euronext" ? 3 : 2), "each field stays one path segment");
    }
    const wxString rateUrl = ExchangeRateUrl(sites, page, "EUR");
    Check(rateUrl.Freq('/') == 4 && rateUrl.find_first_of("?#") == wxString::npos, "a currency stays one segment");
}

} // namespace fuzzing
