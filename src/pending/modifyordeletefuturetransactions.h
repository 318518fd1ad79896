#pragma once
// The question the pending list asks on a right click: delete or modify the
// clicked transaction alone or with its following copies. It only answers;
// the list does the change.

#include "pending/modifyordeletefuturetransactionsdtx.h"

#include <wx/dialog.h>

class wxButton;
class wxRadioButton;
class wxTextCtrl;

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

class ModifyOrDeleteFutureTransactions : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactions);
    wxDECLARE_EVENT_TABLE();

public:
    ModifyOrDeleteFutureTransactions();
    ModifyOrDeleteFutureTransactions(wxWindow* parent, wxWindowID id = ID_MODIFYORDELETEFUTURETRANSACTIONS,
                                     const wxString& caption = _("Modify or Delete"),
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                     long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                                  wxTAB_TRAVERSAL);
    ~ModifyOrDeleteFutureTransactions() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_MODIFYORDELETEFUTURETRANSACTIONS,
                const wxString& caption = _("Modify or Delete"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnRADIOBUTTONMODFTThisOnlySelected(wxCommandEvent& event);
    void OnRADIOBUTTONMODFTThisAndOthersSelected(wxCommandEvent& event);
    void OnBUTTONMODFTDeleteClick(wxCommandEvent& event);
    void OnBUTTONMODFTModifyClick(wxCommandEvent& event);
    void OnBUTTONMODFTCancelClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    ModifyOrDeleteFutureTransactionsDTX dtx;

    wxTextCtrl* textInstrument;
    wxTextCtrl* textThirdParty;
    wxTextCtrl* textAmount;
    wxRadioButton* radioThisOnly;
    wxRadioButton* radioThisAndOthers;
    wxButton* buttonDelete;
    wxButton* buttonModify;
    wxButton* buttonCancel;

private:
    void Chosen(bool thisOnly);
};
