/*
 * Declares a dialog that pairs a read-only field with an editable combo box. The combo handler
 * fills the field and dtx, and the button handler stores the result. The caller sets the list,
 * font and database in dtx before showing the dialog, and reads the chosen code from it after
 * wxID_OK.
 */
#pragma once
// The prompt for the principal currency, shown once when none is stored.

#include "accounts/principalcurrencydtx.h"
#include "foundation/dialogskeleton.h"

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

class PrincipalCurrency : public DialogSkeleton<PrincipalCurrency>
{
    DECLARE_DIALOG(PrincipalCurrency, ID_PRINCIPALCURRENCY);
    static wxString DefaultCaption() { return _("PrincipalCurrency"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    bool TransferDataToWindow() override;

    void OnTEXTCTRLPrincipalCurrencyTextUpdate(wxUpdateUIEvent& event);
    void OnCOMBOBOXPrincipalCurrencyUpdated(wxCommandEvent& event);
    void OnBUTTONPrincipalCurrrencyTremineClick(wxCommandEvent& event);

    PrincipalCurrencyDTX dtx;

private:
    wxStaticText* staticIntroduction = nullptr;
    wxTextCtrl* textPrincipalCurrency = nullptr;
    wxComboBox* comboCurrencies = nullptr;
    wxButton* buttonFinished = nullptr;
    // Copied from dtx when the window is filled, null until then.
    wxSQLite3Database* globalDatabase = nullptr;
    // True while the code itself changes the combo box.
    bool refilling = false;
};
