/*
 * Shows one account's budget in a grid and records each change in the database as soon as it is
 * made. Mouse, keyboard and menu lead to ModifyRow and DeleteRow; these and the add button call
 * the budget functions and then GenerateBudgetTable, which fills the grid from the database again.
 * Grid row i shows lines[i] and one extra last row holds the totals, so a row number must be
 * checked before it is used as an index. The caller sets dtxBudgetManagement before showing the
 * dialog; TransferDataToWindow takes db from it.
 */
#include "budget/budgetmanagement.h"

#include "budget/budgetmodification.h"
#include "categories/categories.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(BudgetManagement, wxDialog);

wxBEGIN_EVENT_TABLE(BudgetManagement, wxDialog)
    EVT_BUTTON(ID_BUTTON_ADD_CATEGORY, BudgetManagement::OnBUTTONAddCategoryClick)
    EVT_BUTTON(ID_BUTTON_FINISHED, BudgetManagement::OnBUTTONFinishedClick)
wxEND_EVENT_TABLE()

namespace
{

enum Columns
{
    colCategory = 0,
    colExpenditure = 1,
    colReceipt = 2,
    columnCount = 3, // a line's sense is kept with its data, not in a hidden column
};

wxString Units(long long value)
{
    return wxString::Format("%lld", value);
}

// The line dialog; false when cancelled. *value: signed whole units.
bool AskLine(wxWindow* parent, const wxFont& font, const wxString& main, const wxString& sub, const wxString& sense,
             const wxString& amount, long long* value)
{
    BudgetModification dialog(parent, ID_BUDGETMODIFICATION, _("Budget modification"));
    BudgetModificationDTX data;
    data.Categorie = main;
    data.SubCategory = sub;
    data.DebitCredit = sense;
    data.Montant = amount;
    data.Font = font;
    dialog.dtxBudgetModification = data;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // An amount that is not a whole number returns false, which callers treat like a cancelled
    // dialog.
    return dialog.dtxBudgetModification.Montant.ToLongLong(value);
}

} // namespace

void BudgetManagement::AfterCreate()
{
    CentreOnParent();
    Bind(wxEVT_PAINT, &BudgetManagement::OnPaint, this);
}

void BudgetManagement::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Enter, F2 or a click: modify the line; Delete or a right click: delete it;\n"
                                "Menu key: the line's menu"),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    gridBudget = new wxGrid(this, ID_GRID_BUDGET, wxDefaultPosition, wxSize(620, 500), wxSUNKEN_BORDER);
    gridBudget->CreateGrid(1, columnCount, wxGrid::wxGridSelectRows);
    gridBudget->SetRowLabelSize(0);
    gridBudget->SetCellHighlightPenWidth(0);
    gridBudget->SetCellHighlightROPenWidth(0);
    // The lines' data lives beside the grid; its texts are only shown.
    gridBudget->EnableEditing(false);
    // Stays hidden until GenerateBudgetTable has loaded the lines, so no empty grid is seen.
    gridBudget->Hide();
    top->Add(gridBudget, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    buttons->Add(new wxButton(this, ID_BUTTON_ADD_CATEGORY, _("Add category")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    buttons->Add(new wxButton(this, ID_BUTTON_FINISHED, _("Finished")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->SetMinSize(wxSize(620, -1));
    // Each change is recorded as it is made: Enter and Escape both end it.
    SetAffirmativeId(ID_BUTTON_FINISHED);
    // The two click handlers do not skip their events, so the grid does not apply its own cursor
    // move or selection to those clicks.
    gridBudget->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &BudgetManagement::OnCellLeftClick, this);
    gridBudget->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &BudgetManagement::OnCellRightClick, this);
    gridBudget->Bind(wxEVT_KEY_DOWN, &BudgetManagement::OnGridKey, this);
    // The current line shown as the keys move it (the cell frame is hidden).
    gridBudget->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
        // Skipped so that the grid still handles the move; selecting the row then marks the line
        // across its columns.
        event.Skip();
        gridBudget->SelectRow(event.GetRow());
    });
}

bool BudgetManagement::TransferDataToWindow()
{
    const BudgetManagementDTX& dtx = dtxBudgetManagement;
    // The fonts come before the filling, because GenerateBudgetTable takes the row height from the
    // grid's character height.
    if (dtx.Font.IsOk())
    {
        SetFontAll(this, dtx.Font, false);
        gridBudget->SetLabelFont(dtx.Font);
        gridBudget->SetDefaultCellFont(dtx.Font);
    }
    SetTitle(dtx.Compte);
    const struct
    {
        const char* label;
        int width;
        int align;
    } columns[] = {{wxTRANSLATE("Category"), 300, wxALIGN_LEFT}, {wxTRANSLATE("Expenditure"), 150, wxALIGN_RIGHT}, {wxTRANSLATE("Receipt"), 150, wxALIGN_RIGHT}};
    for (int c = 0; c < columnCount; ++c)
    {
        gridBudget->SetColLabelValue(c, wxGetTranslation(columns[c].label));
        gridBudget->SetColSize(c, columns[c].width);
    }
    gridBudget->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // Until db is set GenerateBudgetTable returns at once, so a paint that comes earlier loads
    // nothing.
    db = dtx.Database;
    GenerateBudgetTable();
    return wxDialog::TransferDataToWindow();
}

