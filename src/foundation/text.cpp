// Text helpers: SQL quoting, name capitalisation, stored terms.

#include "foundation/text.h"

#include <wx/ffile.h>
#include <wx/strconv.h>

#include <clocale>
#include <cwctype>
#include <iomanip>
#include <locale>
#include <sstream>

#include <locale.h>
#include <wctype.h>

namespace
{

const wxString particles[] = {"de", "des", "du", "d'", "en", "et", "la", "le", "l'", "les"};
// The length of "des" and "les"; keep it in step with the list above.
const size_t longestParticle = 3;

bool IsAsciiSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An apostrophe does count here, unlike in IsWordEnd: the letters after it are looked at again as
// a word of their own.
bool IsSeparator(wxUniChar c)
{
    return c.GetValue() < 127 && (IsAsciiSpace(c) || c == '-' || c == '\'');
}

// An apostrophe does not end a word: "d'artagnan" is looked at as one word.
bool IsWordEnd(wxUniChar c)
{
    return c.GetValue() < 127 && (IsAsciiSpace(c) || c == '-');
}

bool IsParticle(const wxString& word)
{
    for (const wxString& p : particles)
        if (p == word)
            return true;
    return false;
}

} // namespace

// Only doubles the quotes (l'eau becomes l''eau); the enclosing pair is left to the caller.
wxString OneQuoteToTwo(wxString text)
{
    text.Replace("'", "''");
    return text;
}

// Tests the form alone: "EUR" and "ZZZ" pass, "eur" does not.
bool IsCurrencyCode(const wxString& text)
{
    if (text.length() != 3)
        return false;
    for (const wxUniChar c : text)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

wxString SqlNumber(double value)
{
    // wxString::FromCDouble follows LC_NUMERIC here ("19,6" under French).
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written 0.3. From 1e15 upwards
    // the text turns to exponent form, 1e+15.
    out << std::setprecision(15) << value;
    return wxString::FromUTF8(out.str());
}

// Works in one pass: each separator looks ahead at the next word and decides whether its first
// letter becomes a capital. "jean de la tour" gives "Jean de la Tour", and "jean d'artagnan" gives
// "Jean d'Artagnan", the apostrophe having raised the A.
wxString Capitalisation(wxString name)
{
    size_t start = 0;
    while (start < name.length() && IsAsciiSpace(name[start]))
        ++start;
    name.erase(0, start);

    wxString result;
    const size_t len = name.length();
    // Index in name of the letter to raise. It starts at 0, so the first letter gets a capital
    // even in a particle; all other letters are lowered.
    size_t capital = 0;
    for (size_t i = 0; i < len; ++i)
    {
        const wxUniChar c = name[i];
        if (!IsSeparator(c))
        {
            wxString one(c);
            result += i == capital ? one.MakeUpper() : one.MakeLower();
            continue;
        }
        result += c;
        if (i + 1 == len)
            break;

        size_t end = i + 1;
        while (end < len && !IsWordEnd(name[end]))
            ++end;
        const wxString word = name.substr(i + 1, end - i - 1);
        if (word.empty())
            continue;

        // The first particle sharing the word's initial decides.
        const wxString* sharing = nullptr;
        for (const wxString& p : particles)
            if (p[0] == word[0])
            {
                sharing = &p;
                break;
            }
        if (sharing == nullptr)
            capital = i + 1;
        else if (word.length() >= 2 && word.length() <= longestParticle && !IsParticle(word))
            capital = word[1] == '\'' ? i + 3 : i + 1;
    }

    // Tidying waits until the end because capital is an index into the untouched name. "Jean -
    // Paul" loses the space before the hyphen, then the one after it: "Jean-Paul".
    result.Replace("  ", " ");
    result.Replace(" -", "-");
    result.Replace("- ", "-");
    result.Replace(" '", "'");
    result.Replace("' ", "'");
    return result;
}

// The two lists run in parallel, the same index holding the same term. A text not found, or found
// beyond the end of the English list, comes back as it was.
wxString EnglishTerm(wxString displayed, wxArrayString* english, wxArrayString* translated)
{
    if (english == nullptr || translated == nullptr)
        return displayed;
    const int index = translated->Index(displayed, true);
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= english->GetCount())
        return displayed;
    return (*english)[index];
}

