/*
 * Declares the sense dialog, its control ids and the result codes that tell its answers apart. The
 * caller fills dtx before ShowModal and reads the sense from it afterwards. The controls are child
 * windows, which wxWidgets destroys with the dialog, so the pointers to them are not for deleting.
 */
#pragma once
// Asks whether a category is an expenditure or a receipt, beside a list of
// accounts; a shortcut declares every category an expenditure.

#include "categories/categoriedebitcreditdtx.h"
#include "foundation/dialogskeleton.h"

class wxButton;
class wxListBox;
class wxRadioButton;
class wxStaticText;

enum CategorieDebitCreditIds
{
    ID_CATEGORIEDEBITCREDIT = 10113,
    ID_LISTBOX_BUDGET_ACCOUNTS = 10114,
    ID_BUTTON_ALL_EXPENDITURE = 10115,
    ID_RADIOBUTTON_CDC_DEBIT = 10116,
    ID_RADIOBUTTON_CDC_CREDIT = 10117,
    ID_BUTTON_CDC_OK = 10118,
    ID_BUTTON_CDC_BACK = 10119,
    ID_BUTTON_CDC_ABANDON = 10120,
};

// The codes of the sense dialog beside OK (5100) and Abandon (5101).
constexpr int SenseBack = 5107;
// Returned without touching DebitCredit, so this code is the whole answer.
constexpr int SenseAllExpenditure = 5037;

class CategorieDebitCredit : public DialogSkeleton<CategorieDebitCredit>
{
    DECLARE_DIALOG(CategorieDebitCredit, ID_CATEGORIEDEBITCREDIT);
    static wxString DefaultCaption() { return _("Sense of the category"); }
    // There is no resize border: the dialog refits itself when its texts change.
    static constexpr long DefaultStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnLISTBOXBudgetAccountsListSelected(wxCommandEvent& event);
    void OnBUTTONAllExpenditureClick(wxCommandEvent& event);
    void OnRADIOBUTTONCDCRadioDebitSelected(wxCommandEvent& event);
    void OnRADIOBUTTONCDCRadioCreditSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnBUTTONCDCBackClick(wxCommandEvent& event);

    // Held by value, but its AccountList points at the caller's array, which must outlive the
    // dialog's use of it.
    CategorieDebitCreditDTX dtx;
    wxListBox* listAccounts = nullptr;
    wxStaticText* staticAccount = nullptr;
    wxStaticText* staticCategorie = nullptr;
    wxStaticText* staticNote = nullptr;
    wxButton* buttonAllExpenditure = nullptr;
    wxRadioButton* radioDebit = nullptr;
    wxRadioButton* radioCredit = nullptr;
};
