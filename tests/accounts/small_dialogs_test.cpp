// The principal-currency prompt and the loan-limit dialog driven under X.

#include "fixture.h"

#include "accounts/principalcurrency.h"
#include "accounts/updateloanlimit.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using accountstest::BaseTest;
using testsupport::ClickButton;

namespace
{

wxString PrincipalStored(wxSQLite3Database& global)
{
    return testsupport::Scalar(global, "SELECT PrincipalCurrency FROM Preferences", "(no row)");
}

void Pick(wxComboBox* combo, const wxString& code)
{
    // As a choice from the list: the item selected, then its text event.
    combo->SetStringSelection(code);
    wxCommandEvent event(wxEVT_TEXT, combo->GetId());
    event.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(BaseTest, PrincipalCurrencyPickedTypedAndStored)
{
    ExecGlobal("UPDATE Preferences SET PrincipalCurrency=''");
    wxArrayString codes = wxSplit("USD,EUR", ',');
    PrincipalCurrency dialog(nullptr);
    dialog.dtx.CurrencyList = &codes;
    dialog.dtx.GlobalDatabase = &global;
    dialog.dtx.Font = *wxNORMAL_FONT;
    dialog.CallAfter([&] {
        auto* combo = dynamic_cast<wxComboBox*>(dialog.FindWindow(ID_COMBOBOX_PRINCIPAL_CURRENCY));
        EXPECT_EQ(combo->GetStrings(), codes);
        Pick(combo, "USD");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ID_TEXTCTRL_PRINCIPAL_CURRENCY))->GetValue(), "USD");
        // Three characters that are no code, or the start of a word being
        // typed, are never kept.
        for (const char* typed : {"12 ", "'; ", "Dol", "chf", "C F"})
            combo->SetValue(typed);
        EXPECT_EQ(combo->GetStrings(), codes);
        EXPECT_EQ(testsupport::Count(global, "SELECT COUNT(*) FROM Currencies"), 4);
        // A typed new code joins the list; a listed one is simply taken, as if
        // picked (no box comes up under the user's fingers).
        combo->SetValue("CH");
        combo->SetValue("CHF");
        EXPECT_EQ(combo->GetStrings(), wxSplit("CHF,EUR,GBP,JPY,USD", ','));
        EXPECT_EQ(combo->GetValue(), "");
        combo->SetValue("EUR");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ID_TEXTCTRL_PRINCIPAL_CURRENCY))->GetValue(), "EUR");
        EXPECT_EQ(combo->GetValue(), "");
        Pick(combo, "USD");

        // A failed write is told and leaves the dialog open.
        ForceGlobalFailure("BEFORE UPDATE ON Preferences");
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_PRINCIPAL_CURRENCY_FINISHED),
                      wxExpectModal<wxMessageDialog>(wxID_OK));
        EXPECT_TRUE(global.GetAutoCommit());
        EXPECT_TRUE(dialog.IsModal());
        global.ExecuteUpdate("DROP TRIGGER forced");
        ClickButton(&dialog, ID_BUTTON_PRINCIPAL_CURRENCY_FINISHED);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtx.PrincipalCurrency, "USD");
    EXPECT_EQ(PrincipalStored(global), "USD");
}

TEST_F(BaseTest, LoanLimitDialogTellsWhichAccount)
{
    AddCurrent("Car loan", "Loan");
    AddCurrent("House's loan", "Loan");
    AddCurrent("Main");
    Updateloanlimit dialog(nullptr);
    dialog.dtx.Database = &year;
    dialog.CallAfter([&] {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ID_LISTBOX_LOAN_ACCOUNTS));
        auto* limit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ID_TEXTCTRL_LOAN_LIMIT));
        EXPECT_EQ(list->GetStrings(), wxSplit("Car loan,House's loan", ','));
        EXPECT_FALSE(limit->IsEnabled());
        list->SetSelection(1);
        wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
        dialog.GetEventHandler()->ProcessEvent(chosen);
        EXPECT_TRUE(limit->IsEnabled());
        limit->SetValue("7");
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtx.LimitText, "700");
    EXPECT_EQ(dialog.dtx.Account, "House's loan");
    EXPECT_EQ(Scalar("SELECT AuthorizedLimit FROM ComptesCourants WHERE Compte='House''s loan'"), "700");
}

// The limit typed key by key, whatever the preference: the comma is the
// separator, a "." becomes one, a third decimal is refused as it is typed
// and a pasted one leaves OK disabled.
TEST_F(BaseTest, LoanLimitTypedKeyByKey)
{
    AddCurrent("Car loan", "Loan");
    const struct
    {
        const char* typed;
        const char* shown;
        const char* cents;
    } cases[] = {
        {"12,345", "12,34", "1234"}, {"1,234.5", "1,23", "123"}, {"12.5", "12,5", "1250"},
        {"7", "7", "700"},           {"1234,56", "1234,56", "123456"},
    };
    // The first loan account chosen: the limit field it enables.
    auto chooseFirst = [](Updateloanlimit& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ID_LISTBOX_LOAN_ACCOUNTS));
        list->SetSelection(0);
        wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
        dialog.GetEventHandler()->ProcessEvent(chosen);
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ID_TEXTCTRL_LOAN_LIMIT));
    };
    for (const auto& c : cases)
    {
        Updateloanlimit dialog(nullptr);
        dialog.dtx.Database = &year;
        dialog.CallAfter([&] {
            wxTextCtrl* limit = chooseFirst(dialog);
            testsupport::TypeInto(limit, c.typed);
            EXPECT_EQ(limit->GetValue(), c.shown);
            EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled()) << c.typed;
            ClickButton(&dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK) << c.typed;
        EXPECT_EQ(Scalar("SELECT AuthorizedLimit FROM ComptesCourants WHERE Compte='Car loan'"), c.cents) << c.typed;
    }

    Updateloanlimit dialog(nullptr);
    dialog.dtx.Database = &year;
    dialog.CallAfter([&] {
        wxTextCtrl* limit = chooseFirst(dialog);
        testsupport::PasteInto(limit, "12,345");
        EXPECT_EQ(limit->GetValue(), "12,345");
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        ClickButton(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Scalar("SELECT AuthorizedLimit FROM ComptesCourants WHERE Compte='Car loan'"), "123456");
}
