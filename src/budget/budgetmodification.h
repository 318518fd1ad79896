#pragma once
// The budget line dialog: the amount (whole units, digits only) and the
// sense of one line. It records nothing; the editor writes what it returns.

#include "budget/budgetmodificationdtx.h"
#include "foundation/dialogskeleton.h"

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

enum BudgetModificationIds
{
    ID_BUDGETMODIFICATION = 10106,
    ID_STATIC_BM_CATEGORY = 10107,
    ID_RADIOBUTTON_BM_DEBIT = 10108,
    ID_RADIOBUTTON_BM_CREDIT = 10109,
    ID_TEXTCTRL_BM_MONTANT = 10110,
    ID_BUTTON_BM_OK = 10111,
    ID_BUTTON_BM_CANCEL = 10112,
};

// A whole number of units: digits only, within 64 bits.
bool ValidBudgetAmount(const wxString& text);

class BudgetModification : public DialogSkeleton<BudgetModification>
{
    DECLARE_DIALOG(BudgetModification, ID_BUDGETMODIFICATION);
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnRADIOBUTTONBMRadioDebitSelected(wxCommandEvent& event);
    void OnRADIOBUTTONBMRadioCreditSelected(wxCommandEvent& event);
    void OnTEXTCTRLBMDMontantTextUpdated(wxCommandEvent& event);
    void OnBUTTONBMOkClick(wxCommandEvent& event);
    void OnBUTTONBMCancelClick(wxCommandEvent& event);

    BudgetModificationDTX dtxBudgetModification;
    wxStaticText* staticCategory = nullptr;
    wxRadioButton* radioDebit = nullptr;
    wxRadioButton* radioCredit = nullptr;
    wxTextCtrl* textCtrlMontant = nullptr;
    wxButton* buttonOk = nullptr;
};
