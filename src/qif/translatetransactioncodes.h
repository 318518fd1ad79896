#pragma once
// The question about a QIF transaction code that the program cannot
// translate yet: the user picks the payment instrument it stands for, or
// keeps the code itself.

#include "qif/translatetransactioncodesdtx.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxStaticText;

enum TranslateTransactionCodesIds
{
    ID_TRANSLATETRANSACTIONCODES = 10543,
    ID_LISTBOX_TTC_CODES = 10544,
    ID_BUTTON_SAME = 10545,
};

class TranslateTransactionCodes : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(TranslateTransactionCodes);
    wxDECLARE_EVENT_TABLE();

public:
    TranslateTransactionCodes();
    TranslateTransactionCodes(wxWindow* parent, wxWindowID id = ID_TRANSLATETRANSACTIONCODES,
                              const wxString& caption = _("Translate Transaction Codes"),
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(250, 300),
                              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                           wxTAB_TRAVERSAL);
    ~TranslateTransactionCodes() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_TRANSLATETRANSACTIONCODES,
                const wxString& caption = _("Translate Transaction Codes"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(250, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnLISTBOXTtcCodesSelected(wxCommandEvent& event);
    void OnLISTBOXTtcCodesDoubleClicked(wxCommandEvent& event);
    void OnBUTTONSameClick(wxCommandEvent& event);
    void OnButtonSameLeftDClick(wxMouseEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxStaticText* staticQuickenCode;
    wxListBox* listBoxTtcCodes;
    wxButton* buttonSame;
    wxButton* buttonOk;
    wxButton* buttonCancel;

    TranslateTransactionCodesDTX dtx;
};

// Asks about one code with the dialog over parent: true with the answer, false
// when the user refused (Cancel or the close box). For a cheque number the
// question says that its answer serves every cheque number.
bool AskTransactionCode(wxWindow* parent, const wxString& code, bool chequeNumbers, wxArrayString* instruments,
                        wxString* answer);
