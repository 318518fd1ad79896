#include "qif/qifreader.h"

#include "database/currentyear.h"
#include "foundation/text.h"

#include <wx/datetime.h>

namespace
{

// A part of the file's text, seen in place: reading never copies a line.
struct Piece
{
    const wchar_t* text = nullptr;
    size_t length = 0;

    wchar_t operator[](size_t i) const { return text[i]; }
    bool empty() const { return length == 0; }
    Piece Rest(size_t from) const { return from >= length ? Piece{text + length, 0} : Piece{text + from, length - from}; }
    wxString Str() const { return wxString(text, length); }
};

Piece PieceOf(const wxString& value)
{
    return Piece{value.wc_str(), value.length()};
}

bool IsDigit(wchar_t c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(wchar_t c)
{
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x202F;
}

// Whether the piece, from its first character that is not a blank when
// skipBlanks, starts with prefix (lower-case ASCII) in any case.
bool StartsNoCase(Piece line, const char* prefix, bool skipBlanks = false)
{
    size_t i = 0;
    while (skipBlanks && i < line.length && IsBlank(line[i]))
        ++i;
    for (; *prefix != '\0'; ++prefix, ++i)
    {
        if (i >= line.length)
            return false;
        wchar_t c = line[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<wchar_t>(c - 'A' + 'a');
        if (c != static_cast<wchar_t>(*prefix))
            return false;
    }
    return true;
}

// A header line names a section; settings lines do not.
bool IsSetting(Piece line)
{
    return StartsNoCase(line, "!option:") || StartsNoCase(line, "!clear:");
}

bool IsHeader(Piece line)
{
    return !line.empty() && line[0] == '!' && !IsSetting(line);
}

bool IsReadSection(Piece line)
{
    return StartsNoCase(line, "!type:bank", true) || StartsNoCase(line, "!type:cash", true) ||
           StartsNoCase(line, "!type:ccard", true);
}

// The numbers of a date value and the length of each.
bool DateParts(Piece value, long part[3], size_t length[3])
{
    int count = 0;
    size_t i = 0;
    const size_t n = value.length;
    while (i < n)
    {
        const wchar_t c = value[i];
        if (IsBlank(c))
        {
            ++i;
            continue;
        }
        if (IsDigit(c))
        {
            if (count == 3)
                return false;
            long number = 0;
            size_t digits = 0;
            while (i < n && IsDigit(value[i]))
            {
                if (digits < 6)
                    number = number * 10 + (value[i] - '0');
                ++digits;
                ++i;
            }
            part[count] = number;
            length[count] = digits;
            ++count;
            continue;
        }
        if (c != '/' && c != '-' && c != '.' && c != '\'')
            return false;
        ++i;
    }
    return count == 3;
}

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
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
}

// Month and day of a date value in one order; false when they make no date.
bool ReadDate(Piece value, bool dayFirst, long todayYear, long* year, long* month, long* day)
{
    long part[3] = {0, 0, 0};
    size_t length[3] = {0, 0, 0};
    if (!DateParts(value, part, length))
        return false;
    if (length[0] == 4)
    {
        *year = part[0];
        *month = part[1];
        *day = part[2];
        return length[1] <= 2 && length[2] <= 2 && ValidDate(*year, *month, *day);
    }
    if (length[0] > 2 || length[1] > 2)
        return false;
    if (length[2] == 4)
        *year = part[2];
    else if (length[2] <= 2)
        *year = NearestCentury(part[2], todayYear);
    else
        return false;
    *month = dayFirst ? part[1] : part[0];
    *day = dayFirst ? part[0] : part[1];
    return ValidDate(*year, *month, *day);
}

wxString Iso(long year, long month, long day)
{
    const wchar_t text[] = {static_cast<wchar_t>('0' + year / 1000 % 10), static_cast<wchar_t>('0' + year / 100 % 10),
                            static_cast<wchar_t>('0' + year / 10 % 10),   static_cast<wchar_t>('0' + year % 10),
                            '-',
                            static_cast<wchar_t>('0' + month / 10),       static_cast<wchar_t>('0' + month % 10),
                            '-',
                            static_cast<wchar_t>('0' + day / 10),         static_cast<wchar_t>('0' + day % 10)};
    return wxString(text, 10);
}

bool SameText(const wxString& a, const wxString& b)
{
    return a.CmpNoCase(b) == 0;
}

bool IsOpeningBalancePayee(const wxString& payee, const wxString& translated)
{
    wxString name = payee;
    name.Trim(true).Trim(false);
    return SameText(name, "Opening Balance") || (!translated.empty() && SameText(name, translated));
}

std::wstring CodeKey(const wxString& code)
{
    return code.ToStdWstring();
}

// The instrument of a code: known, an instrument's own name, or asked. Every
// cheque number shares one answer.
bool TranslateCode(QifReader& reader, const wxString& code, wxString* instrument)
{
    const auto known = reader.codes.find(CodeKey(code));
    if (known != reader.codes.end())
    {
        *instrument = known->second;
        return true;
    }
    if (reader.instrumentNames.Index(code, true) != wxNOT_FOUND)
    {
        reader.codes[CodeKey(code)] = code;
        *instrument = code;
        return true;
    }
    const bool cheque = AllDigits(code);
    const std::wstring key = CodeKey(cheque ? wxString(QifChequeNumbersCode) : code);
    wxString stored;
    const auto chequeAnswer = cheque ? reader.codes.find(key) : reader.codes.end();
    if (chequeAnswer != reader.codes.end())
        stored = chequeAnswer->second;
    else
    {
        wxString answer;
        if (!reader.askCode || !reader.askCode(code, cheque, &answer))
            return false;
        // Kept: each cheque keeps its own number.
        stored = cheque && answer == code ? wxString(QifChequeNumbersCode) : answer;
        reader.codes[key] = stored;
        reader.newQuickenCodes.Add(cheque ? wxString(QifChequeNumbersCode) : code);
        reader.newCodeInstruments.Add(stored);
    }
    *instrument = cheque && stored == QifChequeNumbersCode ? code : stored;
    return true;
}

// A name as the lists know it, or a new one.
void Settle(QifNameSet& known, wxArrayString& added, wxString& name)
{
    if (name.empty())
        return;
    if (const wxString* stored = known.Find(name))
        name = *stored;
    else
    {
        known.Add(name);
        added.Add(name);
    }
}

using Lines = std::vector<Piece>;

bool DatesAreDayFirst(const Lines& lines, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i)
    {
        const Piece line = lines[i];
        if (line.empty() || line[0] != 'D')
            continue;
        long year = 0, month = 0, day = 0;
        if (!ReadDate(line.Rest(1), false, 2000, &year, &month, &day) &&
            ReadDate(line.Rest(1), true, 2000, &year, &month, &day))
            return true;
    }
    return false;
}

// A "T" or "U" value as signed cents (see ParseQifAmount).
bool ReadAmount(Piece value, long* cents)
{
    bool negative = false;
    size_t i = 0;
    const auto skip = [&] {
        while (i < value.length && (IsBlank(value[i]) || value[i] == '\''))
            ++i;
    };
    skip();
    if (i < value.length && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    // The kept characters: digits and marks, blanks and apostrophes left out.
    wchar_t kept[64];
    size_t count = 0;
    size_t mark = static_cast<size_t>(-1);
    bool digits = false;
    for (; i < value.length; ++i)
    {
        const wchar_t c = value[i];
        if (IsBlank(c) || c == '\'')
            continue;
        if (c == ',' || c == '.')
            mark = count;
        else if (IsDigit(c))
            digits = true;
        else
            return false;
        if (count == sizeof kept / sizeof kept[0])
            return false;
        kept[count++] = c;
    }
    if (!digits)
        return false;
    const size_t decimals = mark == static_cast<size_t>(-1) ? 0 : count - mark - 1;
    const bool decimalMark = decimals == 1 || decimals == 2;

    long units = 0;
    int unitDigits = 0;
    const size_t unitsEnd = decimalMark ? mark : count;
    for (size_t k = 0; k < unitsEnd; ++k)
    {
        if (!IsDigit(kept[k]))
            continue;
        if (units == 0 && kept[k] == '0')
            continue;
        if (++unitDigits > 15)
            return false;
        units = units * 10 + (kept[k] - '0');
    }
    long fraction = 0;
    if (decimalMark)
    {
        fraction = kept[mark + 1] - '0';
        fraction = fraction * 10 + (decimals == 2 ? kept[mark + 2] - '0' : 0);
    }
    const long total = units * 100 + fraction;
    *cents = negative ? -total : total;
    return true;
}

// One reading of a section's lines.
struct SectionReader
{
    const Lines& lines;
    size_t at;
    size_t end;
    long todayYear;
    bool dayFirst;
    const wxString& openingBalancePhrase;
    const wxString& transferCategory;
    long errorLine = 0;
};

// Reads the record from reader.at to its "^" or the end of the section.
int ReadRecord(SectionReader& reader, QifFile& file, QifRecord& record)
{
    record.rapprochement = "R";
    long signedAmount = 0;
    bool transfer = false;
    while (reader.at < reader.end)
    {
        const Piece line = reader.lines[reader.at];
        const long lineNumber = static_cast<long>(reader.at) + 1;
        ++reader.at;
        if (line.empty())
            continue;
        const wchar_t letter = line[0];
        if (letter == '^')
            break;
        const Piece value = line.Rest(1);
        bool field = true;
        switch (letter)
        {
        case 'D':
        {
            long year = 0, month = 0, day = 0;
            if (!ReadDate(value, reader.dayFirst, reader.todayYear, &year, &month, &day))
            {
                reader.errorLine = lineNumber;
                return QifUnreadable;
            }
            record.dateOperation = Iso(year, month, day);
            record.dateComptabilisation = record.dateOperation;
            record.hasDate = true;
            break;
        }
        case 'T':
        case 'U':
            if (!ReadAmount(value, &signedAmount))
            {
                reader.errorLine = lineNumber;
                return QifUnreadable;
            }
            record.hasAmount = true;
            break;
        case 'P':
            record.tier = value.Str();
            break;
        case 'L':
        {
            size_t close = 0;
            while (close < value.length && value[close] != ']')
                ++close;
            if (!value.empty() && value[0] == '[' && close < value.length)
            {
                transfer = true;
                record.categorie = wxString(value.text + 1, close - 1);
            }
            else
            {
                transfer = false;
                record.categorie = value.Str();
            }
            break;
        }
        case 'M':
            record.note = value.Str();
            break;
        case 'N':
            record.code = value.Str();
            break;
        default:
            field = false; // C, splits (S, E, $), addresses, settings and the like
            break;
        }
        if (field && !record.hasContent)
        {
            record.hasContent = true;
            record.line = lineNumber;
        }
    }

    if (record.hasAmount)
    {
        record.debitCredit = signedAmount < 0 ? "D" : "C";
        record.montant = signedAmount < 0 ? -signedAmount : signedAmount;
        record.montantEnCentimes = std::to_wstring(record.montant);
    }
    if (transfer && IsOpeningBalancePayee(record.tier, reader.openingBalancePhrase))
    {
        record.openingBalance = true;
        if (!file.hasOpeningBalance)
        {
            file.hasOpeningBalance = true;
            file.openingBalance = signedAmount;
        }
    }
    else if (transfer)
    {
        // A transfer: the other account is the third party.
        record.tier = record.categorie;
        record.categorie = reader.transferCategory;
    }
    return reader.at < reader.end ? QifMore : QifLast;
}

// Reads the lines from begin to end (a section's) into file.
void ReadSection(const Lines& lines, size_t begin, size_t end, long todayYear,
                 const wxString& openingBalancePhrase, const wxString& transferCategory, QifFile& file)
{
    file.dayFirst = DatesAreDayFirst(lines, begin, end);
    size_t ends = 0;
    for (size_t i = begin; i < end; ++i)
        if (!lines[i].empty() && lines[i][0] == '^')
            ++ends;
    file.records.reserve(ends + 1);
    SectionReader reader{lines, begin, end, todayYear, file.dayFirst, openingBalancePhrase, transferCategory};
    while (reader.at < reader.end)
    {
        QifRecord record;
        const int result = ReadRecord(reader, file, record);
        if (result == QifUnreadable)
        {
            file.result = QifUnreadable;
            file.errorLine = reader.errorLine;
            return;
        }
        if (record.IsTransaction())
            file.records.push_back(std::move(record));
        else if (!record.openingBalance && (record.hasDate || record.hasAmount))
            file.skippedLines.push_back(record.line);
    }
}

bool HoldsDates(const Lines& lines, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i)
        if (!lines[i].empty() && lines[i][0] == 'D')
            return true;
    return false;
}

// The lines of the text where they stand; ends of line "\r\n", "\n" or "\r".
Lines LinesOf(const std::wstring& text)
{
    Lines lines;
    lines.reserve(text.length() / 8 + 1);
    const wchar_t* data = text.data();
    const size_t n = text.length();
    size_t start = 0;
    for (size_t at = 0; at < n; ++at)
    {
        const wchar_t c = data[at];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(Piece{data + start, at - start});
        if (c == '\r' && at + 1 < n && data[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    if (start < n)
        lines.push_back(Piece{data + start, n - start});
    return lines;
}

} // namespace

const char* const QifChequeNumbersCode = "#";

const wxString* QifNameSet::Find(const wxString& name) const
{
    const auto found = names.find(Fold(name));
    return found == names.end() ? nullptr : &found->second;
}

wxString DecodeQifText(const std::string& bytes)
{
    return DecodeTextBytes(bytes);
}

bool LoadQifFile(const wxString& path, wxString* text)
{
    std::string bytes;
    if (!ReadFileBytes(path, &bytes))
        return false;
    *text = DecodeQifText(bytes);
    return true;
}

QifFile ReadQifFile(const wxString& text, long todayYear, const wxString& openingBalancePhrase,
                    const wxString& transferCategory)
{
    const std::wstring wide = text.ToStdWstring();
    const Lines lines = LinesOf(wide);
    QifFile file;
    bool read = false;
    size_t i = 0;
    const size_t n = lines.size();
    while (i < n)
    {
        if (!IsReadSection(lines[i]))
        {
            ++i;
            continue;
        }
        const size_t begin = i + 1;
        size_t end = begin;
        while (end < n && !IsHeader(lines[end]))
            ++end;
        if (read)
        {
            if (HoldsDates(lines, begin, end))
                ++file.sectionsLeft;
        }
        else
        {
            QifFile section;
            ReadSection(lines, begin, end, todayYear, openingBalancePhrase, transferCategory, section);
            read = section.result == QifUnreadable || !section.records.empty();
            if (read || !file.found)
                file = std::move(section);
            file.found = true;
        }
        i = end;
    }
    return file;
}

bool ParseQifDate(const wxString& value, bool dayFirst, long todayYear, wxString* iso)
{
    long year = 0, month = 0, day = 0;
    if (!ReadDate(PieceOf(value), dayFirst, todayYear, &year, &month, &day))
        return false;
    *iso = Iso(year, month, day);
    return true;
}

bool ParseQifAmount(const wxString& value, long* cents)
{
    return ReadAmount(PieceOf(value), cents);
}

int SettleQifRecords(QifReader& reader, std::vector<QifRecord>& records)
{
    for (QifRecord& record : records)
    {
        if (!record.code.empty() && !TranslateCode(reader, record.code, &record.instrument))
            return QifRefused;
        Settle(reader.knownTiers, reader.newTiers, record.tier);
        Settle(reader.knownCategories, reader.newCategories, record.categorie);
    }
    return QifLast;
}

wxString FiscalYearLabelOfDate(const wxString& iso, long startMonth, long endMonth)
{
    long year = 0, month = 0;
    if (iso.length() < 7 || !iso.Left(4).ToLong(&year) || !iso.Mid(5, 2).ToLong(&month))
        return wxString();
    return FiscalYearOf(startMonth, endMonth, year, month).label;
}
