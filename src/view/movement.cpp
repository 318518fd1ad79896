/*
 * Lays out, reads and rebuilds the one block that holds a row's texts: a table of end offsets,
 * then the texts back to back. Read gathers views of the result columns and hands them to Assign;
 * the setters gather the row's full set of texts and do the same. Reading goes the other way, from
 * the offsets through End to Bytes, and on to Text or OrdinalNumber. The width of the offsets
 * follows from size, so block and size must change together.
 */
#include "view/movement.h"

#include "foundation/utf8.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace
{

// The field's bytes from a result row; a value the toolkit would not read
// as UTF-8 is an empty text, as it was when the row became a wxString.
std::string_view ColumnBytes(wxSQLite3ResultSet& row, int column)
{
    int length = 0;
    // The bytes belong to the result set, so the view holds only until it moves to another row;
    // Read copies them before that.
    const unsigned char* bytes = row.GetBlob(column, length);
    if (bytes == nullptr || length <= 0)
        return std::string_view();
    const std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return IsValidUtf8(text) ? text : std::string_view();
}

// The result set's column of each field.
const int columnOf[Movement::fieldCount] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};

} // namespace

Movement::Movement(const Movement& other) : montant(other.montant), size(other.size)
{
    if (other.block)
    {
        // The offsets count from the start of the texts, not from an address, so a plain byte copy
        // is valid in the new block.
        const std::size_t bytes = other.EndsBytes() + other.size;
        block.reset(new char[bytes]);
        std::memcpy(block.get(), other.block.get(), bytes);
    }
}

Movement& Movement::operator=(const Movement& other)
{
    if (this != &other)
    {
        // The allocation happens in the copy, so if it throws this row is unchanged.
        Movement copy(other);
        Swap(copy);
    }
    return *this;
}

void Movement::Swap(Movement& other) noexcept
{
    std::swap(montant, other.montant);
    block.swap(other.block);
    std::swap(size, other.size);
}

std::size_t Movement::End(int field) const
{
    if (Wide())
    {
        std::uint32_t end = 0;
        std::memcpy(&end, block.get() + 4 * field, 4);
        return end;
    }
    std::uint16_t end = 0;
    std::memcpy(&end, block.get() + 2 * field, 2);
    return end;
}

std::string_view Movement::Bytes(Field field) const
{
    if (!block)
        return std::string_view();
    // A text starts where the one before it ends. With ordinal "12" and compte "abc" the ends are
    // 2 and 5, so compte is the 3 bytes at 22 + 2 = 24 in the block.
    const std::size_t start = field == 0 ? 0 : End(field - 1);
    return std::string_view(block.get() + EndsBytes() + start, End(field) - start);
}

wxString Movement::Text(Field field) const
{
    return TextOfUtf8(Bytes(field));
}

long Movement::OrdinalNumber() const
{
    // Plain digits, the usual number, are read here; anything else as the
    // toolkit reads it.
    const std::string_view text = Bytes(ordinal);
    if (!text.empty() && text.size() < 18)
    {
        long n = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            n = n * 10 + static_cast<long>(text[i] - '0');
        // A sign, a space or any other non-digit stops the loop early and leaves the text to the
        // toolkit.
        if (i == text.size())
            return n;
    }
    long n = 0;
    Text(ordinal).ToLong(&n);
    return n;
}

void Movement::Assign(const std::string_view* texts)
{
    std::size_t total = 0;
    for (int f = 0; f < fieldCount; ++f)
        total += texts[f].size();
    if (total > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Movement");
    // A row whose texts are all empty has no block, which Bytes answers with empty views.
    if (total == 0)
    {
        block.reset();
        size = 0;
        return;
    }
    Movement made;
    // The size comes first, as Wide and EndsBytes depend on it: 65535 bytes of text take 22 bytes
    // of ends, 65536 take 44.
    made.size = static_cast<std::uint32_t>(total);
    const std::size_t endsBytes = made.EndsBytes();
    made.block.reset(new char[endsBytes + total]);
    char* ends = made.block.get();
    char* out = ends + endsBytes;
    std::size_t end = 0;
    for (int f = 0; f < fieldCount; ++f)
    {
        if (!texts[f].empty())
            std::memcpy(out + end, texts[f].data(), texts[f].size());
        end += texts[f].size();
        if (made.Wide())
        {
            const auto value = static_cast<std::uint32_t>(end);
            std::memcpy(ends + 4 * f, &value, 4);
        }
        else
        {
            const auto value = static_cast<std::uint16_t>(end);
            std::memcpy(ends + 2 * f, &value, 2);
        }
    }
    // Swapped in only when complete, so a failed allocation leaves the old texts; montant is not
    // touched.
    block.swap(made.block);
    size = made.size;
}

void Movement::SetBytes(Field field, std::string_view utf8)
{
    // The others are copied first: the new text may be one of them.
    std::string kept[fieldCount];
    std::string_view texts[fieldCount];
    for (int f = 0; f < fieldCount; ++f)
    {
        kept[f] = std::string(f == field ? (IsValidUtf8(utf8) ? utf8 : std::string_view()) : Bytes(Field(f)));
        texts[f] = kept[f];
    }
    Assign(texts);
}

void Movement::Set(Field field, const wxString& text)
{
    SetBytes(field, Utf8Of(text));
}

void Movement::Set(std::initializer_list<std::pair<Field, wxString>> changes)
{
    std::string kept[fieldCount];
    for (int f = 0; f < fieldCount; ++f)
        kept[f] = std::string(Bytes(Field(f)));
    // If a field is listed twice, the later text wins.
    for (const auto& change : changes)
        kept[change.first] = Utf8Of(change.second);
    std::string_view texts[fieldCount];
    for (int f = 0; f < fieldCount; ++f)
        texts[f] = kept[f];
    Assign(texts);
}

void Movement::Read(wxSQLite3ResultSet& row)
{
    std::string_view texts[fieldCount];
    for (int f = 0; f < fieldCount; ++f)
        texts[f] = ColumnBytes(row, columnOf[f]);
    // Column 7 is the amount, the one that columnOf skips.
    montant = static_cast<long>(row.GetInt64(7).GetValue());
    Assign(texts);
}

Movements ReadMovements(wxSQLite3ResultSet& rows)
{
    Movements result;
    ReadMovements(rows, &result);
    return result;
}

void ReadMovements(wxSQLite3ResultSet& rows, Movements* into)
{
    into->clear();
    while (rows.NextRow())
    {
        into->emplace_back();
        into->back().Read(rows);
    }
}
