#include "view/transactionrows.h"

#include <stdexcept>

namespace
{
const wxString& EmptyText()
{
    static const wxString empty;
    return empty;
}
} // namespace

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

const wxString& TransactionRows::Cell(std::size_t row, std::size_t column) const
{
    const TransactionRow& r = rows.at(row);
    return column < r.cells.size() ? r.cells[column] : EmptyText();
}

void TransactionRows::SetCell(std::size_t row, std::size_t column, const wxString& text)
{
    TransactionRow& r = rows.at(row);
    if (column >= r.cells.size())
        r.cells.resize(column + 1);
    r.cells[column] = text;
}

void TransactionRows::SetCells(std::size_t row, std::vector<wxString> texts)
{
    rows.at(row).cells = std::move(texts);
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
