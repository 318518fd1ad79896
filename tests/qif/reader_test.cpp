// The QIF reader on file lines: dates, amounts, sections, records and names
// as real files write them.

#include "fixture.h"

#include "foundation/text.h"
#include "memorypeak.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace qiftest;

TEST(QifDates, EveryFormFilesWrite)
{
    struct Case
    {
        const char* value;
        bool dayFirst;
        // A year, handed to the parser instead of being taken from the clock, so the two-digit
        // cases keep their answers as time passes.
        long today;
        const char* iso; // empty: refused
    };
    // Two digits take the century that puts the year closest to today: 74 is 49 years from 2025 as
    // 2074 but 51 as 1974, so it goes forward. 75 lies 50 years off both ways, and the tie goes to
    // the past, 1975. Three digits, a missing year, a day the month does not have and trailing
    // text are refused.
    const Case cases[] = {
        {"1/15/98", false, 2025, "1998-01-15"},
        {"01/15/1998", false, 2025, "1998-01-15"},
        {"1/5'03", false, 2025, "2003-01-05"},
        {" 1/ 5'03", false, 2025, "2003-01-05"},
        {"12/25'03", false, 2025, "2003-12-25"},
        {"1/15' 3", false, 2025, "2003-01-15"},
        {"3/1/25", false, 2025, "2025-03-01"},
        {"3/1/26", false, 2025, "2026-03-01"},   // the nearest century, not 1926
        {"3/1/2026", false, 2025, "2026-03-01"}, // four digits as written
        {"3/1/1926", false, 2025, "1926-03-01"},
        {"3/1/75", false, 2025, "1975-03-01"},
        {"3/1/74", false, 2025, "2074-03-01"},
        {"15/01/98", true, 2025, "1998-01-15"},
        {"31.12.2024", true, 2025, "2024-12-31"},
        {"2003-01-15", false, 2025, "2003-01-15"},
        {"2/29/24", false, 2025, "2024-02-29"},
        {"2/29/23", false, 2025, ""},
        {"13/1/25", false, 2025, ""},
        {"1/32/25", false, 2025, ""},
        {"1/5", false, 2025, ""},
        {"", false, 2025, ""},
        {"1/5/203", false, 2025, ""},
        {"Jan 5 2003", false, 2025, ""},
        {"1/5/03x", false, 2025, ""},
    };
    for (const Case& c : cases)
    {
        wxString iso;
        const bool read = ParseQifDate(c.value, c.dayFirst, c.today, &iso);
        // The expected text doubles as the expected outcome: an empty one means the parser must
        // return false, and what it leaves in iso is then not looked at.
        EXPECT_EQ(read, *c.iso != '\0') << c.value;
        if (read)
        {
            EXPECT_EQ(iso, c.iso) << c.value;
        }
    }
}

TEST(QifAmounts, EitherDecimalMarkAndThousands)
{
    struct Case
    {
        const char* value;
        bool read;
        long cents;
    };
    // A lone mark followed by exactly three digits separates thousands, so "1,000" and "1.000" are
    // both 100000 cents, while "12,5" is 1250. With both marks present the last one is the decimal
    // mark: "1.234,56" gives 123456. A bare sign, an empty value, stray letters and a number of
    // sixteen digits are refused.
    const Case cases[] = {
        {"-1,234.56", true, -123456}, {"1.234,56", true, 123456}, {"1,000", true, 100000},
        {"1.000", true, 100000},      {"100", true, 10000},       {"-12.5", true, -1250},
        {"12,5", true, 1250},         {"0.00", true, 0},          {"1 234,56", true, 123456},
        {"1'234.56", true, 123456},   {"+7.05", true, 705},       {".50", true, 50},
        {"1,234,567.89", true, 123456789}, {"12.", true, 1200},   {"", false, 0},
        {"-", false, 0},              {"abc", false, 0},          {"12a", false, 0},
        {"1234567890123456", false, 0},
    };
    for (const Case& c : cases)
    {
        // Starts at a value that no case expects, so a parser returning true without storing
        // anything fails even on "0.00".
        long cents = -1;
        EXPECT_EQ(ParseQifAmount(c.value, &cents), c.read) << c.value;
        if (c.read)
        {
            EXPECT_EQ(cents, c.cents) << c.value;
        }
    }
}

