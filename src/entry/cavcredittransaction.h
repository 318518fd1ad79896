#pragma once
// Asks whether a credit to a life insurance account is new money or the
// reimbursement of an advance; the answer becomes part of the category of
// both rows of the transfer.

#include "entry/cavcredittransactiondtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

class wxButton;
class wxRadioButton;

enum CAVCreditTransactionIds
{
    ID_CAVCREDITTRANSACTION = 10129,
    ID_RADIOBUTTON_NEW_FUNDS = 10130,
    ID_RADIOBUTTON_REIMBURSEMENT = 10131,
};

class CAVCreditTransaction : public DialogSkeleton<CAVCreditTransaction>
{
    DECLARE_DIALOG(CAVCreditTransaction, ID_CAVCREDITTRANSACTION);
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr long DefaultStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnOkClick(wxCommandEvent& event);

    wxRadioButton* radioButtonNewFunds = nullptr;
    wxRadioButton* radioButtonReimbursement = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
    CAVCreditTransactionDTX dtx;
};
