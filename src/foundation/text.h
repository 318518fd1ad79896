#pragma once
// Text helpers shared by the whole program: quoting for SQL literals, the
// written form of a name, stored terms back to English, numbers for SQL.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

// The text with every single quote doubled, ready to stand between quotes in
// an SQL literal. Apply once per value.
wxString OneQuoteToTwo(wxString text);

// A person's or firm's name in its usual written form: each word capitalised,
// French particles (de, du, la, l', ...) kept in lower case.
wxString Capitalisation(wxString name);

// The stored English term of a term shown in the interface language; a term
// without translation is its own stored form.
wxString EnglishTerm(wxString displayed, wxArrayString* english, wxArrayString* translated);

// True for a currency code as it is kept: exactly three capital letters A-Z
// (so neither "12 " nor the first letters of a word being typed, "Dol").
bool IsCurrencyCode(const wxString& text);

// A floating-point number as SQL text: always a "." as decimal mark, whatever
// the locale.
wxString SqlNumber(double value);

// The text with every letter in lower case, whatever the language of the
// letter and whatever the locale in force ("CAFÉ" and "Café" both give
// "café"), for comparing texts regardless of case.
wxString FoldedCase(const wxString& text);

// True for a non-empty text of the digits 0-9 only.
bool AllDigits(const wxString& text);

// The lines of a text read from a file: ends of line "\r\n", "\n" or "\r";
// a last line without its end is kept, an empty end gives no line.
std::vector<wxString> SplitTextLines(const wxString& text);

// The whole of a file's bytes; false when it cannot be read.
bool ReadFileBytes(const wxString& path, std::string* bytes);

// The text of a file's bytes: the encoding from a byte-order mark (UTF-8,
// UTF-16 or UTF-32, either order), else UTF-8, else Windows-1252 (which
// covers Latin-1), else ISO 8859-1. Line ends are kept.
wxString DecodeTextBytes(const std::string& bytes);

// The same, false (and *text empty) when the bytes are no text of the
// encoding their mark names (UTF-16 of an odd length, a lone surrogate): a
// file that is rewritten with more text must never lose what it held.
bool DecodeWholeText(const std::string& bytes, wxString* text);

// The text with the no-break and thin spaces that texts taken from PDF
// files group digits with (U+00A0, U+202F, U+2007, U+2009) made ordinary
// spaces.
wxString PlainSpaces(wxString text);