TEST(QifRecords, ARecordReadWhole)
{
    Reading reading;
    Read(reading, "!Type:Bank\nD1/15/98\nT-12.50\nPShop\nLFood:Groceries\nMTwo items\nCX\n^\n");
    // Fatal checks come before the indexing below, which would run past the end of an empty
    // vector.
    ASSERT_EQ(reading.result, QifLast);
    ASSERT_EQ(reading.records.size(), 1u);
    const QifRecord& r = reading.records[0];
    EXPECT_EQ(r.dateOperation, "1998-01-15");
    // The single D line fills both dates.
    EXPECT_EQ(r.dateComptabilisation, "1998-01-15");
    // The sign moves into the sense and the amount is kept positive: -12.50 becomes "D" with 1250.
    EXPECT_EQ(r.debitCredit, "D");
    EXPECT_EQ(r.montant, 1250);
    EXPECT_EQ(r.montantEnCentimes, "1250");
    EXPECT_EQ(r.tier, "Shop");
    EXPECT_EQ(r.categorie, "Food:Groceries");
    EXPECT_EQ(r.note, "Two items");
    EXPECT_EQ(r.rapprochement, "R");
    EXPECT_EQ(r.instrument, "");
    EXPECT_EQ(r.line, 2);
}

TEST(QifRecords, FieldsInAnyOrderSplitsAndTheSecondAmountForm)
{
    Reading reading;
    // The first record has no L line, only splits: S names a split's category and $ its amount.
    // Neither may reach the record's own fields, so the category stays empty and the amount is the
    // 1,000.00 of T, not 900.00 or 100.00. The second record gives its amount by U alone,
    // unsigned, which makes it a credit.
    Read(reading, "!Type:Bank\n"
                  "PRent\nT-1,000.00\nD3/1/25\nSHome:Rent\n$-900.00\nSHome:Fees\nEfee\n$-100.00\n^\n"
                  "D3/2/25\nU250\nPAlone\n^\n");
    ASSERT_EQ(reading.records.size(), 2u);
    EXPECT_EQ(reading.records[0].dateOperation, "2025-03-01");
    EXPECT_EQ(reading.records[0].montant, 100000); // the total, not a split
    EXPECT_EQ(reading.records[0].categorie, "");
    EXPECT_EQ(reading.records[1].montant, 25000);
    EXPECT_EQ(reading.records[1].debitCredit, "C");
}

TEST(QifRecords, LinesStartingWithALetterBeyondAsciiArePassedOver)
{
    // Field letters are ASCII; a line starting with a euro sign (from a
    // Windows-1252 file), an accented or a non-Latin letter is not a field.
    Reading reading;
    Read(reading, wxString::FromUTF8("!Type:Bank\nD1/2/25\n\u20ac 12\nT-1\n\u00c9ric\n\u0141\u00f3d\u017a\nPShop\n^\n"));
    ASSERT_EQ(reading.result, QifLast);
    ASSERT_EQ(reading.records.size(), 1u);
    EXPECT_EQ(reading.records[0].montant, 100);
    EXPECT_EQ(reading.records[0].tier, "Shop");

    // The same through the decoder: a lone byte 0x80 is not valid UTF-8 and becomes the euro sign
    // of Windows-1252. The line it starts is skipped without losing the record around it.
    EXPECT_EQ(ReadQifFile(DecodeQifText("!Type:Bank\nD1/2/25\n\x80\nT-1\n^\n"), 2025, "", "").records.size(), 1u);
}

