/*
 * Holds the storage side of the 16-byte text and writes packed dates out as ISO text. Byte 15
 * decides how the other bytes are read, so size, Pointer and Free depend on what Set or Clear last
 * left there. Set overwrites the bytes without releasing a block, so assignment calls Free first.
 */
#include "foundation/compacttext.h"

#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the size's last byte marks a text out of place");

// Out of place: the pointer in bytes 0-7, the size in bytes 8-14, kLarge in
// byte 15 (the size's highest byte on a little-endian machine).

CompactText::CompactText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    Set(std::string_view(utf8.data(), utf8.length()));
}

CompactText& CompactText::operator=(const CompactText& other)
{
    if (this != &other)
    {
        // Free leaves a valid empty text, so if the allocation in Set throws, nothing dangles.
        Free();
        Set(other.View());
    }
    return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept
{
    if (this != &other)
    {
        Free();
        std::memcpy(bytes, other.bytes, sizeof bytes);
        // The block now belongs to this object; clearing other keeps its destructor from deleting
        // it too.
        other.Clear();
    }
    return *this;
}

std::size_t CompactText::size() const
{
    // In place, "abc" stores 12 here, giving 15 - 12 = 3.
    if (!IsLarge())
        return 15 - static_cast<unsigned char>(bytes[15]);
    std::uint64_t size = 0;
    std::memcpy(&size, bytes + 8, sizeof size);
    return static_cast<std::size_t>(size & 0x00FFFFFFFFFFFFFFull);
}

char* CompactText::Pointer() const
{
    char* pointer = nullptr;
    std::memcpy(&pointer, bytes, sizeof pointer);
    return pointer;
}

void CompactText::Set(std::string_view text)
{
    if (text.size() <= 15)
    {
        std::memcpy(bytes, text.data(), text.size());
        // With 15 bytes this writes byte 15, which the next line sets to 0 again.
        bytes[text.size()] = '\0';
        bytes[15] = static_cast<char>(15 - text.size());
        return;
    }
    char* block = new char[text.size() + 1];
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    std::memcpy(bytes, &block, sizeof block);
    const std::uint64_t size = static_cast<std::uint64_t>(text.size()) | (std::uint64_t{kLarge} << 56);
    std::memcpy(bytes + 8, &size, sizeof size);
}

void CompactText::Free() noexcept
{
    if (IsLarge())
        delete[] Pointer();
    Clear();
}

bool operator==(const CompactText& a, const wxString& b)
{
    const wxScopedCharBuffer utf8 = b.utf8_str();
    return a.View() == std::string_view(utf8.data(), utf8.length());
}

CompactDate::Text CompactDate::ToText() const
{
    // Zero-filled, so no date gives an empty text.
    Text out{};
    if (value == 0)
        return out;
    // 20240315 splits into 2024, 3 and 15, giving "2024-03-15".
    const long year = value / 10000, month = value / 100 % 100, day = value % 100;
    const char digits[] = {static_cast<char>('0' + year / 1000 % 10), static_cast<char>('0' + year / 100 % 10),
                           static_cast<char>('0' + year / 10 % 10),   static_cast<char>('0' + year % 10),
                           '-',
                           static_cast<char>('0' + month / 10),       static_cast<char>('0' + month % 10),
                           '-',
                           static_cast<char>('0' + day / 10),         static_cast<char>('0' + day % 10)};
    std::memcpy(out.text, digits, sizeof digits);
    out.text[10] = '\0';
    return out;
}
