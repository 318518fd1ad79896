/*
 * Asks for a currency code and stores it as the principal currency. TransferDataToWindow fills the
 * combo box from the caller's list; choosing or typing a listed code copies it to the read-only
 * field and to dtx, which leads the update handler to enable Finished. A typed code that is not
 * listed is first added to the base and the box refilled, after which it still has to be picked.
 * While refilling is true the combo handler ignores events, so changes made by the code are not
 * taken for user input.
 */
#include "accounts/principalcurrency.h"

#include "accounts/cards_and_limits.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "foundation/uihelpers.h"

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(PrincipalCurrency, wxDialog);

wxBEGIN_EVENT_TABLE(PrincipalCurrency, wxDialog)
    EVT_UPDATE_UI(ID_TEXTCTRL_PRINCIPAL_CURRENCY, PrincipalCurrency::OnTEXTCTRLPrincipalCurrencyTextUpdate)
    EVT_TEXT(ID_COMBOBOX_PRINCIPAL_CURRENCY, PrincipalCurrency::OnCOMBOBOXPrincipalCurrencyUpdated)
    EVT_BUTTON(ID_BUTTON_PRINCIPAL_CURRENCY_FINISHED, PrincipalCurrency::OnBUTTONPrincipalCurrrencyTremineClick)
wxEND_EVENT_TABLE()

void PrincipalCurrency::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    staticIntroduction = new wxStaticText(
        this, wxID_STATIC,
        _("With the introduction of the possibility to manage accounts in different currencies, a Principal "
          "currency must be defined.\n\nSelect a currency in the Currencies list or enter its code in the "
          "Currencies window if the desired currency is missing.\n\nThe selected currency can be changed using "
          "the Preferences menu."),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    staticIntroduction->SetForegroundColour(wxColour(13, 24, 242));
    staticIntroduction->Wrap(500);
    top->Add(staticIntroduction, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int cell = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Principal currency")), 0, cell, 5);
    // Read-only, so its text comes only from the combo handler, which sets dtx.PrincipalCurrency
    // at the same time.
    textPrincipalCurrency = new wxTextCtrl(this, ID_TEXTCTRL_PRINCIPAL_CURRENCY, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, wxTE_READONLY | wxTE_CENTRE);
    grid->Add(textPrincipalCurrency, 0, cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Currencies")), 0, cell, 5);
    comboCurrencies = new wxComboBox(this, ID_COMBOBOX_PRINCIPAL_CURRENCY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxArrayString(), wxCB_DROPDOWN);
    grid->Add(comboCurrencies, 0, cell, 5);

    buttonFinished = new wxButton(this, ID_BUTTON_PRINCIPAL_CURRENCY_FINISHED, _("Finished"));
    buttonFinished->Enable(false);
    top->Add(buttonFinished, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// wxWidgets calls this when the dialog is initialised, so dtx must be filled before the dialog is
// shown.
bool PrincipalCurrency::TransferDataToWindow()
{
    globalDatabase = dtx.GlobalDatabase;
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // Clearing a combo box can raise a text event, which the handler must not act on.
    refilling = true;
    comboCurrencies->Clear();
    if (dtx.CurrencyList != nullptr)
        for (const wxString& code : *dtx.CurrencyList)
            comboCurrencies->Append(code);
    refilling = false;
    // Fitted after the font and the entries are set, since both change the sizes measured.
    GetSizer()->Fit(this);
    Layout();
    Update();
    return wxDialog::TransferDataToWindow();
}

// Update events arrive repeatedly in idle time, not just when the text changes. The button is only
// ever enabled here: once the field holds a code, later choices replace it and nothing empties it.
void PrincipalCurrency::OnTEXTCTRLPrincipalCurrencyTextUpdate(wxUpdateUIEvent&)
{
    if (IsCurrencyCode(textPrincipalCurrency->GetValue()))
        buttonFinished->Enable(true);
}

void PrincipalCurrency::OnCOMBOBOXPrincipalCurrencyUpdated(wxCommandEvent&)
{
    if (refilling)
        return;
    // A selection means the text came from the list, so it is taken without the checks that typed
    // text needs.
    if (comboCurrencies->GetSelection() != wxNOT_FOUND)
    {
        textPrincipalCurrency->SetValue(comboCurrencies->GetValue());
        dtx.PrincipalCurrency = textPrincipalCurrency->GetValue();
        // With the selection dropped, later text is judged as typing and not as another choice.
        comboCurrencies->SetSelection(wxNOT_FOUND);
        return;
    }
    // Only a whole code is kept, never the first letters of a word.
    const wxString typed = comboCurrencies->GetValue();
    // The handler runs at each keystroke, so text that is not yet a code just waits for the next
    // one.
    if (!IsCurrencyCode(typed))
        return;
    const wxArrayString listed = comboCurrencies->GetStrings();
    // The search ignores case, and the listed spelling is the one shown and kept.
    const int known = listed.Index(typed, false);
    if (known != wxNOT_FOUND)
    {
        // A listed code is simply taken, as if chosen in the list.
        textPrincipalCurrency->SetValue(listed[static_cast<size_t>(known)]);
        dtx.PrincipalCurrency = textPrincipalCurrency->GetValue();
        refilling = true;
        comboCurrencies->ChangeValue(wxString());
        refilling = false;
        return;
    }
    // When adding fails, the typed text and the list stay as they are.
    if (!GuardDatabase(this, {}, [&] { accounts::AddCurrencyCode(globalDatabase, typed, listed); }))
        return;
    refilling = true;
    comboCurrencies->Clear();
    // Read again from the base, so the box offers what is stored, the new code included.
    GuardDatabase(this, {}, [&] {
        for (const wxString& code : accounts::CurrencyCodes(globalDatabase))
            comboCurrencies->Append(code);
    });
    comboCurrencies->ChangeValue(wxString());
    refilling = false;
}

// The dialog closes only once the code is stored; after a failure it stays open for another try.
void PrincipalCurrency::OnBUTTONPrincipalCurrrencyTremineClick(wxCommandEvent&)
{
    if (GuardDatabase(this, {globalDatabase},
                      [&] { accounts::StorePrincipalCurrency(globalDatabase, dtx.PrincipalCurrency); }))
        EndModal(wxID_OK);
}