TEST(QifRecords, TransfersAndNames)
{
    Reading reading;
    // Known in lower case, so neither "SHOP" nor "Shop" may be listed as new.
    reading.reader.knownTiers.Add("shop");
    Read(reading, "!Type:Bank\nD1/2/25\nT-5\nPSHOP\nL[Savings]\n^\nD1/3/25\nT-5\nPO'Brien\nLfood\n^\n"
                  "D1/4/25\nT-5\nPo'brien\nLFood\n^\nD1/5/25\nT-5\nPShop\n^\n");
    ASSERT_EQ(reading.records.size(), 4u);
    // An account in brackets makes the record a transfer: the account takes the place of the payee
    // "SHOP", and the category becomes the transfer one.
    EXPECT_EQ(reading.records[0].tier, "Savings");
    EXPECT_EQ(reading.records[0].categorie, "Transfer");
    EXPECT_EQ(reading.records[1].tier, "O'Brien"); // raw: the value is bound, never spliced
    // Names differing only in case are one name.
    EXPECT_EQ(reading.reader.newTiers, Names({"Savings", "O'Brien"}));
    // The first spelling met is the one kept: "food" comes before "Food". The last record has no L
    // line and adds no category.
    EXPECT_EQ(reading.reader.newCategories, Names({"Transfer", "food"}));
}

TEST(QifRecords, OpeningBalanceAsFilesWriteIt)
{
    // The payee is matched in either case and in French too, and the L line may come before or
    // after it, as may the amount. What a record is can therefore be decided only once all its
    // fields are in.
    const char* files[] = {
        "!Type:Bank\nD1/1/25\nT-500.00\nCX\nPOpening Balance\nL[Checking]\n^\nD1/2/25\nT-1\nPShop\n^\n",
        "!Type:Bank\nD1/1/25\nPOPENING BALANCE\nL[Checking]\nT-500.00\n^\nD1/2/25\nT-1\nPShop\n^\n",
        "!Type:Bank\nD1/1/25\nL[Checking]\nPSolde initial\nT-500\n^\nD1/2/25\nT-1\nPShop\n^\n",
    };
    for (const char* text : files)
    {
        Reading reading;
        Read(reading, text);
        ASSERT_EQ(reading.records.size(), 1u) << text;
        EXPECT_EQ(reading.records[0].tier, "Shop");
        EXPECT_TRUE(reading.file.hasOpeningBalance);
        // Unlike a record's amount, the opening balance keeps its sign: T-500.00 gives -50000.
        EXPECT_EQ(reading.file.openingBalance, -50000) << text;
        // The opening record leaves no names behind: neither its payee nor the bracketed account
        // becomes a third party, and no transfer category is added.
        EXPECT_EQ(reading.reader.newTiers, Names({"Shop"})) << text;
        EXPECT_TRUE(reading.reader.newCategories.IsEmpty()) << text;
    }

    // Without an account in brackets it is an ordinary payee.
    Reading plain;
    Read(plain, "!Type:Bank\nD1/1/25\nT-5\nPOpening Balance\nLMisc\n^\n");
    ASSERT_EQ(plain.records.size(), 1u);
    EXPECT_FALSE(plain.file.hasOpeningBalance);
}

TEST(QifSections, OnlyTheFirstBankCashOrCardSectionIsRead)
{
    // The header matches in any case and with a trailing space, and the !Option line after it does
    // not end the section. The records of the !Account blocks end in "^" too but must not be taken
    // for transactions.
    const wxString file = "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Clear:AutoSwitch\n"
                          "!type:BANK \n!Option:MDY\nD1/2/25\nT-1\nN101\nPA\n^\n"
                          "!Account\nNSavings\nTBank\n^\n!Type:Bank\nD1/3/25\nT-2\nPB\n^\n"
                          "!Type:Invst\nD1/4/25\nNBuy\n^\n!Type:CCard\nD1/5/25\nT-3\n^\n";
    Reading reading;
    Read(reading, file, {{"101", "Check"}});
    ASSERT_EQ(reading.result, QifLast);
    ASSERT_EQ(reading.records.size(), 1u);
    EXPECT_EQ(reading.records[0].tier, "A");
    EXPECT_EQ(reading.records[0].instrument, "Check");
    EXPECT_EQ(reading.asked, Names({"101"})); // no N of an !Account block
    // The later Bank and CCard sections make two; the Invst section and the !Account blocks are
    // not counted.
    EXPECT_EQ(reading.file.sectionsLeft, 2);

    for (const char* header : {"!Type:Cash", "!Type:CCard", "!TYPE:ccard"})
    {
        Reading other;
        Read(other, wxString(header) + "\nD1/2/25\nT-1\n^\n");
        EXPECT_EQ(other.records.size(), 1u) << header;
    }
    Reading investments;
    Read(investments, "!Type:Invst\nD1/2/25\nT-1\n^\n");
    // An investment section is not a readable one, so a file holding nothing else counts as having
    // no section at all.
    EXPECT_FALSE(investments.file.found);
    EXPECT_TRUE(investments.records.empty());
}