void BudgetManagement::OnPaint(wxPaintEvent& event)
{
    event.Skip();
    // The flag turns true with the first successful load. Until then a paint queues another
    // attempt, run through CallAfter once the paint handler has returned, because filling changes
    // the grid and its layout.
    if (!built)
        CallAfter([this] { GenerateBudgetTable(); });
}

void BudgetManagement::GenerateBudgetTable()
{
    if (db == nullptr)
        return;
    // Loading goes to a local vector: when it fails, lines and the rows on screen still agree.
    std::vector<budget::Line> loaded;
    if (!GuardDatabase(this, {}, [&] { loaded = budget::LoadBudget(db, dtxBudgetManagement.Compte); }))
        return;
    lines.swap(loaded);
    built = true;
    const BudgetManagementDTX& dtx = dtxBudgetManagement;
    const int textHeight = gridBudget->GetCharHeight();
    gridBudget->BeginBatch();
    if (gridBudget->GetNumberRows() > 0)
        gridBudget->DeleteRows(0, gridBudget->GetNumberRows());
    // Five lines make six rows: 0 to 4 for the lines and 5 for the totals.
    gridBudget->AppendRows(static_cast<int>(lines.size()) + 1);
    // The rows were deleted and added anew, so colours and alignment have to be set again at each
    // filling.
    const auto colour = [&](int row, const wxColour& back, const wxColour& text) {
        for (int c = 0; c < columnCount; ++c)
        {
            gridBudget->SetCellBackgroundColour(row, c, back);
            gridBudget->SetCellTextColour(row, c, text);
            gridBudget->SetCellAlignment(row, c, c == colExpenditure || c == colReceipt ? wxALIGN_RIGHT : wxALIGN_LEFT,
                                         wxALIGN_CENTRE);
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const budget::Line& line = lines[i];
        const int row = static_cast<int>(i);
        // A sub-category shows only its own name after the indent; the full category needed for
        // database calls stays in lines.
        gridBudget->SetCellValue(row, colCategory, line.IsSub() ? dtx.Indent + line.Sub() : line.category);
        gridBudget->SetCellValue(row, line.expenditure ? colExpenditure : colReceipt, Units(line.amount));
        if (line.IsSub())
            colour(row, *wxWHITE, *wxBLACK);
        else
            colour(row, dtx.MainRowColour.IsOk() ? dtx.MainRowColour : wxColour(220, 255, 220), wxColour(0, 0, 255));
        gridBudget->SetRowSize(row, textHeight + 4);
    }
    long long expenditures = 0, receipts = 0;
    budget::BudgetTotals(lines, &expenditures, &receipts);
    const int totals = static_cast<int>(lines.size());
    gridBudget->SetCellValue(totals, colCategory, _("Totals"));
    gridBudget->SetCellValue(totals, colExpenditure, Units(expenditures));
    gridBudget->SetCellValue(totals, colReceipt, Units(receipts));
    colour(totals, wxColour(0, 255, 0), *wxBLACK);
    // The keys stay on the line they were on, the first at the start.
    const int current = std::min(std::max(gridBudget->GetGridCursorRow(), 0), totals);
    gridBudget->SetGridCursor(current, colCategory);
    gridBudget->SelectRow(current);
    gridBudget->EndBatch();
    gridBudget->Show();
    // A hidden window takes no room in a sizer, so the newly shown grid needs a layout.
    Layout();
}

void BudgetManagement::OnCellLeftClick(wxGridEvent& event)
{
    ModifyRow(event.GetRow());
}

void BudgetManagement::OnCellRightClick(wxGridEvent& event)
{
    DeleteRow(event.GetRow());
}

void BudgetManagement::OnGridKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // The row may be -1 when the grid has no current cell; the three functions called below check
    // the range.
    const int row = gridBudget->GetGridCursorRow();
    // Modifiers are compared as a whole, so Ctrl+Delete or Shift+Enter is passed on to the grid.
    if (modifiers == wxMOD_NONE && (code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_F2))
        ModifyRow(row);
    else if (modifiers == wxMOD_NONE && (code == WXK_DELETE || code == WXK_NUMPAD_DELETE))
        DeleteRow(row);
    else if ((modifiers == wxMOD_NONE && (code == WXK_MENU || code == WXK_WINDOWS_MENU)) ||
             (modifiers == wxMOD_SHIFT && code == WXK_F10))
        RowMenu(row);
    else
        event.Skip();
}

