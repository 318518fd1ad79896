#pragma once
// The move-or-delete dialog: the clicked row shown read-only beside it, and
// the choice of what to do with it. It writes nothing: the result code says
// the choice (5202 move, 5038 delete, 5111 ungroup, 5101 abandon) and a move
// leaves the chosen account in the data-transfer object.

#include "foundation/dialogskeleton.h"
#include "listactions/moveordeletemovementdtx.h"

class wxButton;
class wxBoxSizer;
class wxFlexGridSizer;
class wxStaticText;
class wxTextCtrl;

enum MoveOrDeleteMovementIds
{
    ID_MOVEORDELETEMOVEMENT = 10410,
    ID_TEXTCTRL_MOV_DATE = 10411,
    ID_TEXTCTRL_MOV_INSTRUMENT = 10412,
    ID_TEXTCTRL_MOV_PARTY = 10413,
    ID_TEXTCTRL_MOV_AMOUNT = 10414,
    ID_TEXTCTRL_MOV_CATEGORY = 10415,
    ID_TEXTCTRL_MOV_NOTE = 10416,
    ID_BUTTON_MOV_MOVE = 10417,
    ID_BUTTON_MOV_DELETE = 10418,
    ID_BUTTON_UNGROUP = 10419,
    ID_BUTTON_MOV_CANCEL = 10420,
};

// Result codes of the dialog.
enum MoveOrDeleteResult
{
    kResultDelete = 5038,
    kResultUngroup = 5111,
    kResultMove = 5202,
};

class MoveOrDeleteMovement : public DialogSkeleton<MoveOrDeleteMovement>
{
    DECLARE_DIALOG(MoveOrDeleteMovement, ID_MOVEORDELETEMOVEMENT);
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnBUTTONMOVMoveClick(wxCommandEvent& event);
    void OnBUTTONMOVDeleteClick(wxCommandEvent& event);
    void OnBUTTONUnGroupClick(wxCommandEvent& event);
    void OnBUTTONMOVCancelClick(wxCommandEvent& event);

    // The top edge for a dialog h pixels high beside the row (PositionY, RowHeight).
    static int PlacedTop(int positionY, int rowHeight, int h);

    MoveOrDeleteMovementDTX dtx;
    wxBoxSizer* sizerTop = nullptr;
    wxFlexGridSizer* sizerFields = nullptr;
    wxStaticText* captions[6] = {};
    wxTextCtrl* textCtrlDate = nullptr;
    wxTextCtrl* textCtrlInstrument = nullptr;
    wxTextCtrl* textCtrlParty = nullptr;
    wxTextCtrl* textCtrlAmount = nullptr;
    wxTextCtrl* textCtrlCategory = nullptr;
    wxTextCtrl* textCtrlNote = nullptr;
    wxBoxSizer* sizerButtons = nullptr;
    wxButton* buttonMove = nullptr;
    wxButton* buttonDelete = nullptr;
    wxButton* buttonUngroup = nullptr;
    wxButton* buttonCancel = nullptr;

private:
    void ShowRow(int row, bool show);
};
