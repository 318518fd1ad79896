/*
 * Reads the update site's version file and orders version numbers. ReadVersionFile decodes the
 * bytes once, then searches the text separately for the version, the digest and the description,
 * so a missing digest or description leaves its field empty without stopping the rest.
 * IsNewerVersion compares the digits found with the program's own. No function here keeps state
 * between calls.
 */
#include "update/versionfile.h"

#include "foundation/text.h"

namespace
{

wxString DecodeUtf8(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for invalid input; empty bytes were dealt with above, so
    // empty here means broken.
    if (text.empty())
    {
        // Broken sequences (or a body cut inside a character): keep what can
        // be read, each bad byte as a character of its own.
        wxMBConvUTF8 lenient(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
        text = wxString(bytes.data(), lenient, bytes.size());
    }
    return text;
}

// Compares two runs of digits as numbers of any length.
int CompareNumbers(wxString first, wxString second)
{
    const auto strip = [](wxString& text) {
        size_t zeros = 0;
        while (zeros < text.length() && text[zeros] == '0')
            ++zeros;
        text.erase(0, zeros);
    };
    strip(first);
    strip(second);
    // With leading zeros gone, the longer run is the larger number; equal lengths compare digit by
    // digit. 05 and 5 are equal, and 9 is less than 10.
    if (first.length() != second.length())
        return first.length() < second.length() ? -1 : 1;
    return first.compare(second) < 0 ? -1 : (first == second ? 0 : 1);
}

bool IsHexDigest(const wxString& text)
{
    if (text.length() != 64)
        return false;
    for (wxUniChar c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

} // namespace

VersionFile ReadVersionFile(const std::string& bytes, const wxString& language,
                            const wxString& marker)
{
    VersionFile file;
    const wxString body = DecodeUtf8(bytes);

    // Without an equals sign the whole first line is taken. X=22123 with a CR LF ending gives
    // start 2 and line end 8, so six characters are cut out and the trailing CR is dropped below.
    const size_t equals = body.find('=');
    const size_t start = equals == wxString::npos ? 0 : equals + 1;
    const size_t lineEnd = body.find('\n', start);
    file.latestDigits = body.substr(start, lineEnd == wxString::npos ? wxString::npos : lineEnd - start);
    if (file.latestDigits.EndsWith("\r"))
        file.latestDigits.RemoveLast();

    // The digest: the first line after the version's that starts with its
    // label, as long as no description has begun.
    size_t position = lineEnd;
    while (position != wxString::npos && position < body.length())
    {
        const size_t from = position + 1;
        const size_t to = body.find('\n', from);
        wxString line = body.substr(from, to == wxString::npos ? wxString::npos : to - from);
        line.Trim(true).Trim(false);
        if (line.StartsWith("What") || (!marker.empty() && line.StartsWith(marker)))
            break;
        wxString rest;
        if (line.StartsWith("SHA-256", &rest))
        {
            rest.Trim(false);
            if (rest.StartsWith(":") || rest.StartsWith("="))
                rest.Remove(0, 1);
            rest.Trim(false);
            // The first labelled line settles it: a malformed digest leaves sha256 empty and later
            // lines are not tried.
            if (IsHexDigest(rest))
                file.sha256 = rest.Lower().utf8_string();
            break;
        }
        position = to;
    }

    if (language != "en")
    {
        const size_t begin = marker.empty() ? wxString::npos : body.find(marker);
        if (begin != wxString::npos)
            file.whatsNew = body.substr(begin);
    }
    else
    {
        const size_t begin = body.find("What");
        if (begin != wxString::npos)
        {
            // The English part ends at whichever blank line comes first, with LF or CR LF endings.
            size_t end = body.find("\n\n", begin);
            const size_t crlf = body.find("\r\n\r\n", begin);
            if (crlf != wxString::npos && (end == wxString::npos || crlf < end))
                end = crlf;
            file.whatsNew = body.substr(begin, end == wxString::npos ? wxString::npos : end - begin);
        }
    }
    return file;
}

bool IsNewerVersion(const wxString& currentDigits, const wxString& latestDigits)
{
    if (!AllDigits(currentDigits) || !AllDigits(latestDigits))
        return false;
    // Only the first digit is the major number: 31 is newer than 2999, because 3 against 2 settles
    // it before the rest is looked at.
    const int major = CompareNumbers(currentDigits.Left(1), latestDigits.Left(1));
    if (major != 0)
        return major < 0;
    return CompareNumbers(currentDigits.Mid(1), latestDigits.Mid(1)) < 0;
}

wxString DottedVersion(const wxString& digits)
{
    if (digits.empty())
        return digits;
    return digits.Left(1) + "." + digits.Mid(1);
}
