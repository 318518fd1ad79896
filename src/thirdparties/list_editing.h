#pragma once
// The parts that the name-list editors (banks, third parties) share: a
// "Data entry" box under the list, Add / Modify / Delete in a row, and a
// right-clicked row chosen alone.

class TransactionList;
class wxBoxSizer;
class wxButton;
class wxFlexGridSizer;
class wxSizer;
class wxWindow;

struct DataEntryBox
{
    wxWindow* window = nullptr;    // parent of the box's controls
    wxFlexGridSizer* grid = nullptr; // label / field pairs, fieldRows of them
};

// The box with its hint (the keys and clicks that choose a row) above the grid, at the end of top.
DataEntryBox AddDataEntryBox(wxWindow* dialog, wxSizer* top, int fieldRows);

struct EditButtons
{
    wxButton* add = nullptr;
    wxButton* modify = nullptr;
    wxButton* remove = nullptr;
    wxBoxSizer* row = nullptr; // room for more buttons after them
};

// Add, Modify and Delete, disabled until a name is typed or chosen, in a
// row at the end of top.
EditButtons AddEditButtons(wxWindow* dialog, wxSizer* top, int addId, int modifyId, int deleteId);

// Delete in the list unchooses its chosen row, as a second right-click does.
void DeleteUnchooses(TransactionList* list);

// Row becomes the list's only selected row.
void SelectOnly(TransactionList* list, long row);
