#pragma once
// Texts kept as UTF-8 bytes (as SQLite holds them) and their wxString form.
// wxString holds code points, and UTF-8's byte order is their order, so
// bytes compare as the texts do.

#include <wx/string.h>

#include <string>
#include <string_view>

// The text as UTF-8 bytes.
std::string Utf8Of(const wxString& text);

// UTF-8 bytes (valid ones) as a wxString.
wxString TextOfUtf8(std::string_view utf8);
// The same into an existing text, reusing its memory.
void TextOfUtf8Into(std::string_view utf8, wxString* into);

// Whether the bytes are UTF-8 as the toolkit's strict reading accepts it: no
// overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