TEST(QifSections, EndsAndEmptyRecords)
{
    // No final "^", blank lines, an empty record, a record without a date.
    Reading reading;
    Read(reading, "!Type:Bank\n\nD1/2/25\nT-1\n^\n^\n\nMno date\nT-4\n^\nD1/3/25\nMno amount\n^\nD1/4/25\nT-2");
    ASSERT_EQ(reading.result, QifLast);
    ASSERT_EQ(reading.records.size(), 2u);
    EXPECT_EQ(reading.records[1].montant, 200);
    EXPECT_EQ(reading.file.skippedLines, (std::vector<long>{8, 11}));

    // An opening balance alone holds no transaction.
    const QifFile alone = ReadQifFile("!Type:Bank\nD1/1/25\nT100\nPOpening Balance\nL[A]\n", 2025, "", "");
    // Found but empty is a different answer from a file without a section. The record also ends
    // with the text here, without its "^".
    EXPECT_TRUE(alone.found);
    EXPECT_TRUE(alone.records.empty());

    // The first transaction's date, whatever leads the record.
    const QifFile led = ReadQifFile(
        "!Type:Bank\nPOpening Balance\nD1/1/24\nL[A]\nT1\n^\nPX\nT-3\nD12/31/24\n^\n", 2025, "", "");
    ASSERT_EQ(led.records.size(), 1u);
    EXPECT_EQ(led.records[0].dateOperation, "2024-12-31");
}

TEST(QifSections, DayFirstFileAndUnreadableLines)
{
    Reading dayFirst;
    // 25 cannot be a month, so the second date settles the order for the whole file, and 01/02/25
    // before it becomes 1 February. The order has to be known before the first date is converted.
    Read(dayFirst, "!Type:Bank\nD01/02/25\nT-1\n^\nD25/12/24\nT-1\n^\n");
    ASSERT_EQ(dayFirst.records.size(), 2u);
    EXPECT_TRUE(dayFirst.file.dayFirst);
    EXPECT_EQ(dayFirst.records[0].dateOperation, "2025-02-01");
    EXPECT_EQ(dayFirst.records[1].dateOperation, "2024-12-25");

    Reading badDate;
    // 40 fits neither order of day and month. A date that is there but unreadable refuses the
    // file, where a missing one only skips its record.
    Read(badDate, "!Account\nNA\n^\n!Type:Bank\nD1/2/25\nT-1\n^\nD1/40/25\nT-1\n^\n");
    EXPECT_EQ(badDate.result, QifUnreadable);
    EXPECT_EQ(badDate.file.errorLine, 8); // the file's own line number

    Reading badAmount;
    Read(badAmount, "!Type:Bank\nD1/2/25\nTtwelve\n^\n");
    EXPECT_EQ(badAmount.result, QifUnreadable);
    EXPECT_EQ(badAmount.file.errorLine, 3);
}

TEST(QifCodes, AskedOnceKnownOrRefused)
{
    Reading reading;
    wxArrayString instruments;
    instruments.Add("Check");
    instruments.Add("Transfer");
    // The code is what follows the N: "NEFT" holds "EFT". It is asked about at its first use and
    // the answer serves the second. "Check" is already the name of an instrument, so it is taken
    // as it stands without a question.
    Read(reading, "!Type:Bank\nD1/2/25\nT-1\nNEFT\n^\nD1/3/25\nT-1\nNEFT\n^\nD1/4/25\nT-1\nNCheck\n^\n",
         {{"EFT", "Transfer"}}, 2025, instruments);
    ASSERT_EQ(reading.records.size(), 3u);
    EXPECT_EQ(reading.asked.GetCount(), 1u);
    EXPECT_EQ(reading.records[1].instrument, "Transfer");
    EXPECT_EQ(reading.records[2].instrument, "Check");
    EXPECT_EQ(reading.reader.newQuickenCodes, Names({"EFT"}));
    // Parallel to newQuickenCodes: the same index holds the instrument chosen for that code.
    EXPECT_EQ(reading.reader.newCodeInstruments, Names({"Transfer"}));

    Reading refused;
    // "DEP" has no answer in the map, which stops the reading. The answer already given for "ATM"
    // remains in the list.
    Read(refused, "!Type:Bank\nD1/2/25\nT-1\nNATM\n^\nD1/3/25\nT-1\nNDEP\n^\n", {{"ATM", "Card"}});
    EXPECT_EQ(refused.result, QifRefused);
    EXPECT_EQ(refused.reader.newQuickenCodes, Names({"ATM"}));
}