// Stricter than a number test: an empty text, a sign or a space gives false.
bool AllDigits(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Takes \n, \r and \r\n as line ends, even mixed in one text. Empty lines in the middle are kept:
// "a\r\n\rb" gives "a", "" and "b".
std::vector<wxString> SplitTextLines(const wxString& text)
{
    // Whole lines cut out at once: appending a character at a time made a
    // file of 50,000 records slow to read.
    std::vector<wxString> lines;
    const wxString::const_iterator end = text.end();
    wxString::const_iterator start = text.begin();
    for (wxString::const_iterator at = start; at != end;)
    {
        const wxUniChar c = *at;
        if (c != '\r' && c != '\n')
        {
            ++at;
            continue;
        }
        lines.emplace_back(start, at);
        ++at;
        // Without this step each \r\n would add an empty line.
        if (c == '\r' && at != end && *at == '\n')
            ++at;
        start = at;
    }
    // Only a last line without a line end is left here, so "a\n" gives one line, not two.
    if (start != end)
        lines.emplace_back(start, end);
    return lines;
}

bool ReadFileBytes(const wxString& path, std::string* bytes)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    // The buffer is sized before the read, so after a short read bytes is not empty although the
    // result is false.
    bytes->assign(static_cast<size_t>(length), '\0');
    return length == 0 || file.Read(&(*bytes)[0], bytes->size()) == bytes->size();
}

// A byte-order mark settles the encoding and is cut off. Without one, UTF-8 is tried first, since
// text in another encoding seldom passes as UTF-8, then Windows-1252, then Latin-1.
wxString DecodeTextBytes(const std::string& bytes)
{
    const auto starts = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < mark.size())
            return false;
        size_t i = 0;
        for (unsigned char c : mark)
            if (static_cast<unsigned char>(bytes[i++]) != c)
                return false;
        return true;
    };
    const char* data = bytes.data();
    const size_t size = bytes.size();
    // UTF-32 first: its little-endian mark begins like UTF-16's.
    if (starts({0xFF, 0xFE, 0x00, 0x00}))
        return wxString(data + 4, wxMBConvUTF32LE(), size - 4);
    if (starts({0x00, 0x00, 0xFE, 0xFF}))
        return wxString(data + 4, wxMBConvUTF32BE(), size - 4);
    if (starts({0xFF, 0xFE}))
        return wxString(data + 2, wxMBConvUTF16LE(), size - 2);
    if (starts({0xFE, 0xFF}))
        return wxString(data + 2, wxMBConvUTF16BE(), size - 2);
    const size_t start = starts({0xEF, 0xBB, 0xBF}) ? 3 : 0;
    data += start;
    const size_t length = size - start;
    wxString text = wxString::FromUTF8(data, length);
    // FromUTF8 gives an empty string for invalid bytes, so empty means failure unless there was
    // nothing to decode. A lone E9 byte fails here and becomes é through Windows-1252.
    if (!text.empty() || length == 0)
        return text;
    wxCSConv windows1252(wxFONTENCODING_CP1252);
    text = wxString(data, windows1252, length);
    if (!text.empty())
        return text;
    // Windows-1252 leaves a few byte values undefined; Latin-1 has a character for every byte.
    return wxString(data, wxConvISO8859_1, length);
}

bool DecodeWholeText(const std::string& bytes, wxString* text)
{
    *text = DecodeTextBytes(bytes);
    // An empty result may be a failed decoding or an empty text, and the marks tell them apart.
    // The four-byte marks are compared first: FF FE 00 00 would otherwise match the two-byte FF FE
    // and be reported as a failure.
    if (!text->empty())
        return true;
    // Only a byte-order mark with nothing after it decodes to nothing.
    for (const std::string& mark : {std::string("\xFF\xFE\x00\x00", 4), std::string("\x00\x00\xFE\xFF", 4),
                                   std::string("\xFF\xFE"), std::string("\xFE\xFF"), std::string("\xEF\xBB\xBF")})
        if (bytes.compare(0, mark.size(), mark) == 0)
            return bytes.size() == mark.size();
    return bytes.empty();
}

// Replaces no-break, narrow no-break, figure and thin spaces one for one, so positions in the text
// stay the same.
wxString PlainSpaces(wxString text)
{
    for (wxString::iterator at = text.begin(); at != text.end(); ++at)
    {
        const wxUniChar c = *at;
        if (c == 0x00A0 || c == 0x202F || c == 0x2007 || c == 0x2009)
            *at = ' ';
    }
    return text;
}

// Lowers each character on its own, for comparing without regard to case: "É" becomes "é", the
// accent staying.
wxString FoldedCase(const wxString& text)
{
    // The case tables of a UTF-8 locale know every letter; the "C" locale a
    // program may run under knows only A-Z.
    static const locale_t unicode = [] {
        // The locale is made once and kept for the whole run. Systems spell its name in two ways,
        // hence the second try.
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (made == static_cast<locale_t>(0))
            made = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
        return made;
    }();
    wxString folded;
    folded.reserve(text.length());
    for (const wxUniChar c : text)
    {
        const wint_t code = static_cast<wint_t>(c.GetValue());
        // If neither name exists, the program's current locale decides which letters are lowered.
        folded += static_cast<wxChar>(unicode != static_cast<locale_t>(0) ? towlower_l(code, unicode)
                                                                            : std::towlower(code));
    }
    return folded;
}
