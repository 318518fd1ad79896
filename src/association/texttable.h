#pragma once
// A grid's data as prepared rows of texts: the grid asks for what it shows,
// so a listing of thousands of rows is handed over at once instead of being
// written cell by cell. Each column has one alignment for all its cells; what
// the user types changes the row texts only.

#include <wx/arrstr.h>
#include <wx/grid.h>
#include <wx/string.h>

#include <vector>

using TextRow = std::vector<wxString>;

class TextTable : public wxGridTableBase
{
public:
    // A column's label and its cells' horizontal alignment (vertically centred).
    struct Column
    {
        wxString label;
        int align;
    };
    explicit TextTable(const std::vector<Column>& columns);

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;
    bool AppendRows(size_t count = 1) override;
    bool InsertRows(size_t pos = 0, size_t count = 1) override;
    bool DeleteRows(size_t pos = 0, size_t count = 1) override;
    void Clear() override;

    // The rows replaced by these, the grid told.
    void Replace(std::vector<TextRow> rows);
    const std::vector<TextRow>& Rows() const { return rows; }

private:
    void Tell(int message, int position, int count);
    std::vector<wxString> labels;
    std::vector<TextRow> rows;
};

// The width of text in font, measured by window (shown or not).
int TextWidth(const wxWindow* window, const wxString& text, const wxFont& font);

// Sizes the grid's columns to the widest of their label and texts, measuring
// only the longest texts of each column, gives every row the height of one
// line of the cell font and the row labels the width of the last number.
void FitGridColumns(wxGrid* grid, const TextTable& table);