TEST(QifText, EncodingsAndLineEnds)
{
    // The three texts cover a byte order mark with CR LF, lone CR, and LF with no line end after
    // the last "^". The bytes E9 and 80 are not valid UTF-8 where they stand, so those two texts
    // fall back to the Windows-1252 reading.
    const std::string utf8 = "\xEF\xBB\xBF!Type:Bank\r\nD1/2/25\r\nT-1\r\nPCaf\xC3\xA9\r\n^\r\n";
    const std::string latin1 = "!Type:Bank\rD1/2/25\rT-1\rPCaf\xE9\r^\r";
    const std::string windows = "!Type:Bank\nD1/2/25\nT-1\nP\x80 shop\n^";
    EXPECT_EQ(SplitTextLines(DecodeQifText(utf8))[4], "^");
    EXPECT_EQ(SplitTextLines(DecodeQifText(utf8))[3], wxString::FromUTF8("PCaf\xC3\xA9"));
    EXPECT_EQ(SplitTextLines(DecodeQifText(latin1))[3], wxString::FromUTF8("PCaf\xC3\xA9"));
    // The final CR closes the fifth line and must not add an empty sixth.
    EXPECT_EQ(SplitTextLines(DecodeQifText(latin1)).size(), 5u);
    EXPECT_EQ(SplitTextLines(DecodeQifText(windows))[3], wxString::FromUTF8("P\xE2\x82\xAC shop"));
    EXPECT_EQ(SplitTextLines(DecodeQifText(windows)).size(), 5u);
}

TEST(QifYears, LabelOfTheFolderForm)
{
    EXPECT_EQ(FiscalYearLabelOfDate("2025-03-01", 1, 12), "2025");
    // A year from October to September carries both calendar years: 30 September 2025 is the last
    // day of 2024-2025, and the next day opens 2025-2026.
    EXPECT_EQ(FiscalYearLabelOfDate("2024-11-05", 10, 9), "2024-2025");
    EXPECT_EQ(FiscalYearLabelOfDate("2025-09-30", 10, 9), "2024-2025");
    EXPECT_EQ(FiscalYearLabelOfDate("2025-10-01", 10, 9), "2025-2026");
}

// A file of a million records is read line by line into compact records:
// the reading's peak stays within three times the file's size (the records
// themselves, the read's few blocks), where the whole text and a string per
// line once took fifty.
TEST(QifFiles, AMillionRecordsAreReadWithinThreeTimesTheFilesSize)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("bank.qif");
    {
        // Lives in a block of its own so that these bytes are freed before the measured reading
        // starts.
        std::string text = "!Type:Bank\n";
        char record[128];
        for (int i = 0; i < 1000000; ++i)
        {
            // Days stop at 28, so every month has them. The longest record is 46 characters, well
            // inside the buffer, so the returned length is the length written.
            const int length = snprintf(record, sizeof record, "D%d/%d/25\nT-%d.%02d\nPPayee %d\nLFood:Shop %d\n^\n",
                                        i % 12 + 1, i % 28 + 1, i % 500, i % 100, i % 700, i % 40);
            text.append(record, static_cast<size_t>(length));
        }
        WriteFile(path, text);
    }
    testsupport::ExpectReadWithin(path, 3, [&] {
        QifFile file;
        // The last record has i = 999999, which gives month 4, day 8, 499.99 and payee 399.
        // Amounts of 0.00 occur as well and must count as records, or the total would fall short
        // of a million.
        if (LoadQifFile(path, 2025, "Opening balance", "Transfer", ReadProgress(), &file) != FileRead::Done ||
            file.records.size() != 1000000 || file.records.back().tier != "Payee 399" ||
            file.records.back().dateOperation != "2025-04-08" || file.records.back().montant != 49999)
            _exit(2);
    });
}

