/*
 * Lets the user edit the five VAT rates and stores them in the global database. The fields are
 * built in class order, so a field's index in rateFields is the class it holds; the text handlers,
 * the checks and the write rely on that order. Each edit passes through Check, which decides
 * whether OK is enabled. OK parses the fields again, has vat::WriteRates replace the table, and
 * refreshes the caller's RateTexts only once the write has gone through.
 */
#include "categories/classestva.h"

#include "categories/vat.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(ClassesTVA, wxDialog);

wxBEGIN_EVENT_TABLE(ClassesTVA, wxDialog)
    EVT_TEXT(ID_TEXTCTRL_TAUX_GENERAL, ClassesTVA::OnTEXTCTRLTauxGeneralTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_TAUX_REDUIT1, ClassesTVA::OnTEXTCTRLTauxReduit1TextUpdated)
    EVT_TEXT(ID_TEXTCTRL_TAUX_REDUIT2, ClassesTVA::OnTEXTCTRLTauxReduit2TextUpdated)
    EVT_TEXT(ID_TEXTCTRL_TAUX_REDUIT3, ClassesTVA::OnTEXTCTRLTauxReduit3TextUpdated)
    EVT_TEXT(ID_TEXTCTRL_TAUX_NO_VAT, ClassesTVA::OnTEXTCTRLTauxNoVatTextUpdated)
    EVT_BUTTON(wxID_OK, ClassesTVA::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ClassesTVA::OnCancelClick)
wxEND_EVENT_TABLE()

void ClassesTVA::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Rate (%)"));
    top->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    box->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const wxString captions[vat::ClassCount] = {_("Normal"), _("Reduced 1"), _("Reduced 2"), _("Reduced 3"),
                                                _("No Vat")};
    // These texts stay in the fields only for classes that the caller's RateTexts does not cover.
    const wxString defaults[vat::ClassCount] = {_("20.0"), _("10.0"), _("5.5"), _("2.1"), _("0.0")};
    for (int i = 0; i < vat::ClassCount; ++i)
    {
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, captions[i]), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT | wxALL, 5);
        // Ids run on from ID_TEXTCTRL_TAUX_GENERAL, so i = 2 gives 10145, the field of "Reduced
        // 2"; the enum must keep the five ids consecutive and in class order.
        auto* field = new wxTextCtrl(box->GetStaticBox(), ID_TEXTCTRL_TAUX_GENERAL + i, defaults[i],
                                     wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
        rateFields.push_back(field);
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
}

bool ClassesTVA::TransferDataToWindow()
{
    if (!dtx.Font.IsOk())
        dtx.Font = GetFont();
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not run Check
    // and its message box.
    if (dtx.RateTexts != nullptr)
        for (size_t i = 0; i < rateFields.size() && i < dtx.RateTexts->size(); ++i)
            rateFields[i]->ChangeValue((*dtx.RateTexts)[i]);
    rateFields[0]->SetFocus();
    return wxDialog::TransferDataToWindow();
}

bool ClassesTVA::ControlValue(wxTextCtrl* field)
{
    double rate = 0;
    if (vat::ParseRate(field->GetValue(), &rate))
        return true;
    wxMessageBox(_("Digits and decimal separator only"), _("Message"), wxOK | wxCENTRE, this);
    return false;
}

// OK stays enabled while every rate reads as a number.
void ClassesTVA::Check(wxTextCtrl* field)
{
    // The edited field goes through ControlValue so that the user is told; the loop below tests
    // all fields silently, since a bad rate elsewhere need only keep OK disabled.
    if (!ControlValue(field))
    {
        buttonOk->Enable(false);
        return;
    }
    double rate = 0;
    bool all = true;
    for (wxTextCtrl* each : rateFields)
        all = all && vat::ParseRate(each->GetValue(), &rate);
    buttonOk->Enable(all);
}

void ClassesTVA::OnTEXTCTRLTauxGeneralTextUpdated(wxCommandEvent&)
{
    Check(rateFields[0]);
}

void ClassesTVA::OnTEXTCTRLTauxReduit1TextUpdated(wxCommandEvent&)
{
    Check(rateFields[1]);
}

void ClassesTVA::OnTEXTCTRLTauxReduit2TextUpdated(wxCommandEvent&)
{
    Check(rateFields[2]);
}

void ClassesTVA::OnTEXTCTRLTauxReduit3TextUpdated(wxCommandEvent&)
{
    Check(rateFields[3]);
}

void ClassesTVA::OnTEXTCTRLTauxNoVatTextUpdated(wxCommandEvent&)
{
    Check(rateFields[4]);
}

void ClassesTVA::OnOkClick(wxCommandEvent&)
{
    std::vector<double> rates;
    for (wxTextCtrl* field : rateFields)
    {
        double rate = 0;
        if (!ControlValue(field))
            return;
        vat::ParseRate(field->GetValue(), &rate);
        rates.push_back(rate);
    }
    // A failed write leaves RateTexts as the caller gave it and ends with a code of its own, which
    // the caller can tell from wxID_OK.
    if (!GuardDatabase(this, {dtx.GlobalDatabase}, [&] { vat::WriteRates(dtx.GlobalDatabase, rates); }, "Update failed"))
    {
        EndModal(VatWriteFailed);
        return;
    }
    if (dtx.RateTexts != nullptr)
    {
        // The texts are rebuilt from the parsed numbers, so a rate typed as "5,5" goes back with a
        // dot.
        dtx.RateTexts->Clear();
        for (double rate : rates)
            dtx.RateTexts->Add(vat::RateText(rate));
    }
    EndModal(wxID_OK);
}
