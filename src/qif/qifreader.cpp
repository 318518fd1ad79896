#include "qif/qifreader.h"

#include "database/currentyear.h"
#include "foundation/text.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/strconv.h>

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

// The instrument of a code: known, an instrument's own name, or asked.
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
    wxString answer;
    if (!reader.askCode || !reader.askCode(code, &answer))
        return false;
    reader.codes[CodeKey(code)] = answer;
    reader.newQuickenCodes.Add(code);
    reader.newCodeInstruments.Add(answer);
    *instrument = answer;
    return true;
}

void Remember(QifNameSet& known, wxArrayString& added, const wxString& name)
{
    if (!name.empty() && known.Add(name))
        added.Add(name);
}

} // namespace

std::vector<wxString> DecodeQifText(const std::string& bytes)
{
    size_t start = 0;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        start = 3;
    const char* data = bytes.data() + start;
    const size_t size = bytes.size() - start;

    wxString text = wxString::FromUTF8(data, size);
    if (text.empty() && size != 0)
    {
        wxCSConv windows1252(wxFONTENCODING_CP1252);
        text = wxString(data, windows1252, size);
        if (text.empty())
            text = wxString(data, wxConvISO8859_1, size);
    }

    return SplitTextLines(text);
}

bool LoadQifFile(const wxString& path, std::vector<wxString>* lines)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != bytes.size())
        return false;
    *lines = DecodeQifText(bytes);
    return true;
}

QifSection FindQifSection(const std::vector<wxString>& fileLines)
{
    QifSection section;
    size_t i = 0;
    while (i < fileLines.size() && !IsReadSection(fileLines[i]))
        ++i;
    if (i == fileLines.size())
        return section;
    section.found = true;
    ++i;
    section.firstLine = static_cast<long>(i) + 1;
    // A settings line stays as an empty line, so that line numbers still name
    // the file's lines.
    for (; i < fileLines.size() && !IsHeader(fileLines[i]); ++i)
        section.lines.push_back(IsSetting(fileLines[i]) ? wxString() : fileLines[i]);
    for (; i < fileLines.size(); ++i)
        if (IsReadSection(fileLines[i]))
            ++section.sectionsLeft;
    section.dayFirst = QifDatesAreDayFirst(section.lines);
    return section;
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

bool QifDatesAreDayFirst(const std::vector<wxString>& lines)
{
    for (const wxString& line : lines)
    {
        if (!line.StartsWith("D"))
            continue;
        long year = 0, month = 0, day = 0;
        const wxString value = line.Mid(1);
        if (!ReadDate(value, false, 2000, &year, &month, &day) && ReadDate(value, true, 2000, &year, &month, &day))
            return true;
    }
    return false;
}

void QifReader::Start(const QifSection& section, long year)
{
    lines = &section.lines;
    lineIndex = 0;
    lineCount = section.lines.size();
    firstLine = section.firstLine;
    dayFirst = section.dayFirst;
    todayYear = year;
    openingBalance = 0;
    hasOpeningBalance = false;
    errorLine = 0;
}

int ReadQifRecord(QifReader& reader, QifRecord& record)
{
    const wxString account = record.destinationAccount;
    const wxString ordinal = record.ordinal;
    record = QifRecord();
    record.destinationAccount = account;
    record.ordinal = ordinal;
    record.rapprochement = "R";

    long signedAmount = 0;
    bool transfer = false;
    while (reader.lineIndex < reader.lineCount)
    {
        const wxString& line = (*reader.lines)[reader.lineIndex];
        const long lineNumber = reader.firstLine + static_cast<long>(reader.lineIndex);
        ++reader.lineIndex;
        if (line.empty())
            continue;
        const wxUniChar letter = line[0];
        if (letter == '^')
            break;
        const wxString value = line.Mid(1);
        bool field = true;
        switch (letter.GetValue()) // never narrowed: a line may start with any character
        {
        case 'D':
            if (!ParseQifDate(value, reader.dayFirst, reader.todayYear, &record.dateOperation))
            {
                reader.errorLine = lineNumber;
                return QifUnreadable;
            }
            record.dateComptabilisation = record.dateOperation;
            record.hasDate = true;
            break;
        case 'T':
        case 'U':
            if (!ParseQifAmount(value, &signedAmount))
            {
                reader.errorLine = lineNumber;
                return QifUnreadable;
            }
            record.hasAmount = true;
            break;
        case 'P':
            record.tier = value;
            break;
        case 'L':
            if (value.StartsWith("[") && value.Find(']') != wxNOT_FOUND)
            {
                transfer = true;
                record.categorie = value.Mid(1, static_cast<size_t>(value.Find(']')) - 1);
            }
            else
            {
                transfer = false;
                record.categorie = value;
            }
            break;
        case 'M':
            record.note = value;
            break;
        case 'N':
            if (!TranslateCode(reader, value, &record.instrument))
                return QifRefused;
            break;
        default:
            field = false; // C, splits (S, E, $), addresses and the like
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
        if (!reader.hasOpeningBalance)
        {
            reader.hasOpeningBalance = true;
            reader.openingBalance = signedAmount;
        }
    }
    else if (transfer)
    {
        // A transfer: the other account is the third party.
        record.tier = record.categorie;
        record.categorie = reader.transferCategory;
    }
    if (record.IsTransaction())
    {
        Remember(reader.knownTiers, reader.newTiers, record.tier);
        Remember(reader.knownCategories, reader.newCategories, record.categorie);
    }
    return reader.lineIndex < reader.lineCount ? QifMore : QifLast;
}

QifScan ScanQifSection(const QifSection& section, long todayYear)
{
    QifScan scan;
    QifReader reader;
    reader.Start(section, todayYear);
    reader.askCode = [](const wxString& code, wxString* instrument) {
        *instrument = code;
        return true;
    };
    QifRecord record;
    while (reader.lineIndex < reader.lineCount)
    {
        const int result = ReadQifRecord(reader, record);
        if (result == QifUnreadable)
        {
            scan.result = QifUnreadable;
            scan.errorLine = reader.errorLine;
            return scan;
        }
        if (record.IsTransaction())
        {
            if (scan.transactions == 0)
                scan.firstDate = record.dateOperation;
            ++scan.transactions;
        }
        if (result == QifLast)
            break;
    }
    return scan;
}

wxString FiscalYearLabelOfDate(const wxString& iso, long startMonth, long endMonth)
{
    long year = 0, month = 0;
    if (iso.length() < 7 || !iso.Left(4).ToLong(&year) || !iso.Mid(5, 2).ToLong(&month))
        return wxString();
    return FiscalYearOf(startMonth, endMonth, year, month).label;
}
