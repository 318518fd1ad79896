#pragma once
// The budget editor: one account's budget lines in a read-only grid, each
// main category a coloured row with its sub-categories under it, a "Totals"
// row at the end. A left click (or Enter, or F2, on the current line)
// changes a line through the line dialog, a right click (or Delete) deletes
// a line (or a group, after a question), the Menu key offers both; "Add
// category" picks a category and its amount. The lines' data is kept apart from the
// grid's texts; every change is one transaction of budget_edits.

#include "budget/budget_edits.h"
#include "budget/budgetmanagementdtx.h"
#include "foundation/dialogskeleton.h"

#include <vector>

class wxGrid;
class wxGridEvent;

enum BudgetManagementIds
{
    ID_BUDGETMANAGEMENT = 10102,
    ID_BUTTON_ADD_CATEGORY = 10103,
    ID_BUTTON_FINISHED = 10104,
    ID_GRID_BUDGET = 10105,
};

class BudgetManagement : public DialogSkeleton<BudgetManagement>
{
    DECLARE_DIALOG(BudgetManagement, ID_BUDGETMANAGEMENT);
    static constexpr bool WithIcon = true;

    void AfterCreate();

    bool TransferDataToWindow() override;

    // Rebuilds the grid from the account's stored lines.
    void GenerateBudgetTable();

    void OnPaint(wxPaintEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnBUTTONAddCategoryClick(wxCommandEvent& event);
    void OnBUTTONFinishedClick(wxCommandEvent& event);
    // Enter and F2 modify the current line, Delete deletes it, the Menu key
    // (or Shift+F10) opens its menu.
    void OnGridKey(wxKeyEvent& event);
    void RowMenu(int row);

    // The clicks, by row (the handlers call them).
    void ModifyRow(int row);
    void DeleteRow(int row);

    BudgetManagementDTX dtxBudgetManagement;
    wxSQLite3Database* db = nullptr;
    wxGrid* gridBudget = nullptr;
    // The grid's lines, row by row; the "Totals" row comes after them.
    std::vector<budget::Line> lines;
    bool built = false;
};
