#pragma once
// The new amount of a pending transaction or series. OK only for an amount
// above zero: the list writes it into every row concerned.

#include "foundation/dialogskeleton.h"
#include "pending/modifyamountdtx.h"

class wxButton;
class wxTextCtrl;

enum ModifyAmountIds
{
    ID_MODIFYAMOUNT = 10344,
    ID_TEXTCTRL_MODFT_CURRENT_AMOUNT = 10345,
    ID_TEXTCTRL_MODFT_NEW_AMOUNT = 10346,
};

// Whether an amount text of the field may be written: above zero.
bool AcceptableNewAmount(const wxString& text);

class ModifyAmount : public DialogSkeleton<ModifyAmount>
{
    DECLARE_DIALOG(ModifyAmount, ID_MODIFYAMOUNT);
    static wxString DefaultCaption() { return _("Modify Amount"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    bool TransferDataToWindow() override;

    void OnTEXTCTRLMODFTNewAmountTextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ModifyAmountDTX dtx;

    wxTextCtrl* textCurrentAmount = nullptr;
    wxTextCtrl* textNewAmount = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
};
