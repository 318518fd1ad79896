#pragma once
// The budget line dialog: the amount (whole units, digits only) and the
// sense of one line. It records nothing; the editor writes what it returns.

#include "budget/budgetmodificationdtx.h"

#include <wx/dialog.h>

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

class BudgetModification : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(BudgetModification);
    wxDECLARE_EVENT_TABLE();

public:
    BudgetModification();
    BudgetModification(wxWindow* parent, wxWindowID id = ID_BUDGETMODIFICATION,
                       const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~BudgetModification() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_BUDGETMODIFICATION, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnRADIOBUTTONBMRadioDebitSelected(wxCommandEvent& event);
    void OnRADIOBUTTONBMRadioCreditSelected(wxCommandEvent& event);
    void OnTEXTCTRLBMDMontantTextUpdated(wxCommandEvent& event);
    void OnBUTTONBMOkClick(wxCommandEvent& event);
    void OnBUTTONBMCancelClick(wxCommandEvent& event);

    BudgetModificationDTX dtxBudgetModification;
    wxStaticText* staticCategory;
    wxRadioButton* radioDebit;
    wxRadioButton* radioCredit;
    wxTextCtrl* textCtrlMontant;
    wxButton* buttonOk;
};
