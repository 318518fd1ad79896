/*
 * Turns QIF text into transaction records, then matches their codes and names to the lists the
 * caller loaded. ReadQifLines feeds lines to QifParser, whose state follows the sections: the
 * first bank, cash or card section that holds transactions or an unreadable value becomes the
 * result, and later ones are merely counted. The order of day and month is settled at a section's
 * end, so dates are carried in both orders until then. SettleQifRecords is a separate pass over
 * the finished records; it changes them in place and adds to the reader what it learns on the way.
 */
#include "qif/qifreader.h"

#include "database/currentyear.h"
#include "foundation/text.h"
#include "foundation/utf8.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cstdint>

namespace
{

// A line of the file, or a part of one: UTF-8 bytes seen in place.
using Text = std::string_view;

// ASCII digits only, whatever the locale; the amount and date loops subtract '0' on the strength
// of it.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the blank at i: a space, or the no-break (U+00A0) and narrow
// no-break (U+202F) spaces some programs group digits with; 0 when none.
std::size_t BlankAt(Text text, std::size_t i)
{
    // Past the end gives 0, so a sequence cut short by the end of the text matches nothing. The
    // cast makes the comparisons with 0xC2 and 0xE2 hold where char is signed.
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned char c = byte(i);
    if (c == ' ' || c == '\t')
        return 1;
    if (c == 0xC2 && byte(i + 1) == 0xA0)
        return 2;
    if (c == 0xE2 && byte(i + 1) == 0x80 && byte(i + 2) == 0xAF)
        return 3;
    return 0;
}

// Whether the text, from its first character that is not a blank when
// skipBlanks, starts with prefix (lower-case ASCII) in any case.
bool StartsNoCase(Text line, const char* prefix, bool skipBlanks = false)
{
    std::size_t i = 0;
    // Does not run at all without skipBlanks; with it, stops at the first character that is no
    // blank.
    for (std::size_t blank = 0; skipBlanks && (blank = BlankAt(line, i)) > 0;)
        i += blank;
    for (; *prefix != '\0'; ++prefix, ++i)
    {
        if (i >= line.size())
            return false;
        char c = line[i];
        // Folds the line only, which is why prefix must already be in lower case.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *prefix)
            return false;
    }
    return true;
}

// A header line names a section; settings lines do not.
bool IsSetting(Text line)
{
    return StartsNoCase(line, "!option:") || StartsNoCase(line, "!clear:");
}

bool IsHeader(Text line)
{
    return !line.empty() && line[0] == '!' && !IsSetting(line);
}

// Compares beginnings only, so text after the type is not looked at; blanks before the "!" are
// accepted.
bool IsReadSection(Text line)
{
    return StartsNoCase(line, "!type:bank", true) || StartsNoCase(line, "!type:cash", true) ||
           StartsNoCase(line, "!type:ccard", true);
}

// The numbers of a date value and the length of each.
struct DateParts
{
    // Numbers in the order of the file. The lengths are needed beside the values to tell a
    // four-digit year from a short one.
    long part[3] = {0, 0, 0};
    std::size_t length[3] = {0, 0, 0};
};

// Splits at blanks and at / - . ' in any number and mix: "1/ 5'03" gives 1, 5, 3 with lengths 1,
// 1, 2. Any other character, or a count other than three, gives false, and parts may then be half
// filled.
bool ReadDateParts(Text value, DateParts* parts)
{
    int count = 0;
    std::size_t i = 0;
    const std::size_t n = value.size();
    while (i < n)
    {
        if (const std::size_t blank = BlankAt(value, i))
        {
            i += blank;
            continue;
        }
        const char c = value[i];
        if (IsDigit(c))
        {
            // A fourth number is refused before it could be written past the end of the arrays.
            if (count == 3)
                return false;
            long number = 0;
            std::size_t digits = 0;
            while (i < n && IsDigit(value[i]))
            {
                // Digits after the sixth are counted but not added, so the number cannot overflow;
                // ResolveDate then refuses the part for its length.
                if (digits < 6)
                    number = number * 10 + (value[i] - '0');
                ++digits;
                ++i;
            }
            parts->part[count] = number;
            parts->length[count] = digits;
            ++count;
            continue;
        }
        if (c != '/' && c != '-' && c != '.' && c != '\'')
            return false;
        ++i;
    }
    return count == 3;
}

// Places the year from 50 years before todayYear to 49 after. With 2024, 73 gives 2073 but 74
// gives 1974; with 2080, 20 gives 2120.
long NearestCentury(long twoDigits, long todayYear)
{
    long year = todayYear - todayYear % 100 + twoDigits;
    if (year - todayYear >= 50)
        year -= 100;
    else if (todayYear - year > 50)
        year += 100;
    return year;
}

bool ValidDate(long year, long month, long day)
{
    // The month is checked before the cast below, since wxDateTime::Month counts from 0 for
    // January and takes no other values here. Leap years come from GetNumberOfDays.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
}

// The date of the parts in one order, as YYYYMMDD; 0 when they make no date.
std::int32_t ResolveDate(const DateParts& parts, bool dayFirst, long todayYear)
{
    const long* part = parts.part;
    const std::size_t* length = parts.length;
    long year = 0, month = 0, day = 0;
    // A first part of four digits is read as year, month, day whatever dayFirst says, so such a
    // date gives no hint of the order.
    if (length[0] == 4)
    {
        year = part[0];
        month = part[1];
        day = part[2];
        if (length[1] > 2 || length[2] > 2)
            return 0;
    }
    else
    {
        if (length[0] > 2 || length[1] > 2)
            return 0;
        if (length[2] == 4)
            year = part[2];
        else if (length[2] <= 2)
            year = NearestCentury(part[2], todayYear);
        else
            return 0;
        // "13/02/24" read month first has month 13 and ends as 0; read day first, with todayYear
        // 2024, it gives 20240213.
        month = dayFirst ? part[1] : part[0];
        day = dayFirst ? part[0] : part[1];
    }
    if (!ValidDate(year, month, day))
        return 0;
    return static_cast<std::int32_t>(year * 10000 + month * 100 + day);
}

std::int32_t ReadDate(Text value, bool dayFirst, long todayYear)
{
    DateParts parts;
    return ReadDateParts(value, &parts) ? ResolveDate(parts, dayFirst, todayYear) : 0;
}

// A "T" or "U" value as signed cents (see ParseQifAmount).
bool ReadAmount(Text value, long* cents)
{
    bool negative = false;
    std::size_t i = 0;
    // Passes blanks and apostrophes before the sign; those further on are left out by the loop
    // below.
    const auto skip = [&] {
        for (;;)
        {
            if (const std::size_t blank = BlankAt(value, i))
                i += blank;
            else if (i < value.size() && value[i] == '\'')
                ++i;
            else
                return;
        }
    };
    skip();
    // One sign at most, and in front: a second one reaches the loop below and makes the value
    // unreadable.
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    // The kept characters: digits and marks, blanks and apostrophes left out.
    char kept[64];
    std::size_t count = 0;
    std::size_t mark = static_cast<std::size_t>(-1);
    bool digits = false;
    while (i < value.size())
    {
        if (const std::size_t blank = BlankAt(value, i))
        {
            i += blank;
            continue;
        }
        const char c = value[i++];
        if (c == '\'')
            continue;
        // Overwritten at each mark, so it ends as the position of the last one.
        if (c == ',' || c == '.')
            mark = count;
        else if (IsDigit(c))
            digits = true;
        else
            return false;
        if (count == sizeof kept)
            return false;
        kept[count++] = c;
    }
    if (!digits)
        return false;
    // The last mark is a decimal mark when one or two digits follow it, else it groups digits.
    // "1,234.56" has its last mark at 5 of 8 characters, so 2 decimals and 123456 cents; "1.234"
    // has 3 and means 1234 units, 123400 cents.
    const std::size_t decimals = mark == static_cast<std::size_t>(-1) ? 0 : count - mark - 1;
    const bool decimalMark = decimals == 1 || decimals == 2;

    long units = 0;
    int unitDigits = 0;
    const std::size_t unitsEnd = decimalMark ? mark : count;
    for (std::size_t k = 0; k < unitsEnd; ++k)
    {
        if (!IsDigit(kept[k]))
            continue;
        // Leading zeros are passed over so that they do not use up the 15 digits allowed.
        if (units == 0 && kept[k] == '0')
            continue;
        // With at most 15 digits of units the cents stay below 10^17, within a 64-bit long.
        if (++unitDigits > 15)
            return false;
        units = units * 10 + (kept[k] - '0');
    }
    long fraction = 0;
    if (decimalMark)
    {
        // Nothing but digits can follow the last mark, so these characters need no check. A single
        // decimal counts as tenths: "12,5" gives 50 here and 1250 in all.
        fraction = kept[mark + 1] - '0';
        fraction = fraction * 10 + (decimals == 2 ? kept[mark + 2] - '0' : 0);
    }
    // *cents is written here alone, so a refused value leaves the caller's number as it was.
    const long total = units * 100 + fraction;
    *cents = negative ? -total : total;
    return true;
}

bool SameText(const wxString& a, const wxString& b)
{
    return a.CmpNoCase(b) == 0;
}

bool IsOpeningBalancePayee(const wxString& payee, const wxString& translated)
{
    wxString name = payee;
    name.Trim(true).Trim(false);
    // The English phrase is matched in every language. An empty translation is left out, or a
    // record without a payee would match it.
    return SameText(name, "Opening Balance") || (!translated.empty() && SameText(name, translated));
}

// Reads the lines of a file as they come, keeping only the records of the
// section read. Whether a section's dates are day first is known only at its
// end: until then each record holds its date read month first (as its
// operation date) and day first (as its accounting date).
class QifParser
{
public:
    QifParser(long todayYear, const wxString& openingBalancePhrase, const wxString& transferCategory,
              long long dateLines)
        : todayYear(todayYear), openingBalancePhrase(openingBalancePhrase),
          transferCategory(Utf8Of(transferCategory)), dateLines(dateLines)
    {
    }

