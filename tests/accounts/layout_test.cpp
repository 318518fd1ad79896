// Nothing cut off in the account dialogs, in each of their states.

#include "fixture.h"

#include "accounts/compte.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

using accountstest::BaseTest;
using testsupport::ClickButton;
using testsupport::ExpectNothingCutOff;

namespace
{

class Layout : public BaseTest
{
protected:
    CompteDTX FormData(bool modify, const wxString& name = wxString())
    {
        CompteDTX data;
        data.Database = &year;
        data.GlobalDatabase = &global;
        data.ModifyMode = modify;
        data.Compte = name;
        data.AllAccountList = &all;
        data.AccountTypeList = &types;
        data.CurrentAccountList = &current;
        data.StockAccountList = &stocks;
        data.ConsolidatedAccountList = &consolidated;
        data.AccountGroupList = &accountGroups;
        data.SeparatorComma = true;
        data.Font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        data.SecondFont = data.Font.Larger();
        return data;
    }
};

void ChooseType(Compte& form, const wxString& english)
{
    auto* types = dynamic_cast<wxComboBox*>(form.FindWindow(ID_COMBOBOX_TYPES));
    const int index = form.accountTypeNames.Index(english);
    ASSERT_NE(index, wxNOT_FOUND) << english;
    types->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, types->GetId());
    event.SetEventObject(types);
    event.SetInt(index);
    types->GetEventHandler()->ProcessEvent(event);
}

// Typical content in the fields shown, without the fields' own checks.
void Fill(wxWindow* form)
{
    const std::pair<int, const char*> typical[] = {
        {ID_TEXTCTRL_NAME, "Joint account"},      {ID_TEXTCTRL_SOLDE, "-12 345,67"},
        {ID_TEXTCTRL_AUTHORIZED_LIMIT, "25 000"}, {ID_TEXTCTRL_DATE_LIMITE_CARTES, "28"},
        {ID_TEXTCTRL_DATE_COMPTA_CARTES, "30"},   {ID_TEXTCTRL_JOUR_RELEVE, "28"},
        {ID_TEXTCTRL_MONTH_START, "10"},          {ID_TEXTCTRL_MONTH_END, "12"},
        {ID_TEXTCTRL_ETABLISSEMENT, "Crédit Mutuel"}, {ID_TEXTCTRL_NUMERO_DE_COMPTE, "FR76 3000 4000"},
    };
    for (const auto& [id, value] : typical)
        if (auto* field = dynamic_cast<wxTextCtrl*>(form->FindWindow(id)); field != nullptr && field->IsShown())
            field->ChangeValue(wxString::FromUTF8(value));
    if (auto* currency = dynamic_cast<wxComboBox*>(form->FindWindow(ID_COMBOBOX_ACCOUNT_CURRENCY)); currency->IsShown())
        currency->ChangeValue("EUR");
}

} // namespace

TEST_F(Layout, AccountFormInEachType)
{
    AddCurrent("Main");
    LoadLists();
    Compte form(nullptr);
    form.dtx = FormData(false);
    form.CallAfter([&] {
        {
            SCOPED_TRACE("no type chosen");
            ExpectNothingCutOff(&form);
        }
        for (const char* type : {"Checking", "Stocks", "Savings", "Loan", "Checking Pro", "Life Insurance", "Checking"})
        {
            SCOPED_TRACE(type);
            ChooseType(form, type);
            Fill(&form);
            ExpectNothingCutOff(&form);
        }
        ClickButton(&form, wxID_CANCEL);
    });
    form.ShowModal();
}

