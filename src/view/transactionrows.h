#pragma once
// The rows behind the main transaction list. Every cell text is prepared once
// when a row is added; the virtual list only reads them back while painting,
// so a year of transactions fills in milliseconds.
//
// Lines made in bulk keep their texts packed: the UTF-8 bytes of many rows in
// one shared block (PackedTexts), read back into a wxString only for the
// cells painted or looked at. A wxString per cell would cost an allocation
// and some sixty bytes for each of a dozen cells on every row.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One cell's text handed to PackedTexts::Add, as UTF-8 bytes.
struct PackedCell
{
    const char* bytes = nullptr;
    std::size_t length = 0;
};

// The cell texts of many rows in one block. A row is its cell count, each
// cell's length in bytes (two bytes each) and the cells' UTF-8 bytes.
class PackedTexts
{
public:
    void Reserve(std::size_t bytes) { block.reserve(bytes); }
    std::size_t Size() const { return block.size(); }
    std::size_t Capacity() const { return block.capacity(); }
    // Adds a row of texts and gives where it starts; false when one of them
    // is too long to pack, nothing added then.
    bool Add(const PackedCell* cells, std::size_t count, std::uint32_t* at);

    std::size_t Count(std::uint32_t at) const { return static_cast<unsigned char>(block[at]); }
    wxString Cell(std::uint32_t at, std::size_t column) const;
    // The same into an existing text, reusing its memory.
    void CellInto(std::uint32_t at, std::size_t column, wxString* into) const;
    // In characters, as wxString::length() would give it.
    std::size_t Length(std::uint32_t at, std::size_t column) const;
    // The cell's UTF-8 bytes.
    std::string_view Bytes(std::uint32_t at, std::size_t column) const;

private:

    std::string block;
};

// The transaction number a row shows. Nearly all are plain numbers, kept as
// one: a long list holds no text of its own for each. Anything else is kept
// as given.
class RowOrdinal
{
public:
    RowOrdinal() = default;
    RowOrdinal(const wxString& text);
    RowOrdinal(const char* text) : RowOrdinal(wxString(text)) {}
    // From UTF-8 bytes, without a wxString for a plain number.
    static RowOrdinal OfBytes(std::string_view utf8);
    RowOrdinal(const RowOrdinal& other);
    RowOrdinal& operator=(const RowOrdinal& other);
    RowOrdinal(RowOrdinal&& other) noexcept = default;
    RowOrdinal& operator=(RowOrdinal&& other) noexcept = default;

    bool empty() const { return number == none; }
    wxString Text() const;
    operator wxString() const { return Text(); }
    bool operator==(const RowOrdinal& other) const;
    bool operator!=(const RowOrdinal& other) const { return !(*this == other); }
    void swap(RowOrdinal& other) noexcept
    {
        std::swap(number, other.number);
        text.swap(other.text);
    }

private:
    static constexpr std::int64_t none = -1;
    static constexpr std::int64_t asText = -2;
    std::int64_t number = none;
    std::unique_ptr<wxString> text;
};

// A row's own colour in five bytes, where a wxColour holds a pointer to
// shared data: a long list keeps two for every row. An invalid colour means
// "the list's own".
class RowColour
{
public:
    RowColour() = default;
    RowColour(const wxColour& colour)
        : red(colour.IsOk() ? colour.Red() : 0), green(colour.IsOk() ? colour.Green() : 0),
          blue(colour.IsOk() ? colour.Blue() : 0), alpha(colour.IsOk() ? colour.Alpha() : 0), ok(colour.IsOk())
    {
    }
    operator wxColour() const { return ok ? wxColour(red, green, blue, alpha) : wxColour(); }
    bool IsOk() const { return ok; }
    bool operator==(const RowColour& other) const
    {
        return ok == other.ok && (!ok || (red == other.red && green == other.green && blue == other.blue &&
                                          alpha == other.alpha));
    }
    bool operator!=(const RowColour& other) const { return !(*this == other); }
    friend bool operator==(const RowColour& a, const wxColour& b) { return a == RowColour(b); }
    friend bool operator==(const wxColour& a, const RowColour& b) { return RowColour(a) == b; }
    friend bool operator!=(const RowColour& a, const wxColour& b) { return !(a == b); }
    friend bool operator!=(const wxColour& a, const RowColour& b) { return !(a == b); }

private:
    unsigned char red = 0, green = 0, blue = 0, alpha = 0;
    bool ok = false;
};

