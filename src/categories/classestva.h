#pragma once
// The five VAT rates of the global base, one per class: "Normal", three
// reduced rates and "No Vat".

#include "categories/classestvadtx.h"
#include "foundation/dialogskeleton.h"

#include <vector>

class wxButton;
class wxTextCtrl;

enum ClassesTVAIds
{
    ID_CLASSESTVA = 10142,
    ID_TEXTCTRL_TAUX_GENERAL = 10143,
    ID_TEXTCTRL_TAUX_REDUIT1 = 10144,
    ID_TEXTCTRL_TAUX_REDUIT2 = 10145,
    ID_TEXTCTRL_TAUX_REDUIT3 = 10146,
    ID_TEXTCTRL_TAUX_NO_VAT = 10147,
};

// The code a dialog of VAT classes ends with when its write failed.
constexpr int VatWriteFailed = -3;

class ClassesTVA : public DialogSkeleton<ClassesTVA>
{
    DECLARE_DIALOG(ClassesTVA, ID_CLASSESTVA);
    static wxString DefaultCaption() { return _("VAT classes"); }
    static constexpr long DefaultStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    bool TransferDataToWindow() override;

    // Checks one rate field: a number with "." or "," as separator; says so
    // and gives false otherwise.
    bool ControlValue(wxTextCtrl* field);

    void OnTEXTCTRLTauxGeneralTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLTauxReduit1TextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLTauxReduit2TextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLTauxReduit3TextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLTauxNoVatTextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    ClassesTVADTX dtx;
    std::vector<wxTextCtrl*> rateFields; // by class
    wxButton* buttonOk = nullptr;

private:
    void Check(wxTextCtrl* field);
};
