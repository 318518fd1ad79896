// Text helpers: SQL quoting, name capitalisation, stored terms.

#include "foundation/text.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace
{

const wxString particles[] = {"de", "des", "du", "d'", "en", "et", "la", "le", "l'", "les"};
const size_t longestParticle = 3;

bool IsAsciiSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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

wxString OneQuoteToTwo(wxString text)
{
    text.Replace("'", "''");
    return text;
}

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
    out << std::setprecision(15) << value;
    return wxString::FromUTF8(out.str());
}

wxString Capitalisation(wxString name)
{
    size_t start = 0;
    while (start < name.length() && IsAsciiSpace(name[start]))
        ++start;
    name.erase(0, start);

    wxString result;
    const size_t len = name.length();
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

    result.Replace("  ", " ");
    result.Replace(" -", "-");
    result.Replace("- ", "-");
    result.Replace(" '", "'");
    result.Replace("' ", "'");
    return result;
}

wxString EnglishTerm(wxString displayed, wxArrayString* english, wxArrayString* translated)
{
    if (english == nullptr || translated == nullptr)
        return displayed;
    const int index = translated->Index(displayed, true);
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= english->GetCount())
        return displayed;
    return (*english)[index];
}

bool AllDigits(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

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
        if (c == '\r' && at != end && *at == '\n')
            ++at;
        start = at;
    }
    if (start != end)
        lines.emplace_back(start, end);
    return lines;
}
