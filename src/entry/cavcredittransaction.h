#pragma once
// Asks whether a credit to a life insurance account is new money or the
// reimbursement of an advance; the answer becomes part of the category of
// both rows of the transfer.

#include "entry/cavcredittransactiondtx.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxRadioButton;

enum CAVCreditTransactionIds
{
    ID_CAVCREDITTRANSACTION = 10129,
    ID_RADIOBUTTON_NEW_FUNDS = 10130,
    ID_RADIOBUTTON_REIMBURSEMENT = 10131,
};

class CAVCreditTransaction : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAVCreditTransaction);
    wxDECLARE_EVENT_TABLE();

public:
    CAVCreditTransaction();
    CAVCreditTransaction(wxWindow* parent, wxWindowID id = ID_CAVCREDITTRANSACTION,
                         const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~CAVCreditTransaction() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    wxRadioButton* radioButtonNewFunds;
    wxRadioButton* radioButtonReimbursement;
    wxButton* buttonOk;
    wxButton* buttonCancel;
    CAVCreditTransactionDTX dtx;
};
