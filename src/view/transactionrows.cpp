/*
 * Holds the rows a transaction list paints and edits them by position. A row's texts are either
 * packed, as an offset into a PackedTexts block, or kept as separate strings; reading accepts both
 * forms, and setting one cell unpacks the row first. A column the row does not have reads as empty
 * text. Transaction numbers are kept as integers when the integer can give back the exact text,
 * and as strings otherwise, so a search compares strings only for the unusual ones.
 */
#include "view/transactionrows.h"

#include "foundation/utf8.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace
{

// A canonical decimal number: digits only, no leading zero but in "0",
// small enough for the number type.
bool PlainNumber(const wxString& text, std::int64_t* number)
{
    const std::size_t length = text.length();
    // Eighteen digits always fit a signed 64-bit integer. A leading zero is refused because the
    // number could not give it back: "007" would read as "7".
    if (length == 0 || length > 18 || (length > 1 && text[0] == '0'))
        return false;
    std::int64_t n = 0;
    for (const wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c.GetValue() - '0');
    }
    *number = n;
    return true;
}

} // namespace

RowOrdinal::RowOrdinal(const wxString& given)
{
    if (given.empty())
        return;
    if (!PlainNumber(given, &number))
    {
        number = asText;
        text = std::make_unique<wxString>(given);
    }
}

RowOrdinal RowOrdinal::OfBytes(std::string_view utf8)
{
    RowOrdinal made;
    const std::size_t length = utf8.size();
    if (length == 0)
        return made;
    std::int64_t n = 0;
    // The same rule as PlainNumber, applied to the bytes, so an ordinary number needs no wxString.
    // The two must agree, or an ordinal made here would not equal the one FindOrdinal builds from
    // the same text.
    bool plain = length <= 18 && (length == 1 || utf8[0] != '0');
    for (std::size_t i = 0; plain && i < length; ++i)
    {
        plain = utf8[i] >= '0' && utf8[i] <= '9';
        n = n * 10 + (utf8[i] - '0');
    }
    if (plain)
        made.number = n;
    else
        made = RowOrdinal(TextOfUtf8(utf8));
    return made;
}

RowOrdinal::RowOrdinal(const RowOrdinal& other) : number(other.number)
{
    // Each ordinal owns its string, so a copy needs one of its own.
    if (other.text)
        text = std::make_unique<wxString>(*other.text);
}

RowOrdinal& RowOrdinal::operator=(const RowOrdinal& other)
{
    if (this != &other)
    {
        RowOrdinal copy(other);
        swap(copy);
    }
    return *this;
}

wxString RowOrdinal::Text() const
{
    if (number == none)
        return wxString();
    if (number == asText)
        return *text;
    return wxString::Format("%lld", static_cast<long long>(number));
}

bool RowOrdinal::operator==(const RowOrdinal& other) const
{
    if (number != other.number)
        return false;
    // The numbers are equal here, which settles it unless both are the asText marker; then the
    // strings decide.
    return number != asText || *text == *other.text;
}

bool PackedTexts::Add(const PackedCell* cells, std::size_t count, std::uint32_t* at)
{
    const std::size_t start = block.size();
    // The limits are checked before the first write, so a refused row leaves the block as it was.
    // The count must fit in one byte, each length in two and the start in 32 bits.
    if (count > UCHAR_MAX || start > UINT32_MAX)
        return false;
    for (std::size_t c = 0; c < count; ++c)
        if (cells[c].length > 0xFFFF)
            return false;
    // The cell count comes first, then each length with its low byte first, then the texts. Cells
    // "ab", "" and "xyz" take 1 + 6 + 5 = 12 bytes.
    block.push_back(static_cast<char>(count));
    for (std::size_t c = 0; c < count; ++c)
    {
        block.push_back(static_cast<char>(cells[c].length & 0xFF));
        block.push_back(static_cast<char>(cells[c].length >> 8));
    }
    for (std::size_t c = 0; c < count; ++c)
        if (cells[c].length > 0)
            block.append(cells[c].bytes, cells[c].length);
    *at = static_cast<std::uint32_t>(start);
    return true;
}

std::string_view PackedTexts::Bytes(std::uint32_t at, std::size_t column) const
{
    // Read as unsigned, since a length byte above 127 would be negative in a signed char.
    const auto* lengths = reinterpret_cast<const unsigned char*>(block.data()) + at + 1;
    const std::size_t count = Count(at);
    if (column >= count)
        return std::string_view();
    // Skips the count, the lengths and the texts before this one. For "ab", "" and "xyz" stored at
    // 0, column 2 starts at 1 + 6 + 2 + 0 = 9.
    std::size_t offset = at + 1 + 2 * count;
    for (std::size_t c = 0; c < column; ++c)
        offset += lengths[2 * c] | (static_cast<std::size_t>(lengths[2 * c + 1]) << 8);
    return std::string_view(block.data() + offset,
                            lengths[2 * column] | (static_cast<std::size_t>(lengths[2 * column + 1]) << 8));
}

wxString PackedTexts::Cell(std::uint32_t at, std::size_t column) const
{
    wxString text;
    CellInto(at, column, &text);
    return text;
}

void PackedTexts::CellInto(std::uint32_t at, std::size_t column, wxString* into) const
{
    const std::string_view bytes = Bytes(at, column);
    if (bytes.empty())
        into->clear();
    else
        TextOfUtf8Into(bytes, into);
}

