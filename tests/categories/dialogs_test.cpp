// The category sense and restructuring dialogs as a caller shows them.

#include "fixture.h"

#include "categories/categoriedebitcredit.h"
#include "categories/categoriesrestructure.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using namespace cattest;
using testsupport::ClickButton;
using testsupport::ExpectNothingCutOff;

namespace
{

// In wxWidgets, SetSelection on a list box and SetValue on a radio button send no event, so the
// tests send what a user's click would. ProcessEvent runs the handlers before it returns, and the
// expectations can follow at once.
void Send(wxWindow* control, wxEventType type, int selection = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST(SenseDialog, ButtonsAndSense)
{
    struct Case
    {
        int radio;  // 0 none
        int button;
        bool hideShortcut;
        int result;
        const char* sense;
    };
    // "X" is the sense set beforehand; it stays where no radio button is chosen. The last case
    // shows that a chosen sense is handed back even when the dialog is cancelled.
    const Case cases[] = {
        {ID_RADIOBUTTON_CDC_CREDIT, ID_BUTTON_CDC_OK, false, wxID_OK, "C"},
        {ID_RADIOBUTTON_CDC_DEBIT, ID_BUTTON_CDC_BACK, false, SenseBack, "D"},
        {0, ID_BUTTON_CDC_OK, false, wxID_OK, "X"},
        {0, ID_BUTTON_ALL_EXPENDITURE, false, SenseAllExpenditure, "X"},
        {ID_RADIOBUTTON_CDC_CREDIT, ID_BUTTON_CDC_ABANDON, true, wxID_CANCEL, "C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Given out of order on purpose: the dialog sorts the caller's own array, as checked after
        // it closes.
        wxArrayString accounts = wxSplit("Savings,Main", ',');
        CategorieDebitCredit dialog(nullptr);
        dialog.dtx.Categorie = "Food:Bread";
        dialog.dtx.AccountList = &accounts;
        dialog.dtx.Font = *wxNORMAL_FONT;
        dialog.dtx.HideAllExpenditure = c.hideShortcut;
        dialog.dtx.DebitCredit = "X";
        // Queued before ShowModal, which blocks until the dialog ends; the steps then run in the
        // dialog's own event loop. Captures by reference hold, as ShowModal returns within the
        // same scope.
        dialog.CallAfter([&] {
            EXPECT_EQ(dialog.listAccounts->GetStrings(), wxSplit("Main,Savings", ','));
            EXPECT_EQ(dialog.staticCategorie->GetLabel(), "Food:Bread");
            EXPECT_NE(dialog.buttonAllExpenditure->IsShown(), c.hideShortcut);
            // Index 1 is "Savings" only because the list is sorted by now.
            dialog.listAccounts->SetSelection(1);
            Send(dialog.listAccounts, wxEVT_LISTBOX, 1);
            EXPECT_EQ(dialog.staticAccount->GetLabel(), "Savings");
            ExpectNothingCutOff(&dialog);
            if (c.radio != 0)
            {
                auto* radio = Control<wxRadioButton>(&dialog, c.radio);
                radio->SetValue(true);
                Send(radio, wxEVT_RADIOBUTTON, 1);
            }
            // Comes last, since the button ends the modal loop.
            ClickButton(&dialog, c.button);
        });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(dialog.dtx.DebitCredit, c.sense);
        EXPECT_EQ(accounts, wxSplit("Main,Savings", ','));
    }
}

// Goes through the same edits twice: OK must bring them to the caller's array, Cancel must leave
// it as it was, down to its order.
TEST(RestructureDialog, InjectDeleteAndOk)
{
    for (int button : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(button);
        wxArrayString paths = wxSplit("Home,Food:Bread,Food", ',');
        CategoriesRestructure dialog(nullptr);
        dialog.dtx.CategoryList = &paths;
        dialog.dtx.Font = *wxNORMAL_FONT;
        dialog.CallAfter([&] {
            // Found by text, so the test does not depend on the order of the entries shown.
            dialog.listEntries->SetSelection(dialog.listEntries->FindString("Food:Bread"));
            Send(dialog.listEntries, wxEVT_LISTBOX);
            // Choosing a sub-category offers its main category, so appending ":Cake" makes
            // "Food:Cake".
            EXPECT_EQ(dialog.textEntry->GetValue(), "Food");
            dialog.textEntry->AppendText(":Cake");
            ClickButton(&dialog, ID_BUTTON_INJECT);
            EXPECT_EQ(dialog.textEntry->GetValue(), "");
            ClickButton(&dialog, ID_BUTTON_INJECT); // an empty entry is not added
            dialog.listEntries->SetSelection(dialog.listEntries->FindString("Home"));
            ClickButton(&dialog, ID_BUTTON_DEL);
            ExpectNothingCutOff(&dialog);
            ClickButton(&dialog, button);
        });
        EXPECT_EQ(dialog.ShowModal(), button);
        // With OK, "Home" is gone, "Food:Cake" is added once, and the result is sorted.
        EXPECT_EQ(paths, button == wxID_OK ? wxSplit("Food,Food:Bread,Food:Cake", ',')
                                           : wxSplit("Home,Food:Bread,Food", ','));
    }
}
