#pragma once
// The prompt for the principal currency, shown once when none is stored.

#include "accounts/principalcurrencydtx.h"

#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

enum PrincipalCurrencyIds
{
    ID_PRINCIPALCURRENCY = 10448,
    ID_TEXTCTRL_PRINCIPAL_CURRENCY = 10449,
    ID_COMBOBOX_PRINCIPAL_CURRENCY = 10450,
    ID_BUTTON_PRINCIPAL_CURRENCY_FINISHED = 10451,
};

class PrincipalCurrency : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(PrincipalCurrency);
    wxDECLARE_EVENT_TABLE();

public:
    PrincipalCurrency();
    PrincipalCurrency(wxWindow* parent, wxWindowID id = ID_PRINCIPALCURRENCY,
                      const wxString& caption = _("PrincipalCurrency"), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~PrincipalCurrency() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_PRINCIPALCURRENCY,
                const wxString& caption = _("PrincipalCurrency"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnTEXTCTRLPrincipalCurrencyTextUpdate(wxUpdateUIEvent& event);
    void OnCOMBOBOXPrincipalCurrencyUpdated(wxCommandEvent& event);
    void OnBUTTONPrincipalCurrrencyTremineClick(wxCommandEvent& event);

    PrincipalCurrencyDTX dtx;

private:
    wxStaticText* staticIntroduction;
    wxTextCtrl* textPrincipalCurrency;
    wxComboBox* comboCurrencies;
    wxButton* buttonFinished;
    wxSQLite3Database* globalDatabase;
    bool refilling;
};