    // Reads lines up to the end of the next record of the section read (its
    // "^"): QifMore, or QifLast when no line is left.
    int GetRecord(TextLines& lines)
    {
        Text line;
        // Counts each line it is given, from 1 and across calls, inside sections or not; error
        // lines and record lines are these numbers.
        while (lines.Next(&line))
            if (Line(line, ++lineNumber))
                return QifMore;
        return QifLast;
    }

    // No header follows the last section, so it is closed here. The result is moved out, which
    // makes this the parser's last call.
    QifFile Finish()
    {
        if (state != State::Outside)
            EndSection();
        return std::move(file);
    }

private:
    // A section opens from Outside, to Reading until one has been kept and to Counting after that;
    // EndSection goes back to Outside.
    enum class State
    {
        Outside,
        Reading,  // the section that may be the one read
        Counting, // a section after it
    };

    // True when the line ended a record of the section read.
    bool Line(Text line, long number)
    {
        if (state != State::Outside)
        {
            // Settings lines do not end a section. A header does, and then falls through to the
            // test below, as the same line may open the next one.
            if (!IsHeader(line))
            {
                if (state == State::Reading)
                    return SectionLine(line, number);
                if (!line.empty() && line[0] == 'D')
                    holdsDates = true;
                return false;
            }
            EndSection();
        }
        if (!IsReadSection(line))
            return false;
        // Everything EndSection judges by is reset here, so that no evidence or fault passes from
        // one section to the next.
        state = read ? State::Counting : State::Reading;
        holdsDates = false;
        section = QifFile();
        NewRecord();
        dayFirstEvidence = false;
        firstMonthFirstFault = firstDayFirstFault = firstAmountFault = 0;
        return false;
    }