std::size_t PackedTexts::Length(std::uint32_t at, std::size_t column) const
{
    const std::string_view bytes = Bytes(at, column);
    std::size_t characters = 0;
    // UTF-8 continuation bytes have 10 as their top two bits; leaving them out counts one per code
    // point, so the two bytes of "é" count as 1.
    for (const char byte : bytes)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++characters;
    return characters;
}

wxString TransactionRow::Cell(std::size_t column) const
{
    if (packed)
        return packed->Cell(packedAt, column);
    return column < cells.size() ? cells[column] : wxString();
}

void TransactionRow::CellInto(std::size_t column, wxString* into) const
{
    if (packed)
        packed->CellInto(packedAt, column, into);
    else if (column < cells.size())
        *into = cells[column];
    else
        into->clear();
}

std::size_t TransactionRow::CellLength(std::size_t column) const
{
    if (packed)
        return packed->Length(packedAt, column);
    return column < cells.size() ? cells[column].length() : 0;
}

void TransactionRow::Unpack()
{
    if (!packed)
        return;
    // The cells are all decoded before packed is reset, as they are read from it.
    const std::size_t count = packed->Count(packedAt);
    cells.resize(count);
    for (std::size_t c = 0; c < count; ++c)
        cells[c] = packed->Cell(packedAt, c);
    packed.reset();
    packedAt = 0;
}

std::size_t TransactionRows::Append(TransactionRow row)
{
    rows.push_back(std::move(row));
    return rows.size() - 1;
}

void TransactionRows::Insert(std::size_t at, TransactionRow row)
{
    if (at > rows.size())
        throw std::out_of_range("TransactionRows::Insert");
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
}

void TransactionRows::Replace(std::size_t at, TransactionRow row)
{
    rows.at(at) = std::move(row);
}

void TransactionRows::Remove(std::size_t at)
{
    if (at >= rows.size())
        throw std::out_of_range("TransactionRows::Remove");
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
}

void TransactionRows::RemoveRange(std::size_t from, std::size_t count)
{
    if (from >= rows.size() || count == 0)
        return;
    // Comparing with the rows left avoids adding a huge count to from. With 10 rows, from 7 and
    // count 5, 5 is more than 3 and the end is 10.
    const std::size_t end = (count > rows.size() - from) ? rows.size() : from + count;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from),
               rows.begin() + static_cast<std::ptrdiff_t>(end));
}

std::vector<wxString> TransactionRows::LongestCells(std::size_t column, std::size_t count, std::size_t keep) const
{
    count = std::min(count, rows.size());
    // (length, row) pairs; the heap's top is the shortest kept.
    std::vector<std::pair<std::size_t, std::size_t>> longest;
    longest.reserve(keep + 1);
    auto longer = [](const std::pair<std::size_t, std::size_t>& a, const std::pair<std::size_t, std::size_t>& b) {
        return a.first > b.first;
    };
    for (std::size_t r = 0; r < count; ++r)
    {
        const std::size_t length = rows[r].CellLength(column);
        if (length == 0)
            continue;
        if (longest.size() < keep)
        {
            longest.emplace_back(length, r);
            std::push_heap(longest.begin(), longest.end(), longer);
        }
        else if (keep > 0 && length > longest.front().first)
        {
            // A longer text replaces the shortest one kept; an equal length does not. Keeping 2 of
            // the lengths 3, 5 and 4 ends with 5 and 4.
            std::pop_heap(longest.begin(), longest.end(), longer);
            longest.back() = {length, r};
            std::push_heap(longest.begin(), longest.end(), longer);
        }
    }
    std::vector<wxString> texts;
    texts.reserve(longest.size());
    // The texts come out in heap order, not sorted by length.
    for (const auto& entry : longest)
        texts.push_back(rows[entry.second].Cell(column));
    return texts;
}

void TransactionRows::SetCell(std::size_t row, std::size_t column, const wxString& text)
{
    TransactionRow& r = rows.at(row);
    // A packed row is read from its block alone, so a text put into cells would not show before
    // unpacking.
    r.Unpack();
    if (column >= r.cells.size())
        r.cells.resize(column + 1);
    r.cells[column] = text;
}

void TransactionRows::SetCells(std::size_t row, std::vector<wxString> texts)
{
    TransactionRow& r = rows.at(row);
    // The whole set of texts is replaced, so the packed ones are dropped without decoding them.
    r.packed.reset();
    r.packedAt = 0;
    r.cells = std::move(texts);
}

long TransactionRows::FindOrdinal(const wxString& ordinal, std::size_t from) const
{
    // An empty number would match rows that have none, so it finds nothing.
    if (ordinal.empty())
        return -1;
    const RowOrdinal wanted(ordinal);
    for (std::size_t i = from; i < rows.size(); ++i)
        if (rows[i].ordinal == wanted)
            return static_cast<long>(i);
    return -1;
}

void TransactionRows::SetColours(std::size_t row, const wxColour& background,
                                 const wxColour& foreground)
{
    TransactionRow& r = rows.at(row);
    r.background = background;
    r.foreground = foreground;
}

void TransactionRows::SetBackground(std::size_t row, const wxColour& background)
{
    rows.at(row).background = background;
}

void TransactionRows::SetForeground(std::size_t row, const wxColour& foreground)
{
    rows.at(row).foreground = foreground;
}

void TransactionRows::SetFont(std::size_t row, const wxFont& font)
{
    // As in the setters above, at() throws std::out_of_range for a missing row before anything
    // changes.
    rows.at(row).font = font;
}
