#pragma once
// The composite amount dialog: the elements of one composite amount in a
// grid, with its reference, sense and running total. It never writes the
// database; at OK its opener's grid and lists receive the elements as the
// dialog shows them, and the opener records them.

#include "composite/compositeamountdtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/grid.h>

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

enum CompositeAmountIds
{
    ID_COMPOSITEAMOUNT = 10148,
    ID_TEXTCTRL_CA_REFERENCE = 10149,
    ID_RADIOBUTTON_CREDIT_TRANSACTIONS = 10150,
    ID_RADIOBUTTON_DEBIT_TRANSACTION = 10151,
    ID_TEXTCTRL_CA_TOTAL = 10152,
    ID_BUTTON_CA_NEW_COMPONENT = 10153,
    ID_GRID_CA_ELEMENTS = 10154,
    ID_BUTTON_CA_OK = 10155,
    ID_BUTTON_CA_CANCEL = 10156,
};

// Result codes of the element dialog besides OK and Cancel.
constexpr int kElementDeleted = 5038;

class CompositeAmount : public DialogSkeleton<CompositeAmount>
{
    DECLARE_DIALOG(CompositeAmount, ID_COMPOSITEAMOUNT);
    static wxString DefaultCaption() { return _("Composite amount"); }

    void AfterCreate();

    bool TransferDataToWindow() override;

    void OnTEXTCTRLCAReferenceTextUpdated(wxCommandEvent& event);
    void OnLeaveWindowReference(wxMouseEvent& event);
    void OnRADIOBUTTONCreditTransactionsSelected(wxCommandEvent& event);
    void OnRADIOBUTTONDebitTransactionSelected(wxCommandEvent& event);
    void OnBUTTONCANewComponentClick(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnBUTTONCAOkClick(wxCommandEvent& event);
    void OnBUTTONCACancelClick(wxCommandEvent& event);

    CompositeAmountDTX dtx;

    wxGrid* grid = nullptr;
    wxTextCtrl* textReference = nullptr;
    wxStaticText* labelFixedReference = nullptr;
    wxRadioButton* radioCredit = nullptr;
    wxRadioButton* radioDebit = nullptr;
    wxTextCtrl* textTotal = nullptr;
    wxButton* buttonAdd = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;

    int clickedRow = -1;
    wxColour savedRowColour;
    long totalCents = 0;
    long elementCents = 0;

private:
    void ApplyAddRule();
    // Columns sized to their texts, the hidden ones left hidden.
    void FitGrid();
    void LoadRows();
    void ShowTotal(long cents);
    // The sum of the grid's amounts: the total follows the elements shown.
    long SumOfRows() const;
    // Opens the element dialog on a row (-1: a new element); its result code.
    int OpenElementDialog(int row);
    // Takes a row out of the grid and out of the index lists, whose later
    // indexes move up with it.
    void RemoveRow(int row);
    // The reference as OK hands it back: refused (false, with a message)
    // when empty or taken in mode "New".
    bool AcceptReference(wxString* reference);

    wxSQLite3Database* database = nullptr;
    wxGrid* openerGrid = nullptr;
    bool referenceEdited = false;
    // Working copies of the opener's lists, handed back at OK only, so that a
    // cancelled opening leaves the opener as it was.
    wxArrayInt newRows;
    wxArrayInt modifiedRows;
    wxArrayString deletedOrdinals;
};
