#pragma once
// The new amount of a pending transaction or series. OK only for an amount
// above zero: the list writes it into every row concerned.

#include "pending/modifyamountdtx.h"

#include <wx/dialog.h>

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

class ModifyAmount : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ModifyAmount);
    wxDECLARE_EVENT_TABLE();

public:
    ModifyAmount();
    ModifyAmount(wxWindow* parent, wxWindowID id = ID_MODIFYAMOUNT, const wxString& caption = _("Modify Amount"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ModifyAmount() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_MODIFYAMOUNT, const wxString& caption = _("Modify Amount"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnTEXTCTRLMODFTNewAmountTextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ModifyAmountDTX dtx;

    wxTextCtrl* textCurrentAmount;
    wxTextCtrl* textNewAmount;
    wxButton* buttonOk;
    wxButton* buttonCancel;
};