    // The amount and the transfer mark are held beside the record and must be reset with it, else
    // a record without an "L" line would pass for a transfer like the one before.
    void NewRecord()
    {
        record = QifRecord();
        signedAmount = 0;
        transfer = false;
    }

    // True at the record's end.
    bool SectionLine(Text line, long number)
    {
        if (line.empty())
            return false;
        const char letter = line[0];
        if (letter == '^')
        {
            EndRecord();
            return true;
        }
        const Text value = line.substr(1);
        bool field = true;
        switch (letter)
        {
        case 'D':
        {
            // Day first when some date cannot be month first but can be day first.
            DateParts parts;
            const bool split = ReadDateParts(value, &parts);
            // "25/12/03" is such a date, "05/12/03" is not. The fixed year 2000 keeps this test
            // independent of todayYear, which the dates kept below do use.
            if (split && !ResolveDate(parts, false, 2000) && ResolveDate(parts, true, 2000))
                dayFirstEvidence = true;
            const std::int32_t monthFirst = split ? ResolveDate(parts, false, todayYear) : 0;
            const std::int32_t dayFirst = split ? ResolveDate(parts, true, todayYear) : 0;
            // Each order keeps its own first fault, because the order that counts is not known
            // yet: "25/12/03" is a fault month first and does no harm if the section proves day
            // first.
            if (monthFirst == 0 && firstMonthFirstFault == 0)
                firstMonthFirstFault = number;
            if (dayFirst == 0 && firstDayFirstFault == 0)
                firstDayFirstFault = number;
            record.dateOperation = CompactDate(monthFirst);
            record.dateComptabilisation = CompactDate(dayFirst);
            record.hasDate = monthFirst != 0 || dayFirst != 0;
            break;
        }
        case 'T':
        case 'U':
            // "T" and "U" fill the same amount, so the later readable one stands. An unreadable
            // one makes the whole section unreadable at its end.
            if (!ReadAmount(value, &signedAmount))
            {
                if (firstAmountFault == 0)
                    firstAmountFault = number;
                break;
            }
            record.hasAmount = true;
            break;
        case 'P':
            record.tier = value;
            break;
        case 'L':
        {
            const std::size_t close = value.find(']');
            // "[Savings]/x" is a transfer with "Savings"; what follows the bracket is dropped.
            // Without a closing bracket the value is a plain category.
            if (!value.empty() && value[0] == '[' && close != Text::npos)
            {
                transfer = true;
                record.categorie = value.substr(1, close - 1);
            }
            else
            {
                transfer = false;
                record.categorie = value;
            }
            break;
        }
        case 'M':
            record.note = value;
            break;
        case 'N':
            record.code = value;
            break;
        default:
            field = false; // C, splits (S, E, $), addresses, settings and the like
            break;
        }
        // The record's line is that of its first known field, even one whose value could not be
        // read.
        if (field && !record.hasContent)
        {
            record.hasContent = true;
            record.line = static_cast<int>(number);
        }
        return false;
    }

