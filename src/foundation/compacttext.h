#pragma once
// Texts kept by the million, read from outside files: a bank's QIF records,
// a statement's lines. Held as the UTF-8 bytes the file gave, in few bytes,
// and bound to SQLite as they are (no conversion on the way in).
//
// - CompactText: any text in 16 bytes; up to 15 bytes in place, a longer one
//   in a block of its own.
// - FixedText<N>: a short text of at most N bytes in place (a sense).
// - CompactDate: an ISO date "YYYY-MM-DD" in 4 bytes.
// - NumberText: the digits of a whole number not below 0, in 8 bytes.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class CompactText
{
public:
    CompactText() noexcept { Clear(); }
    CompactText(std::string_view text) { Set(text); }
    CompactText(const char* text) { Set(text); }
    CompactText(const std::string& text) { Set(text); }
    explicit CompactText(const wxString& text);
    CompactText(const CompactText& other) { Set(other.View()); }
    CompactText(CompactText&& other) noexcept
    {
        std::memcpy(bytes, other.bytes, sizeof bytes);
        other.Clear();
    }
    CompactText& operator=(const CompactText& other);
    CompactText& operator=(CompactText&& other) noexcept;
    ~CompactText() { Free(); }

    std::string_view View() const { return {c_str(), size()}; }
    // With a final NUL, as SQLite binds it.
    const char* c_str() const { return IsLarge() ? Pointer() : bytes; }
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    wxString ToWx() const { return wxString::FromUTF8(c_str(), size()); }

private:
    static constexpr unsigned char kLarge = 0xFF;
    bool IsLarge() const { return static_cast<unsigned char>(bytes[15]) == kLarge; }
    char* Pointer() const;
    void Set(std::string_view text);
    void Clear() noexcept
    {
        bytes[0] = '\0';
        bytes[15] = 15; // 15 - size: also the final NUL of 15 bytes in place
    }
    void Free() noexcept;

    char bytes[16];
};

template <std::size_t N>
class FixedText
{
public:
    FixedText() noexcept { text[0] = '\0'; }
    FixedText(std::string_view value) { *this = value; }
    FixedText(const char* value) { *this = std::string_view(value); }
    FixedText(const std::string& value) { *this = std::string_view(value); }
    FixedText& operator=(const char* value) { return *this = std::string_view(value); }
    FixedText& operator=(const std::string& value) { return *this = std::string_view(value); }
    FixedText& operator=(std::string_view value)
    {
        const std::size_t n = value.size() < N ? value.size() : N;
        std::memcpy(text, value.data(), n);
        text[n] = '\0';
        return *this;
    }
    std::string_view View() const { return text; }
    const char* c_str() const { return text; }
    bool empty() const { return text[0] == '\0'; }
    wxString ToWx() const { return wxString::FromUTF8(text); }

private:
    char text[N + 1];
};

class CompactDate
{
public:
    // The text, for binding: valid as long as the value returned lives.
    struct Text
    {
        char text[11];
        const char* c_str() const { return text; }
    };

    CompactDate() = default;
    // From YYYYMMDD; 0 is no date.
    explicit CompactDate(std::int32_t yyyymmdd) : value(yyyymmdd) {}
    std::int32_t Number() const { return value; }
    bool empty() const { return value == 0; }
    Text ToText() const;
    wxString ToWx() const { return wxString::FromAscii(ToText().text); }

private:
    std::int32_t value = 0;
};

class NumberText
{
public:
    NumberText() = default;
    // A number not below 0.
    NumberText& operator=(long long number)
    {
        value = number;
        return *this;
    }
    std::string ToString() const { return value < 0 ? std::string() : std::to_string(value); }

private:
    long long value = -1; // none
};

// Comparisons with any text, and the UTF-8 in test messages.
inline bool operator==(const CompactText& a, std::string_view b)
{
    return a.View() == b;
}
inline bool operator==(const CompactText& a, const char* b)
{
    return a.View() == std::string_view(b);
}
inline bool operator==(const CompactText& a, const CompactText& b)
{
    return a.View() == b.View();
}
inline bool operator==(const CompactText& a, const std::string& b)
{
    return a.View() == std::string_view(b);
}
bool operator==(const CompactText& a, const wxString& b);
template <class T>
bool operator==(const T& a, const CompactText& b)
{
    return b == a;
}
template <class T>
bool operator!=(const CompactText& a, const T& b)
{
    return !(a == b);
}
inline std::ostream& operator<<(std::ostream& out, const CompactText& text)
{
    return out << text.View();
}

template <std::size_t N>
bool operator==(const FixedText<N>& a, std::string_view b)
{
    return a.View() == b;
}
template <std::size_t N>
bool operator==(const FixedText<N>& a, const char* b)
{
    return a.View() == std::string_view(b);
}
template <std::size_t N>
bool operator==(const FixedText<N>& a, const wxString& b)
{
    return a.ToWx() == b;
}
template <std::size_t N, class T>
bool operator!=(const FixedText<N>& a, const T& b)
{
    return !(a == b);
}
template <std::size_t N>
std::ostream& operator<<(std::ostream& out, const FixedText<N>& text)
{
    return out << text.View();
}

inline bool operator==(const CompactDate& a, std::string_view b)
{
    return std::string_view(a.ToText().text) == b;
}
inline bool operator==(const CompactDate& a, const char* b)
{
    return a == std::string_view(b);
}
template <class T>
bool operator!=(const CompactDate& a, const T& b)
{
    return !(a == b);
}
inline std::ostream& operator<<(std::ostream& out, const CompactDate& date)
{
    return out << date.ToText().text;
}

inline bool operator==(const NumberText& a, const char* b)
{
    return a.ToString() == b;
}
inline std::ostream& operator<<(std::ostream& out, const NumberText& number)
{
    return out << number.ToString();
}
