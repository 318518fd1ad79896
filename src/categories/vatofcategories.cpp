/*
 * Edits the VAT class of each category in a grid of path, class and rate, under a legend of the
 * five rates. An accepted edit updates the row, is copied to the sub-categories when the path is a
 * main category, and is noted in changedRows. Nothing reaches the database until OK, which writes
 * the noted rows in one go. shownClasses runs parallel to the grid rows and holds the last
 * accepted text of each, to restore after a bad entry.
 */
#include "categories/vatofcategories.h"

#include "categories/classestva.h"
#include "categories/vat.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(VatOfCategories, wxDialog);

wxBEGIN_EVENT_TABLE(VatOfCategories, wxDialog)
    EVT_GRID_CMD_CELL_CHANGED(ID_GRID_VAT_OF_CATEGORIES, VatOfCategories::OnGRIDVatOfCategoriesCellChanged)
    EVT_BUTTON(wxID_OK, VatOfCategories::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, VatOfCategories::OnCancelClick)
wxEND_EVENT_TABLE()

void VatOfCategories::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* legend = new wxFlexGridSizer(2, 0, 0);
    top->Add(legend, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    for (int i = 0; i < vat::ClassCount; ++i)
    {
        legend->Add(new wxStaticText(this, wxID_STATIC, wxString::Format("%d", i)), 0,
                    wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        auto* field = new wxTextCtrl(this, ID_TEXTCTRL_VAT_LEGEND0 + i, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY | wxTE_CENTRE);
        // Keeps the legend out of keyboard navigation, so Tab goes to the grid and the buttons.
        field->SetCanFocus(false);
        legendFields.push_back(field);
        legend->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    grid = new wxGrid(this, ID_GRID_VAT_OF_CATEGORIES, wxDefaultPosition, wxSize(450, 500),
                      wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->CreateGrid(0, 3, wxGrid::wxGridSelectCells);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
}

// Gives an empty text when the caller passed no rates or the class is out of range, so callers
// need not check.
wxString VatOfCategories::RateOf(int vatClass) const
{
    if (dtx.RateTexts == nullptr || vatClass < 0 || static_cast<size_t>(vatClass) >= dtx.RateTexts->size())
        return wxString();
    return (*dtx.RateTexts)[vatClass];
}

// Keeps the class cell, the rate cell and shownClasses in step. SetCellValue sends no cell-changed
// event, so calling this from the handler does not start it again.
void VatOfCategories::SetRow(int row, int vatClass)
{
    const wxString text = wxString::Format("%d", vatClass);
    grid->SetCellValue(row, 1, text);
    grid->SetCellValue(row, 2, RateOf(vatClass));
    shownClasses[row] = text;
}

bool VatOfCategories::TransferDataToWindow()
{
    if (!dtx.Font.IsOk())
        dtx.Font = GetFont();
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    for (size_t i = 0; i < legendFields.size(); ++i)
        legendFields[i]->ChangeValue(RateOf(static_cast<int>(i)));
    grid->HideColLabels();
    grid->HideRowLabels();
    grid->SetDefaultCellFont(dtx.Font);
    wxArrayString paths = dtx.CategoryList != nullptr ? *dtx.CategoryList : wxArrayString();
    wxArrayString classes;
    GuardDatabase(this, {}, [&] { classes = vat::ReadCategoryClasses(dtx.Database, paths); });
    // Clears earlier rows, so filling the grid a second time does not append to the old content.
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendRows(static_cast<int>(paths.size()));
    shownClasses.assign(paths.size(), wxString());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        const int row = static_cast<int>(i);
        grid->SetCellValue(row, 0, paths[i]);
        grid->SetReadOnly(row, 0);
        grid->SetReadOnly(row, 2);
        // classes can be shorter than paths when the read failed; such rows show an empty class.
        const wxString stored = i < classes.size() ? classes[i] : wxString();
        int vatClass = 0;
        // A class outside 0 to 4 counts as class 0, as in the report.
        vat::ParseClass(stored, &vatClass);
        // The stored text is shown as it is, though the rate beside it is that of the class
        // counted: a stored "9" shows "9" with the rate of class 0.
        grid->SetCellValue(row, 1, stored);
        grid->SetCellValue(row, 2, RateOf(vatClass));
        shownClasses[i] = stored;
    }
    grid->AutoSizeColumns(false);
    if (grid->GetNumberRows() > 0)
        grid->SetGridCursor(0, 1);
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void VatOfCategories::OnGRIDVatOfCategoriesCellChanged(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (event.GetCol() != 1 || row < 0 || row >= grid->GetNumberRows())
        return;
    int vatClass = 0;
    if (!vat::ParseClass(grid->GetCellValue(row, 1), &vatClass))
    {
        // Puts back the last accepted text, which may be a stored value that ParseClass itself
        // would refuse, such as an empty one.
        grid->SetCellValue(row, 1, shownClasses[row]); // only 0 to 4
        return;
    }
    SetRow(row, vatClass);
    // A row may be noted more than once; OK reads the cell's current value, so repeats write the
    // same class again.
    changedRows.push_back(row);
    const wxString path = grid->GetCellValue(row, 0);
    // Find gives -1 without a colon and 0 for a leading one, both meaning a main category. The
    // colon in the prefix matters: "Food" reaches "Food:Fruit" but not "Foodstuff:Tea". Classes
    // set earlier on the sub-categories are overwritten.
    if (path.Find(':') <= 0)
        for (int other = 0; other < grid->GetNumberRows(); ++other)
            if (grid->GetCellValue(other, 0).StartsWith(path + ":"))
            {
                SetRow(other, vatClass);
                changedRows.push_back(other);
            }
    grid->ForceRefresh();
}

void VatOfCategories::OnOkClick(wxCommandEvent&)
{
    std::vector<std::pair<wxString, int>> classes;
    // Only edited rows are written, so an empty or out-of-range class the user did not touch stays
    // in the table as it was.
    for (int row : changedRows)
    {
        int vatClass = 0;
        if (vat::ParseClass(grid->GetCellValue(row, 1), &vatClass))
            classes.emplace_back(grid->GetCellValue(row, 0), vatClass);
    }
    // Ends with the code shared with the rates dialog when the write fails, so callers can test
    // both dialogs alike.
    if (!GuardDatabase(this, {dtx.Database}, [&] { vat::WriteCategoryClasses(dtx.Database, classes); }, "Update TVA failed"))
    {
        EndModal(VatWriteFailed);
        return;
    }
    EndModal(wxID_OK);
}
