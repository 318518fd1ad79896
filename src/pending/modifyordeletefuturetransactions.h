/*
 * A dialog class that puts a pending transaction's instrument, third party and amount before the
 * user beside two scope choices and three buttons. The data travels both ways in the public dtx
 * member: the display text goes in, and the chosen scope comes back in its ThisOnly field. The
 * handlers take one radio button, one button or the close event each.
 */
#pragma once
// The question the pending list asks on a right click: delete or modify the
// clicked transaction alone or with its following copies. It only answers;
// the list does the change.

#include "foundation/dialogskeleton.h"
#include "pending/modifyordeletefuturetransactionsdtx.h"

class wxButton;
class wxRadioButton;
class wxTextCtrl;

// The numbers run without a gap from 10347 to 10355 and must stay distinct, because wxWidgets
// matches an event to its handler by control number.
enum ModifyOrDeleteFutureTransactionsIds
{
    ID_MODIFYORDELETEFUTURETRANSACTIONS = 10347,
    ID_TEXTCTRL_MODFT_INSTRUMENT = 10348,
    ID_TEXTCTRL_MODFT_THIRD_PARTY = 10349,
    ID_TEXTCTRL_MODFT_AMOUNT = 10350,
    ID_RADIOBUTTON_MODFT_THIS_ONLY = 10351,
    ID_RADIOBUTTON_MODFT_THIS_AND_OTHERS = 10352,
    ID_BUTTON_MODFT_DELETE = 10353,
    ID_BUTTON_MODFT_MODIFY = 10354,
    ID_BUTTON_MODFT_CANCEL = 10355,
};

class ModifyOrDeleteFutureTransactions : public DialogSkeleton<ModifyOrDeleteFutureTransactions>
{
    DECLARE_DIALOG(ModifyOrDeleteFutureTransactions, ID_MODIFYORDELETEFUTURETRANSACTIONS);
    static wxString DefaultCaption() { return _("Modify or Delete"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    bool TransferDataToWindow() override;

    void OnRADIOBUTTONMODFTThisOnlySelected(wxCommandEvent& event);
    void OnRADIOBUTTONMODFTThisAndOthersSelected(wxCommandEvent& event);
    void OnBUTTONMODFTDeleteClick(wxCommandEvent& event);
    void OnBUTTONMODFTModifyClick(wxCommandEvent& event);
    void OnBUTTONMODFTCancelClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    ModifyOrDeleteFutureTransactionsDTX dtx;

    // Null until the controls exist. As child windows they belong to their wxWidgets parent, so
    // they must not be deleted through these pointers.
    wxTextCtrl* textInstrument = nullptr;
    wxTextCtrl* textThirdParty = nullptr;
    wxTextCtrl* textAmount = nullptr;
    wxRadioButton* radioThisOnly = nullptr;
    wxRadioButton* radioThisAndOthers = nullptr;
    wxButton* buttonDelete = nullptr;
    wxButton* buttonModify = nullptr;
    wxButton* buttonCancel = nullptr;

private:
    void Chosen(bool thisOnly);
};