// One prepared row: its cell texts by column, the transaction number it shows
// (empty for total, separator and heading rows) and its own colours and font
// (invalid ones mean "the list's own"). A packed row keeps its texts in
// `packed` and none in `cells`; read them with Cell(), and Unpack() before
// changing one.
struct TransactionRow
{
    std::vector<wxString> cells;
    RowOrdinal ordinal;
    wxFont font;
    std::shared_ptr<const PackedTexts> packed;
    std::uint64_t stamp = 0; // what the row held when its line was made
    // The filler's row it was made from, -1 for none: a re-sort moves the
    // line instead of making its texts again.
    std::int32_t source = -1;
    std::uint32_t packedAt = 0;
    RowColour background;
    RowColour foreground;

    TransactionRow() = default;
    TransactionRow(const TransactionRow&) = default;
    TransactionRow& operator=(const TransactionRow&) = default;
    // wxString has no move of its own: moving swaps, so that moving a row
    // copies no text.
    TransactionRow(TransactionRow&& other) noexcept { Swap(other); }
    TransactionRow& operator=(TransactionRow&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    void Swap(TransactionRow& other) noexcept
    {
        cells.swap(other.cells);
        ordinal.swap(other.ordinal);
        std::swap(background, other.background);
        std::swap(foreground, other.foreground);
        std::swap(font, other.font);
        std::swap(source, other.source);
        std::swap(stamp, other.stamp);
        packed.swap(other.packed);
        std::swap(packedAt, other.packedAt);
    }
    explicit TransactionRow(std::vector<wxString> texts, const wxString& rowOrdinal = wxString())
        : cells(std::move(texts)), ordinal(rowOrdinal)
    {
    }

    std::size_t CellCount() const { return packed ? packed->Count(packedAt) : cells.size(); }
    // Empty beyond the row's cells.
    wxString Cell(std::size_t column) const;
    void CellInto(std::size_t column, wxString* into) const;
    std::size_t CellLength(std::size_t column) const;
    // Moves packed texts into cells.
    void Unpack();
};

// The row model. Row and column numbers are zero-based; reading a cell beyond
// a row's texts gives an empty text, writing one there lengthens the row.
class TransactionRows
{
public:
    TransactionRows() = default;
    explicit TransactionRows(std::vector<TransactionRow> all) : rows(std::move(all)) {}

    std::size_t Count() const { return rows.size(); }
    bool Empty() const { return rows.empty(); }

    void Clear() { rows.clear(); }
    void Reserve(std::size_t count) { rows.reserve(count); }

    // Adds the row at the end and gives its number.
    std::size_t Append(TransactionRow row);
    // Inserts the row before row `at` (at the end when `at` is the count).
    void Insert(std::size_t at, TransactionRow row);
    // Replaces the whole row, keeping nothing of the old one.
    void Replace(std::size_t at, TransactionRow row);
    void Remove(std::size_t at);
    // Removes `count` rows from `from` on (fewer when the end comes first).
    void RemoveRange(std::size_t from, std::size_t count);

    wxString Cell(std::size_t row, std::size_t column) const { return rows.at(row).Cell(column); }
    // The same into an existing text: a pass over many rows makes no new
    // text for each.
    void CellInto(std::size_t row, std::size_t column, wxString* into) const { rows.at(row).CellInto(column, into); }
    // In characters.
    std::size_t CellLength(std::size_t row, std::size_t column) const { return rows.at(row).CellLength(column); }
    // Up to `keep` of the longest texts (empty ones left out) of a column in
    // the first `count` rows: the widest text in any font is nearly always
    // among them.
    std::vector<wxString> LongestCells(std::size_t column, std::size_t count, std::size_t keep) const;
    void SetCell(std::size_t row, std::size_t column, const wxString& text);
    // Replaces the cell texts of a row, keeping its number and colours.
    void SetCells(std::size_t row, std::vector<wxString> texts);

    wxString Ordinal(std::size_t row) const { return rows.at(row).ordinal.Text(); }
    void SetOrdinal(std::size_t row, const wxString& ordinal) { rows.at(row).ordinal = ordinal; }
    // The first row from `from` on that shows this transaction number, or -1.
    long FindOrdinal(const wxString& ordinal, std::size_t from = 0) const;

    void SetColours(std::size_t row, const wxColour& background, const wxColour& foreground);
    void SetBackground(std::size_t row, const wxColour& background);
    void SetForeground(std::size_t row, const wxColour& foreground);
    void SetFont(std::size_t row, const wxFont& font);

    const TransactionRow& Row(std::size_t row) const { return rows.at(row); }
    // Hands every row over, leaving none.
    std::vector<TransactionRow> Take()
    {
        std::vector<TransactionRow> taken;
        taken.swap(rows);
        return taken;
    }

private:
    std::vector<TransactionRow> rows;
};