namespace
{

void AppendTo(const wxString& path, const std::string& bytes)
{
    // The destructor closes the file, so the bytes have left the buffer before the reader goes on.
    wxFFile file(path, "ab");
    file.Write(bytes.data(), bytes.size());
}

void WriteAt(const wxString& path, long offset, const std::string& bytes)
{
    // This mode overwrites in place and keeps the rest of the file; "wb" would empty it first.
    wxFFile file(path, "r+b");
    file.Seek(offset);
    file.Write(bytes.data(), bytes.size());
}

// Written an hour ago, as far as its time says: a change now shows, however
// coarse the clock that stamps it.
void WriteOldFile(const wxString& path, const std::string& bytes)
{
    WriteFile(path, bytes);
    // Set after the writing, which would stamp the present time again.
    const wxDateTime hourAgo = wxDateTime::Now() - wxTimeSpan::Hour();
    wxFileName(path).SetTimes(&hourAgo, &hourAgo, nullptr);
}

} // namespace

// A file still being written (a download, a sync client) while it is read:
// it grows, is cut short or rewritten in either pass. The reading keeps to
// what it surveyed and refuses the file, taking nothing from it: never a
// file read past its size, nor one reported read whole on part of it.
TEST(QifFiles, AFileThatChangesWhileItIsReadIsRefused)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("bank.qif");
    std::string text = "!Type:Bank\n";
    for (int i = 0; i < 120000; ++i)
        text += "D1/2/25\nT-1.00\nPShop\n^\n";
    // Each record is 23 bytes, so the text has 2,760,011 bytes against the 2,097,152 asked for.
    ASSERT_GT(text.size(), 2u << 20) << "more than two blocks, so that each pass hears progress midway";
    // The last case replaces the header by one of equal length, so the file's size alone would not
    // give the change away.
    const struct
    {
        const char* what;
        bool second; // in the reading's second pass
        std::function<void()> change;
    } cases[] = {
        {"grows during the survey", false, [&] { AppendTo(path, "D1/3/25\nT-2.00\nPMore\n^\n"); }},
        {"grows during the reading", true, [&] { AppendTo(path, "D1/3/25\nT-2.00\nPMore\n^\n"); }},
        {"is cut short during the reading", true, [&] { ASSERT_EQ(truncate(path.fn_str(), 1000), 0); }},
        {"is rewritten during the reading", true, [&] { WriteAt(path, 0, "!Type:Cash\n"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteOldFile(path, text);
        bool changed = false;
        QifFile file;
        // A marker: a refused reading must leave this one record in place, neither cleared nor
        // replaced.
        file.records.resize(1);
        const FileRead outcome =
            LoadQifFile(path, 2025, "Opening balance", "Transfer",
                        [&](long long done, long long total) {
                            // Progress runs over both passes, the survey filling the first half of
                            // total and the reading the second.
                            const bool second = done > total / 2;
                            // Changes the file once, strictly inside the chosen pass: the
                            // remainder is zero at the start, at the border between the passes and
                            // at the end.
                            if (!changed && second == c.second && done % (total / 2) != 0)
                            {
                                changed = true;
                                c.change();
                            }
                            return true;
                        },
                        &file);
        // Without this, a reading that gave no progress midway would leave the case untested.
        EXPECT_TRUE(changed);
        EXPECT_EQ(outcome, FileRead::Changed);
        EXPECT_EQ(file.records.size(), 1u) << "the earlier result is left as it was";
    }
    // The control: the same text left alone is read whole, so the refusals above come from the
    // changes.
    WriteFile(path, text);
    QifFile file;
    EXPECT_EQ(LoadQifFile(path, 2025, "Opening balance", "Transfer", ReadProgress(), &file), FileRead::Done);
    EXPECT_EQ(file.records.size(), 120000u);
}
