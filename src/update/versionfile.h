#pragma once
// The version file of the update site, read as a plain function over its
// bytes (so that it can be checked and fuzzed without a window):
//
//   <anything>=<version digits, no dots>\n
//   SHA-256 <64 hexadecimal digits of the archive>\n
//   What ... (the English part, up to its first empty line)
//   <marker of another language> ... (that language's part, to the end)
//
// The marker of a language is the catalogue's translation of "What".

#include <wx/string.h>

#include <string>

struct VersionFile
{
    wxString latestDigits; // what follows the first "=" up to the line feed
    wxString whatsNew;     // the part of the interface language ("" if none)
    std::string sha256;    // lower-case hex digest of the archive ("" if none)
};

// bytes: the body received so far, decoded as UTF-8. language: two letters
// ("en", "fr"); marker: the translation of "What" for that language.
VersionFile ReadVersionFile(const std::string& bytes, const wxString& language,
                            const wxString& marker);

// True when latest names a newer version than current. Both are version
// digits without dots, read as the dotted form shows them: the first digit,
// then the rest as one number (so "210" is 2.10, newer than "29", 2.9). Any
// text that is not only digits is never newer.
bool IsNewerVersion(const wxString& currentDigits, const wxString& latestDigits);

// "22123" as shown to the user: "2.2123".
wxString DottedVersion(const wxString& digits);
