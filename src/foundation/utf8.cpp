/*
 * Checks, encodes and decodes UTF-8 by hand, byte by byte. The decoder trusts lead bytes and does
 * not look for malformed sequences, so bytes of unknown origin must pass the validity check before
 * they are turned into text. Encoding and decoding use the same four length classes, split at
 * 0x80, 0x800 and 0x10000. No state is shared between calls.
 */
#include "foundation/utf8.h"

#include <cstdint>
#include <memory>

bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p != end)
    {
        const unsigned char lead = *p;
        if (lead < 0x80)
        {
            ++p;
            continue;
        }
        // The second byte's range narrows for the leads that could spell an
        // overlong form, a surrogate or a code point beyond Unicode.
        int more = 0;
        // Leads 0x80 to 0xC1 and 0xF5 to 0xFF match no branch below and are refused at once.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            more = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            more = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        else
            return false;
        // Refuses a sequence cut off by the end: lead 0xE2 needs two more bytes, so with 2 bytes
        // left, 2 <= 2 fails. This must precede the reads of p[1] and beyond.
        if (end - p <= more)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += more + 1;
    }
    return true;
}

std::string Utf8Of(const wxString& text)
{
    std::string out;
    // One byte per character is only the lower bound; other than ASCII makes the string grow.
    out.reserve(text.length());
    for (const wxUniChar c : text)
    {
        const auto code = static_cast<std::uint32_t>(c.GetValue());
        if (code < 0x80)
            out.push_back(static_cast<char>(code));
        else if (code < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            // For example U+20AC gives 0xE2, 0x82, 0xAC.
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

void TextOfUtf8Into(std::string_view utf8, wxString* into)
{
    wchar_t small[128];
    std::unique_ptr<wchar_t[]> large;
    wchar_t* out = small;
    // Each code point takes at least one byte, so the byte count bounds the number of characters
    // written.
    if (utf8.size() > 128)
    {
        large.reset(new wchar_t[utf8.size()]);
        out = large.get();
    }
    std::size_t n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p != end)
    {
        std::uint32_t code = *p++;
        if (code >= 0x80)
        {
            int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
            // Keeps the lead's payload bits: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
            code &= more == 3 ? 0x07U : more == 2 ? 0x0FU : 0x1FU;
            for (; more > 0 && p != end; --more)
                code = (code << 6) | (*p++ & 0x3FU);
        }
        out[n++] = static_cast<wchar_t>(code);
    }
    into->assign(out, n);
}

wxString TextOfUtf8(std::string_view utf8)
{
    wxString text;
    TextOfUtf8Into(utf8, &text);
    return text;
}