    void EndRecord()
    {
        if (record.hasAmount)
        {
            // The sign moves into the letter and the amount is kept positive: -1250 becomes "D"
            // and 1250. Zero counts as a credit.
            record.debitCredit = signedAmount < 0 ? "D" : "C";
            record.montant = signedAmount < 0 ? -signedAmount : signedAmount;
            record.montantEnCentimes = record.montant;
        }
        if (transfer && IsOpeningBalancePayee(record.tier.ToWx(), openingBalancePhrase))
        {
            record.openingBalance = true;
            // The first opening balance of the section stands; later ones are marked but their
            // amounts are not used. One without an amount gives 0.
            if (!section.hasOpeningBalance)
            {
                section.hasOpeningBalance = true;
                section.openingBalance = signedAmount;
            }
        }
        else if (transfer)
        {
            // A transfer: the other account is the third party.
            record.tier = std::move(record.categorie);
            // Must come after the move above, which takes the account's name out of this field.
            // The payee read from "P" is replaced.
            record.categorie = transferCategory;
        }
        // Nothing after a fault is kept: the file will not be imported.
        if (firstAmountFault == 0)
        {
            if (record.IsTransaction())
            {
                // Room is taken at the first transaction, so a section without one reserves
                // nothing.
                if (section.records.empty())
                    ReserveRoom(section.records, dateLines);
                section.records.push_back(std::move(record));
            }
            else if (!record.openingBalance && (record.hasDate || record.hasAmount))
                section.skippedLines.push_back(record.line);
        }
        // Also needed because the record may just have been moved from.
        NewRecord();
    }

    void EndSection()
    {
        const State ended = state;
        state = State::Outside;
        if (ended == State::Counting)
        {
            if (holdsDates)
                ++file.sectionsLeft;
            return;
        }
        EndRecord(); // a last record without its "^"
        section.dayFirst = dayFirstEvidence;
        // Only the faults of the order chosen count. A file with both "25/12/03" and "12/25/03" is
        // day first and fails at the second date.
        const long dateFault = section.dayFirst ? firstDayFirstFault : firstMonthFirstFault;
        long fault = dateFault;
        // The earlier line is reported: a date fault at 40 and an amount fault at 12 give 12.
        if (firstAmountFault != 0 && (fault == 0 || firstAmountFault < fault))
            fault = firstAmountFault;
        if (fault != 0)
        {
            // What was read before the fault is cleared, so an unreadable section gives its error
            // line and no partial data.
            section.result = QifUnreadable;
            section.errorLine = fault;
            section.records.clear();
            section.skippedLines.clear();
            section.openingBalance = 0;
            section.hasOpeningBalance = false;
        }
        // Both fields end with the date in the order chosen, dropping the other reading.
        for (QifRecord& kept : section.records)
        {
            if (section.dayFirst)
                kept.dateOperation = kept.dateComptabilisation;
            else
                kept.dateComptabilisation = kept.dateOperation;
        }
        // An unreadable section also ends the search, so its error is not hidden by a later
        // section. An empty one lets the search go on, but the first such section is kept in case
        // nothing better follows.
        read = section.result == QifUnreadable || !section.records.empty();
        if (read || !file.found)
            file = std::move(section);
        // Set after the move, which replaces the whole of file.
        file.found = true;
    }