void BudgetManagement::RowMenu(int row)
{
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return; // the "Totals" row
    wxMenu menu;
    menu.Append(wxID_EDIT, _("&Modify"));
    menu.Append(wxID_DELETE, _("&Delete"));
    // Under the line's category, as a right click would place it.
    const wxRect cell = gridBudget->CellToRect(row, colCategory);
    // CellToRect gives unscrolled grid coordinates. They are corrected for scrolling and turned
    // into screen coordinates, then into those of the dialog, the window on which the menu is
    // opened.
    const wxPoint at = gridBudget->GetGridWindow()->ClientToScreen(
        gridBudget->CalcScrolledPosition(cell.GetBottomLeft()));
    const int chosen = GetPopupMenuSelectionFromUser(menu, ScreenToClient(at));
    if (chosen == wxID_EDIT)
        ModifyRow(row);
    else if (chosen == wxID_DELETE)
        DeleteRow(row);
}

void BudgetManagement::ModifyRow(int row)
{
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return; // the "Totals" row
    const budget::Line line = lines[row];
    // LoadBudget puts sub-categories right after their main line, so looking at the next row is
    // enough: with "Car" at row 0, "Car:Fuel" at row 1 blocks the change. Such a main line takes
    // its amount from the sum of its subs.
    if (!line.IsSub() && row + 1 < static_cast<int>(lines.size()) && lines[row + 1].IsSub() &&
        lines[row + 1].Main() == line.category)
    {
        ShowMessage(this, _("Main category amount cannot be modified if there are sub-categories"));
        return;
    }
    long long value = 0;
    // The dialog starts on the line's own sense.
    if (!AskLine(this, dtxBudgetManagement.Font, line.Main(), line.Sub(), line.expenditure ? "D" : "C",
                 Units(line.amount), &value))
        return;
    GuardDatabase(
        this, {db}, [&] { budget::SetLine(db, dtxBudgetManagement.Compte, line.category, value); },
        _("Database error. Nothing done"));
    // Filled again after a failure too. A change to a sub-category also alters its main line and
    // perhaps the totals, so one row would not be enough.
    GenerateBudgetTable();
}

void BudgetManagement::DeleteRow(int row)
{
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return; // the "Totals" row
    const budget::Line line = lines[row];
    const wxString& account = dtxBudgetManagement.Compte;
    // A main line asks first, even without sub-categories, since DeleteGroup removes whatever the
    // group holds. A sub-category goes without a question, and its main line takes the new sum.
    if (!line.IsSub())
    {
        if (wxMessageBox(_("Delete the whole group ?"), _("Message"), wxYES_NO, this) != wxYES)
            return;
        GuardDatabase(
            this, {db}, [&] { budget::DeleteGroup(db, account, line.category); }, _("Database error. Nothing done"));
    }
    else
        GuardDatabase(
            this, {db}, [&] { budget::DeleteLine(db, account, line.category); }, _("Database error. Nothing done"));
    GenerateBudgetTable();
}

void BudgetManagement::OnBUTTONAddCategoryClick(wxCommandEvent&)
{
    const BudgetManagementDTX& dtx = dtxBudgetManagement;
    // Declared outside the block because the dialog's data holds a pointer to it.
    wxArrayString chosen;
    wxString category;
    {
        Categories dialog(this, ID_CATEGORIES, _("Categories"));
        CategoriesDTX data;
        data.Database = db;
        data.PickMode = true;
        data.ReturnSelection = true;
        data.SelectedCategories = &chosen;
        data.CategoryList = dtx.CategoryList;
        data.Font = dtx.Font;
        dialog.dtx = data;
        if (dialog.ShowModal() != wxID_OK)
            return;
        // Read inside the block: the dialog is destroyed at its end, before AskLine opens the next
        // one.
        category = dialog.dtx.SelectedCategory;
    }
    if (category.empty())
        return; // nothing was chosen
    // Checked before the amount is asked for. AddLine looks in the database again and adds nothing
    // if the category is there by then.
    for (const budget::Line& line : lines)
        if (line.category == category)
        {
            wxString text = _("Category '*' already present in budget. Ignored.");
            text.Replace("*", category);
            ShowMessage(this, text);
            return;
        }
    long long value = 0;
    if (!AskLine(this, dtx.Font, category, wxString(), wxString(), wxString(), &value))
        return;
    GuardDatabase(
        this, {db}, [&] { budget::AddLine(db, dtx.Compte, category, value); }, _("Database error. Nothing done"));
    GenerateBudgetTable();
}

void BudgetManagement::OnBUTTONFinishedClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
