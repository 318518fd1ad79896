#pragma once
// The question about a QIF transaction code that the program cannot
// translate yet: the user picks the payment instrument it stands for, or
// keeps the code itself.

#include "foundation/dialogskeleton.h"
#include "qif/translatetransactioncodesdtx.h"

class wxButton;
class wxListBox;
class wxStaticText;

enum TranslateTransactionCodesIds
{
    ID_TRANSLATETRANSACTIONCODES = 10543,
    ID_LISTBOX_TTC_CODES = 10544,
    ID_BUTTON_SAME = 10545,
};

class TranslateTransactionCodes : public DialogSkeleton<TranslateTransactionCodes>
{
    DECLARE_DIALOG(TranslateTransactionCodes, ID_TRANSLATETRANSACTIONCODES);
    static wxString DefaultCaption() { return _("Translate Transaction Codes"); }
    static wxSize DefaultSize() { return wxSize(250, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnLISTBOXTtcCodesSelected(wxCommandEvent& event);
    void OnLISTBOXTtcCodesDoubleClicked(wxCommandEvent& event);
    void OnBUTTONSameClick(wxCommandEvent& event);
    void OnButtonSameLeftDClick(wxMouseEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxStaticText* staticQuickenCode = nullptr;
    wxListBox* listBoxTtcCodes = nullptr;
    wxButton* buttonSame = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;

    TranslateTransactionCodesDTX dtx;
};

// Asks about one code with the dialog over parent: true with the answer, false
// when the user refused (Cancel or the close box). For a cheque number the
// question says that its answer serves every cheque number.
bool AskTransactionCode(wxWindow* parent, const wxString& code, bool chequeNumbers, wxArrayString* instruments,
                        wxString* answer);