    const long todayYear;
    const wxString openingBalancePhrase;
    const std::string transferCategory;
    const long long dateLines; // no more transactions than this; -1 unknown

    long lineNumber = 0;
    // The section kept so far. Once read is true it is not replaced, so sectionsLeft can be
    // counted in it.
    QifFile file;
    bool read = false;
    State state = State::Outside;
    bool holdsDates = false;

    // The section in progress; EndSection moves it into file or drops it.
    QifFile section;
    bool dayFirstEvidence = false;
    // Lines of the first fault of each kind; 0 means none, as lines count from 1.
    long firstMonthFirstFault = 0;
    long firstDayFirstFault = 0;
    long firstAmountFault = 0;

    QifRecord record;
    // In cents, negative for a debit.
    long signedAmount = 0;
    bool transfer = false;
};

std::wstring CodeKey(const wxString& code)
{
    return code.ToStdWstring();
}

// The instrument of a code: known, an instrument's own name, or asked. Every
// cheque number shares one answer.
bool TranslateCode(QifReader& reader, const wxString& code, wxString* instrument)
{
    // An entry for this very code comes first, even for a number, ahead of the answer the cheques
    // share.
    const auto known = reader.codes.find(CodeKey(code));
    if (known != reader.codes.end())
    {
        *instrument = known->second;
        return true;
    }
    if (reader.instrumentNames.Index(code, true) != wxNOT_FOUND)
    {
        // Remembered for the next records but not listed in newQuickenCodes, which takes only what
        // askCode answered.
        reader.codes[CodeKey(code)] = code;
        *instrument = code;
        return true;
    }
    const bool cheque = AllDigits(code);
    // Codes made of digits alone are looked up under "#". If the answer for 1234 was to keep 1234,
    // "#" is stored, and 1235 then becomes its own instrument without a question; if it was
    // another name, every such number gets that name.
    const std::wstring key = CodeKey(cheque ? wxString(QifChequeNumbersCode) : code);
    wxString stored;
    const auto chequeAnswer = cheque ? reader.codes.find(key) : reader.codes.end();
    if (chequeAnswer != reader.codes.end())
        stored = chequeAnswer->second;
    else
    {
        wxString answer;
        // No way to ask, or no answer given, refuses the code and leaves the reader unchanged.
        if (!reader.askCode || !reader.askCode(code, cheque, &answer))
            return false;
        // Kept: each cheque keeps its own number.
        stored = cheque && answer == code ? wxString(QifChequeNumbersCode) : answer;
        reader.codes[key] = stored;
        // The two lists run in parallel: the same index holds a code and its instrument.
        reader.newQuickenCodes.Add(cheque ? wxString(QifChequeNumbersCode) : code);
        reader.newCodeInstruments.Add(stored);
    }
    *instrument = cheque && stored == QifChequeNumbersCode ? code : stored;
    return true;
}

// A name as the lists know it, or a new one. settled keeps what each
// spelling of the file became: a file names the same few parties over and
// over.
void Settle(QifNameSet& known, wxArrayString& added, CompactText& name,
            std::unordered_map<std::string, CompactText>& settled)
{
    if (name.empty())
        return;
    // Copied before name changes, because the cache is keyed by the file's spelling and not by the
    // settled one.
    std::string spelling(name.View());
    const auto done = settled.find(spelling);
    if (done != settled.end())
    {
        name = done->second;
        return;
    }
    const wxString text = name.ToWx();
    // The stored spelling replaces the file's, so one party does not appear under several
    // spellings.
    if (const wxString* stored = known.Find(text))
        name = CompactText(*stored);
    else
    {
        // Put in known as well, so that Find can give it for later spellings instead of their
        // being listed as new again.
        known.Add(text);
        added.Add(text);
    }
    settled.emplace(std::move(spelling), name);
}

} // namespace

