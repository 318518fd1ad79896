#include "view/transactionrows.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace
{

// Appends text as UTF-8; false for a character no UTF-8 form holds.
bool AppendUtf8(std::string& out, const wxString& text)
{
    const wxStringCharType* c = text.wx_str();
    const wxStringCharType* end = c + text.length();
    for (; c != end; ++c)
    {
        const auto code = static_cast<std::uint32_t>(*c);
        if (code < 0x80)
            out.push_back(static_cast<char>(code));
        else if (code < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x200000)
        {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else
            return false;
    }
    return true;
}

// The reverse of AppendUtf8, so that any text packed reads back the same.
void FromUtf8(const char* bytes, std::size_t length, wxString* into)
{
    wchar_t small[128];
    std::vector<wchar_t> large;
    wchar_t* out = small;
    if (length > 128)
    {
        large.resize(length);
        out = large.data();
    }
    std::size_t n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + length;
    while (p != end)
    {
        std::uint32_t code = *p++;
        if (code >= 0x80)
        {
            int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
            code &= more == 3 ? 0x07U : more == 2 ? 0x0FU : 0x1FU;
            for (; more > 0 && p != end; --more)
                code = (code << 6) | (*p++ & 0x3FU);
        }
        out[n++] = static_cast<wchar_t>(code);
    }
    into->assign(out, n);
}

} // namespace

bool PackedTexts::Add(const PackedCell* cells, std::size_t count, std::uint32_t* at)
{
    const std::size_t start = block.size();
    if (count > UCHAR_MAX || start > UINT32_MAX)
        return false;
    block.push_back(static_cast<char>(count));
    block.resize(start + 1 + 2 * count);
    for (std::size_t c = 0; c < count; ++c)
    {
        const std::size_t from = block.size();
        if (cells[c].text != nullptr)
        {
            if (!AppendUtf8(block, *cells[c].text))
            {
                block.resize(start);
                return false;
            }
        }
        else if (cells[c].ascii != nullptr)
            block.append(cells[c].ascii, cells[c].length);
        const std::size_t length = block.size() - from;
        if (length > 0xFFFF)
        {
            block.resize(start);
            return false;
        }
        block[start + 1 + 2 * c] = static_cast<char>(length & 0xFF);
        block[start + 2 + 2 * c] = static_cast<char>(length >> 8);
    }
    *at = static_cast<std::uint32_t>(start);
    return true;
}

std::pair<const char*, std::size_t> PackedTexts::Bytes(std::uint32_t at, std::size_t column) const
{
    const auto* lengths = reinterpret_cast<const unsigned char*>(block.data()) + at + 1;
    const std::size_t count = Count(at);
    if (column >= count)
        return {nullptr, 0};
    std::size_t offset = at + 1 + 2 * count;
    for (std::size_t c = 0; c < column; ++c)
        offset += lengths[2 * c] | (static_cast<std::size_t>(lengths[2 * c + 1]) << 8);
    return {block.data() + offset, lengths[2 * column] | (static_cast<std::size_t>(lengths[2 * column + 1]) << 8)};
}

wxString PackedTexts::Cell(std::uint32_t at, std::size_t column) const
{
    wxString text;
    CellInto(at, column, &text);
    return text;
}

void PackedTexts::CellInto(std::uint32_t at, std::size_t column, wxString* into) const
{
    const auto bytes = Bytes(at, column);
    if (bytes.second == 0)
        into->clear();
    else
        FromUtf8(bytes.first, bytes.second, into);
}

std::size_t PackedTexts::Length(std::uint32_t at, std::size_t column) const
{
    const auto bytes = Bytes(at, column);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < bytes.second; ++i)
        if ((static_cast<unsigned char>(bytes.first[i]) & 0xC0) != 0x80)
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
            std::pop_heap(longest.begin(), longest.end(), longer);
            longest.back() = {length, r};
            std::push_heap(longest.begin(), longest.end(), longer);
        }
    }
    std::vector<wxString> texts;
    texts.reserve(longest.size());
    for (const auto& entry : longest)
        texts.push_back(rows[entry.second].Cell(column));
    return texts;
}

void TransactionRows::SetCell(std::size_t row, std::size_t column, const wxString& text)
{
    TransactionRow& r = rows.at(row);
    r.Unpack();
    if (column >= r.cells.size())
        r.cells.resize(column + 1);
    r.cells[column] = text;
}

void TransactionRows::SetCells(std::size_t row, std::vector<wxString> texts)
{
    TransactionRow& r = rows.at(row);
    r.packed.reset();
    r.packedAt = 0;
    r.cells = std::move(texts);
}

long TransactionRows::FindOrdinal(const wxString& ordinal, std::size_t from) const
{
    if (ordinal.empty())
        return -1;
    for (std::size_t i = from; i < rows.size(); ++i)
        if (rows[i].ordinal == ordinal)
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
    rows.at(row).font = font;
}
