#pragma once
// The bank list: add, rename (the third parties' remembered bank follows)
// and delete banks of the open year.

#include "foundation/dialogskeleton.h"
#include "thirdparties/bankdtx.h"

class TransactionList;
class wxButton;
class wxListEvent;
class wxTextCtrl;

enum BankIds
{
    ID_BANK = 10096,
    ID_LISTCTRL_BANK = 10097,
    ID_TEXTCTRL_BANK_TR = 10098,
    ID_BUTTON_ADD_BANK = 10099,
    ID_BUTTON_MODIFY_BANK = 10100,
    ID_BUTTON_DELETE_BANK = 10101,
};

class Bank : public DialogSkeleton<Bank>
{
    DECLARE_DIALOG(Bank, ID_BANK);
    static wxString DefaultCaption() { return _("Banks"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnTEXTCTRLBankTRTextUpdated(wxCommandEvent& event);
    void OnBUTTONAddBankClick(wxCommandEvent& event);
    void OnBUTTONModifyBankClick(wxCommandEvent& event);
    void OnBUTTONDeleteBankClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnLISTCTRLBankRightClick(wxListEvent& event);
    // The row the arrows, Enter or Space reach is chosen as a right click
    // chooses it (unless it is the chosen one already).
    void OnLISTCTRLBankSelected(wxListEvent& event);

    void SetButtonsOnUpdate();
    void SetAlternatingColors();

    BankDTX dtx;
    wxSQLite3Database* database = nullptr;
    int selectedRow = -1;
    int lastClickedRow = -1;
    bool choosing = false; // a choice is being made: its own selection changes are no new choice
    wxString selectedName;
    bool firstLetterDone = false;
    bool nameChanged = false;

    TransactionList* listBanks = nullptr;
    wxTextCtrl* textBank = nullptr;
    wxButton* buttonAdd = nullptr;
    wxButton* buttonModify = nullptr;
    wxButton* buttonDelete = nullptr;

private:
    // The rows read again from Banks; false when the read failed.
    bool FillRows();
    void Unchoose();
};
