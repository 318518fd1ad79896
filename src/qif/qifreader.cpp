#include "qif/qifreader.h"

#include "database/currentyear.h"
#include "foundation/text.h"

#include <wx/datetime.h>

namespace
{

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x202F;
}

// A header line names a section; settings lines do not.
bool IsSetting(const wxString& line)
{
    const wxString lower = line.Lower();
    return lower.StartsWith("!option:") || lower.StartsWith("!clear:");
}

bool IsHeader(const wxString& line)
{
    return line.StartsWith("!") && !IsSetting(line);
}

bool IsReadSection(const wxString& line)
{
    if (line.Find('!') == wxNOT_FOUND)
        return false;
    wxString type = line.Lower();
    type.Trim(false);
    return type.StartsWith("!type:bank") || type.StartsWith("!type:cash") || type.StartsWith("!type:ccard");
}

// The numbers of a date value and the length of each.
bool DateParts(const wxString& value, long part[3], size_t length[3])
{
    int count = 0;
    size_t i = 0;
    const size_t n = value.length();
    while (i < n)
    {
        const wxUniChar c = value[i];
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
bool ReadDate(const wxString& value, bool dayFirst, long todayYear, long* year, long* month, long* day)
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
    return wxString::Format("%04ld-%02ld-%02ld", year, month, day);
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

bool DatesAreDayFirst(const std::vector<wxString>& lines, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i)
    {
        const wxString& line = lines[i];
        if (line.empty() || line[0] != 'D')
            continue;
        long year = 0, month = 0, day = 0;
        const wxString value = line.Mid(1);
        if (!ReadDate(value, false, 2000, &year, &month, &day) && ReadDate(value, true, 2000, &year, &month, &day))
            return true;
    }
    return false;
}

// One reading of a section's lines.
struct SectionReader
{
    const std::vector<wxString>& lines;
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
        const wxString& line = reader.lines[reader.at];
        const long lineNumber = static_cast<long>(reader.at) + 1;
        ++reader.at;
        if (line.empty())
            continue;
        const wxUniChar letter = line[0];
        if (letter == '^')
            break;
        bool field = true;
        switch (letter.GetValue()) // never narrowed: a line may start with any character
        {
        case 'D':
            if (!ParseQifDate(line.Mid(1), reader.dayFirst, reader.todayYear, &record.dateOperation))
            {
                reader.errorLine = lineNumber;
                return QifUnreadable;
            }
            record.dateComptabilisation = record.dateOperation;
            record.hasDate = true;
            break;
        case 'T':
        case 'U':
            if (!ParseQifAmount(line.Mid(1), &signedAmount))
            {
                reader.errorLine = lineNumber;
                return QifUnreadable;
            }
            record.hasAmount = true;
            break;
        case 'P':
            record.tier = line.Mid(1);
            break;
        case 'L':
        {
            const int close = line.Find(']');
            if (line.length() > 1 && line[1] == '[' && close != wxNOT_FOUND)
            {
                transfer = true;
                record.categorie = line.Mid(2, static_cast<size_t>(close) - 2);
            }
            else
            {
                transfer = false;
                record.categorie = line.Mid(1);
            }
            break;
        }
        case 'M':
            record.note = line.Mid(1);
            break;
        case 'N':
            record.code = line.Mid(1);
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
        record.montantEnCentimes = wxString::Format("%ld", record.montant);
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
void ReadSection(const std::vector<wxString>& lines, size_t begin, size_t end, long todayYear,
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

bool HoldsDates(const std::vector<wxString>& lines, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i)
        if (!lines[i].empty() && lines[i][0] == 'D')
            return true;
    return false;
}

} // namespace

const char* const QifChequeNumbersCode = "#";

const wxString* QifNameSet::Find(const wxString& name) const
{
    const auto found = names.find(Fold(name));
    return found == names.end() ? nullptr : &found->second;
}

std::vector<wxString> DecodeQifText(const std::string& bytes)
{
    return SplitTextLines(DecodeTextBytes(bytes));
}

bool LoadQifFile(const wxString& path, std::vector<wxString>* lines)
{
    std::string bytes;
    if (!ReadFileBytes(path, &bytes))
        return false;
    *lines = DecodeQifText(bytes);
    return true;
}

QifFile ReadQifFile(std::vector<wxString> lines, long todayYear, const wxString& openingBalancePhrase,
                    const wxString& transferCategory)
{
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
    if (!ReadDate(value, dayFirst, todayYear, &year, &month, &day))
        return false;
    *iso = Iso(year, month, day);
    return true;
}
bool ParseQifAmount(const wxString& value, long* cents)
{
    wxString text;
    for (wxUniChar c : value)
        if (!IsBlank(c) && c != '\'')
            text += c;
    bool negative = false;
    if (text.StartsWith("-"))
    {
        negative = true;
        text.erase(0, 1);
    }
    else if (text.StartsWith("+"))
        text.erase(0, 1);
    if (text.empty())
        return false;

    size_t mark = wxString::npos;
    bool digits = false;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c == ',' || c == '.')
            mark = i;
        else if (IsDigit(c))
            digits = true;
        else
            return false;
    }
    if (!digits)
        return false;
    const size_t decimals = mark == wxString::npos ? 0 : text.length() - mark - 1;
    const bool decimalMark = decimals == 1 || decimals == 2;

    long units = 0;
    int unitDigits = 0;
    const size_t unitsEnd = decimalMark ? mark : text.length();
    for (size_t i = 0; i < unitsEnd; ++i)
    {
        if (!IsDigit(text[i]))
            continue;
        if (units == 0 && text[i] == '0')
            continue;
        if (++unitDigits > 15)
            return false;
        units = units * 10 + (text[i] - '0');
    }
    long fraction = 0;
    if (decimalMark)
    {
        fraction = text[mark + 1] - '0';
        fraction = fraction * 10 + (decimals == 2 ? text[mark + 2] - '0' : 0);
    }
    const long total = units * 100 + fraction;
    *cents = negative ? -total : total;
    return true;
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