// Serves twice in reader.codes: as the key all cheque numbers share, and as the answer meaning
// that each keeps its number.
const char* const QifChequeNumbersCode = "#";

// Compares folded names and gives the spelling stored, or null. The pointer leads into the set
// itself, so copy the text before changing the set.
const wxString* QifNameSet::Find(const wxString& name) const
{
    const auto found = names.find(Fold(name));
    return found == names.end() ? nullptr : &found->second;
}

wxString DecodeQifText(const std::string& bytes)
{
    return DecodeTextBytes(bytes);
}

// The room hint is the smaller of two bounds: a file of 1200 bytes gives at most 101, and a count
// of -1, for unknown, passes through.
QifFile ReadQifLines(TextLines& lines, long todayYear, const wxString& openingBalancePhrase,
                     const wxString& transferCategory)
{
    // A transaction takes a "D" line, and 12 bytes at the least.
    QifParser parser(todayYear, openingBalancePhrase, transferCategory,
                     std::min<long long>(lines.Counted(), lines.Size() / 12 + 1));
    // The body is empty because the parser gathers the records itself; Finish must wait for the
    // last line.
    while (parser.GetRecord(lines) == QifMore)
    {
    }
    return parser.Finish();
}

QifFile ReadQifFile(const wxString& text, long todayYear, const wxString& openingBalancePhrase,
                    const wxString& transferCategory)
{
    TextLines lines;
    // 'D' is the letter whose lines are counted, which the room hint in ReadQifLines relies on.
    lines.OpenBytes(Utf8Of(text), 'D');
    return ReadQifLines(lines, todayYear, openingBalancePhrase, transferCategory);
}

FileRead LoadQifFile(const wxString& path, long todayYear, const wxString& openingBalancePhrase,
                     const wxString& transferCategory, const ReadProgress& progress, QifFile* file)
{
    TextLines lines;
    const FileRead opened = lines.OpenFile(path, 'D', progress);
    if (opened != FileRead::Done)
        return opened;
    QifFile read = ReadQifLines(lines, todayYear, openingBalancePhrase, transferCategory);
    // Checked again after the parse, since reading can fail after a good opening; *file is then
    // left alone rather than given part of the data.
    if (lines.Outcome() == FileRead::Done)
        *file = std::move(read);
    return lines.Outcome();
}

bool ParseQifDate(const wxString& value, bool dayFirst, long todayYear, wxString* iso)
{
    // Reads the value in the order asked, with no guess from other dates; *iso is left as it was
    // when that makes no date.
    const std::int32_t date = ReadDate(Utf8Of(value), dayFirst, todayYear);
    if (date == 0)
        return false;
    *iso = CompactDate(date).ToWx();
    return true;
}

bool ParseQifAmount(const wxString& value, long* cents)
{
    return ReadAmount(Utf8Of(value), cents);
}

// Stops at the first code left without an instrument. Records before it are already changed, and
// the reader keeps the names and codes added so far.
int SettleQifRecords(QifReader& reader, std::vector<QifRecord>& records)
{
    // One cache for each list, as the same spelling may be both a third party and a category.
    std::unordered_map<std::string, CompactText> tiers, categories;
    for (QifRecord& record : records)
    {
        if (!record.code.empty())
        {
            wxString instrument;
            if (!TranslateCode(reader, record.code.ToWx(), &instrument))
                return QifRefused;
            record.instrument = CompactText(instrument);
        }
        Settle(reader.knownTiers, reader.newTiers, record.tier, tiers);
        Settle(reader.knownCategories, reader.newCategories, record.categorie, categories);
    }
    return QifLast;
}

wxString FiscalYearLabelOfDate(const wxString& iso, long startMonth, long endMonth)
{
    long year = 0, month = 0;
    // Takes year and month by position, so "2024-03-15" gives 2024 and 3 and the day is not looked
    // at. Text that is too short or not numeric gives an empty label.
    if (iso.length() < 7 || !iso.Left(4).ToLong(&year) || !iso.Mid(5, 2).ToLong(&month))
        return wxString();
    return FiscalYearOf(startMonth, endMonth, year, month).label;
}
