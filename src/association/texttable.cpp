/*
 * Holds a grid's texts in memory and keeps the attached wxGrid informed of the number of rows.
 * Calls that change that number alter the rows first and then go through Tell, because the grid
 * keeps its own count and asks for cells by it. A row has as many texts as there are labels, so
 * GetValue can check a column against the labels alone. FitGridColumns reads the same rows
 * directly to size the grid.
 */
#include "association/texttable.h"


#include <algorithm>

TextTable::TextTable(const std::vector<Column>& columns)
{
    // The provider comes first: without one the table drops the attributes given to SetColAttr and
    // the alignments are lost.
    SetAttrProvider(new wxGridCellAttrProvider);
    for (std::size_t c = 0; c < columns.size(); ++c)
    {
        labels.push_back(columns[c].label);
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(columns[c].align, wxALIGN_CENTRE);
        // The table takes over the attribute's reference, so it is not released here.
        SetColAttr(attr, static_cast<int>(c));
    }
}

int TextTable::GetNumberRows()
{
    return static_cast<int>(rows.size());
}

int TextTable::GetNumberCols()
{
    return static_cast<int>(labels.size());
}

wxString TextTable::GetValue(int row, int col)
{
    if (row < 0 || col < 0 || row >= GetNumberRows() || col >= GetNumberCols())
        return wxString();
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TextTable::SetValue(int row, int col, const wxString& value)
{
    if (row < 0 || col < 0 || row >= GetNumberRows() || col >= GetNumberCols())
        return;
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = value;
}

bool TextTable::IsEmptyCell(int row, int col)
{
    return GetValue(row, col).empty();
}

wxString TextTable::GetColLabelValue(int col)
{
    return col >= 0 && col < GetNumberCols() ? labels[static_cast<std::size_t>(col)] : wxString();
}

void TextTable::SetColLabelValue(int col, const wxString& label)
{
    if (col >= 0 && col < GetNumberCols())
        labels[static_cast<std::size_t>(col)] = label;
}

bool TextTable::AppendRows(size_t count)
{
    rows.insert(rows.end(), count, TextRow(labels.size()));
    // For appended rows the message carries the count first and no position; inserted and deleted
    // rows give the position, then the count.
    Tell(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(count), 0);
    return true;
}

bool TextTable::InsertRows(size_t pos, size_t count)
{
    pos = std::min(pos, rows.size());
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(pos), count, TextRow(labels.size()));
    Tell(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), static_cast<int>(count));
    return true;
}

bool TextTable::DeleteRows(size_t pos, size_t count)
{
    if (pos >= rows.size())
        return false;
    // With 10 rows, position 8 and count 5 remove 2 rows, and the grid is told 2.
    count = std::min(count, rows.size() - pos);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(pos),
               rows.begin() + static_cast<std::ptrdiff_t>(pos + count));
    Tell(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(count));
    return true;
}

// Empties the texts but keeps the rows, so the grid's row count still holds and no message is
// sent.
void TextTable::Clear()
{
    for (TextRow& row : rows)
        std::fill(row.begin(), row.end(), wxString());
}

void TextTable::Replace(std::vector<TextRow> replacement)
{
    // Short rows are filled up with empty texts and long ones cut, since GetValue does not look at
    // a row's own length.
    for (TextRow& row : replacement)
        row.resize(labels.size());
    // The grid hears of two steps, each while the rows agree with it: going from 10 rows to 3
    // deletes 10 when the table is empty, then appends 3.
    const int before = GetNumberRows();
    rows.clear();
    if (before > 0)
        Tell(wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, before);
    rows = std::move(replacement);
    if (!rows.empty())
        Tell(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, GetNumberRows(), 0);
}

void TextTable::Tell(int message, int position, int count)
{
    // Before a grid has taken the table there is nobody to tell; the grid reads the counts when it
    // does.
    if (GetView() == nullptr)
        return;
    wxGridTableMessage note(this, message, position, count);
    GetView()->ProcessTableMessage(note);
}

int TextWidth(const wxWindow* window, const wxString& text, const wxFont& font)
{
    int width = 0, height = 0;
    window->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    return width;
}

void FitGridColumns(wxGrid* grid, const TextTable& table)
{
    // Texts of one font differ in width far less than in length: the widest
    // text is among the longest few.
    constexpr std::size_t measured = 40;
    const int margin = 2 * grid->FromDIP(6);
    const wxFont cellFont = grid->GetDefaultCellFont();
    const wxFont labelFont = grid->GetLabelFont();
    const std::vector<TextRow>& rows = table.Rows();
    std::vector<const wxString*> longest;
    grid->BeginBatch();
    for (int c = 0; c < grid->GetNumberCols(); ++c)
    {
        int width = TextWidth(grid, grid->GetColLabelValue(c), labelFont);
        longest.clear();
        for (const TextRow& row : rows)
            longest.push_back(&row[static_cast<std::size_t>(c)]);
        const std::size_t keep = std::min(measured, longest.size());
        // Only the first keep pointers have to be in order; the texts themselves are neither
        // copied nor moved.
        std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(keep), longest.end(),
                          [](const wxString* a, const wxString* b) { return a->length() > b->length(); });
        for (std::size_t i = 0; i < keep; ++i)
            width = std::max(width, TextWidth(grid, *longest[i], cellFont));
        grid->SetColSize(c, width + margin);
    }
    int line = 0, lineWidth = 0;
    grid->GetTextExtent("Ag", &lineWidth, &line, nullptr, nullptr, &cellFont);
    grid->SetDefaultRowSize(std::max(grid->FromDIP(25), line + grid->FromDIP(8)), true);
    // Row labels are the row numbers.
    const int labels = TextWidth(grid, wxString::Format("%d", grid->GetNumberRows()), labelFont) + margin;
    grid->SetRowLabelSize(std::max(grid->FromDIP(50), labels));
    grid->EndBatch();
}
