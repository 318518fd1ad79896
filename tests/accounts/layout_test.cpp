// Nothing cut off in the account dialogs, in each of their states, in a font
// larger than the toolkit's (the user's font from the preferences).

#include "fixture.h"
#include "keyboard.h"
#include "toolkitwarnings.h"

#include "accounts/composites.h"
#include "accounts/compte.h"
#include "accounts/creditcards.h"
#include "accounts/gestioncomptes.h"
#include "accounts/group_edits.h"
#include "accounts/principalcurrency.h"
#include "accounts/updateloanlimit.h"
#include "reports/detaildesoperations.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

using accountstest::BaseTest;
using testsupport::ClickButton;
using testsupport::ExpectNothingCutOff;

namespace
{

// Opens the account dialogs in an enlarged font and checks in each state that no text or control
// is cut off. Each test fills the dialog's dtx, queues its steps with CallAfter and then calls
// ShowModal; the steps run inside the modal loop and must close the dialog, or ShowModal would not
// return. Because ShowModal blocks, the steps can capture the test's local variables by reference.
// Send stands in for the user's choice in a list, and Fill puts typical content in the visible
// fields before they are measured.
wxFont UserFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Larger();
}

// Selecting an entry from code raises no event, so the dialog would not react to it. This sends
// the event the user's choice would have caused; the handler has finished when the call returns,
// and the layout can be checked at once.
void Send(wxWindow* control, wxEventType type, int selection)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->GetEventHandler()->ProcessEvent(event);
}

// Picks the type by its position in accountTypeNames, which must list the types in the same order
// as the combo box. A failed ASSERT_NE leaves this helper only, not the test that called it.
void ChooseType(Compte& form, const wxString& english)
{
    auto* types = dynamic_cast<wxComboBox*>(form.FindWindow(ID_COMBOBOX_TYPES));
    const int index = form.accountTypeNames.Index(english);
    ASSERT_NE(index, wxNOT_FOUND) << english;
    types->SetSelection(index);
    Send(types, wxEVT_COMBOBOX, index);
}

// Typical content in the fields shown, without the fields' own checks.
void Fill(wxWindow* form)
{
    // Long but plausible values, to claim as much width as real use would.
    const std::pair<int, const char*> typical[] = {
        {ID_TEXTCTRL_NAME, "Joint account"},
        {ID_TEXTCTRL_SOLDE, "-12 345,67"},
        {ID_TEXTCTRL_AUTHORIZED_LIMIT, "125 000,00"},
        {ID_TEXTCTRL_DATE_LIMITE_CARTES, "28"},
        {ID_TEXTCTRL_DATE_COMPTA_CARTES, "30"},
        {ID_TEXTCTRL_JOUR_RELEVE, "28"},
        {ID_TEXTCTRL_MONTH_START, "10"},
        {ID_TEXTCTRL_MONTH_END, "12"},
        {ID_TEXTCTRL_ETABLISSEMENT, "Crédit Mutuel"},
        {ID_TEXTCTRL_NUMERO_DE_COMPTE, "FR76 3000 4000 0312 3456 7890 143"},
    };
    // Hidden fields are skipped, so Fill has to be called again after a type switch reveals
    // others. ChangeValue, unlike SetValue, sends no text event, which keeps the fields' handlers
    // out of it.
    for (const auto& [id, value] : typical)
        if (auto* field = dynamic_cast<wxTextCtrl*>(form->FindWindow(id)); field != nullptr && field->IsShown())
            field->ChangeValue(wxString::FromUTF8(value));
    if (auto* currency = dynamic_cast<wxComboBox*>(form->FindWindow(ID_COMBOBOX_ACCOUNT_CURRENCY)); currency->IsShown())
        currency->ChangeValue("EUR");
}

class Layout : public BaseTest
{
protected:
    // The modify form on an account of the test base, as it opens.
    void ExpectModifyFormWhole(const wxString& name)
    {
        SCOPED_TRACE(name.utf8_string());
        Compte form(nullptr);
        // The first argument selects modifying the named account; the tests for a new account pass
        // false and an empty name.
        form.dtx = FormData(true, name, UserFont());
        form.CallAfter([&] {
            Fill(&form);
            ExpectNothingCutOff(&form);
            ClickButton(&form, wxID_CANCEL);
        });
        form.ShowModal();
    }

    // The order must follow the numeric values of the group modes, because the manager test takes
    // its caption as captions[mode.mode].
    wxArrayString captions =
        wxSplit("Grouped categories,Grouped third parties,Grouped accounts,Consolidated accounts", ',');
};

} // namespace

// The type switch shows fields measured while hidden, in the default font.
TEST_F(Layout, AccountFormInEachType)
{
    AddCurrent("Main");
    LoadLists();
    Compte form(nullptr);
    form.dtx = FormData(false, wxString(), UserFont());
    form.CallAfter([&] {
        {
            SCOPED_TRACE("no type chosen");
            ExpectNothingCutOff(&form);
        }
        // Checking comes back at the end, so the form is also measured after the other types have
        // shown and hidden their fields.
        for (const char* type : {"Checking", "Stocks", "Savings", "Loan", "Checking Pro", "Life Insurance", "Checking"})
        {
            SCOPED_TRACE(type);
            ChooseType(form, type);
            // Filled after the switch, when the fields of the new type are visible.
            Fill(&form);
            ExpectNothingCutOff(&form);
        }
        ClickButton(&form, wxID_CANCEL);
    });
    form.ShowModal();
}

// Every type chosen from the keyboard, as a user chooses it: the fields it
// shows were given the user's font while hidden, and are laid out at once.
// The toolkit finds none of them given less room than its font needs.
TEST_F(Layout, AccountTypesChosenByKeysLeaveTheToolkitSilent)
{
    AddCurrent("Main");
    LoadLists();
    // Created before the form, so messages raised while the form is being built are caught too.
    testsupport::ToolkitWarnings warnings;
    Compte form(nullptr);
    form.dtx = FormData(false, wxString(), UserFont());
    std::vector<wxString> chosen;
    int paints = 0;
    // Skip passes the event on; without it the form's normal painting would be cut short by this
    // counter.
    form.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    form.CallAfter([&] {
        auto* types = dynamic_cast<wxComboBox*>(form.FindWindow(ID_COMBOBOX_TYPES));
        testsupport::AimKeys(types);
        // The combo box starts with nothing selected, so the first Down reaches index 0 and press
        // number i + 1 reaches index i.
        for (size_t i = 0; i < form.accountTypeNames.size(); ++i)
        {
            // Taken before the key is pressed: a paint that happens during the wait for the
            // selection then counts for the second wait as well.
            const int painted = paints;
            testsupport::Press(WXK_DOWN);
            // Both waits are bounded, so a lost key or a missing paint cannot hang the test.
            testsupport::RunEventLoopUntil([&] { return types->GetSelection() == static_cast<int>(i); }, 5000);
            // The toolkit lays the new fields out when it next draws.
            testsupport::RunEventLoopUntil([&] { return paints > painted; }, 5000);
            testsupport::SettleKeys();
            // If the arrow did not land where expected, later presses would be off as well. The
            // loop stops, and the size check after ShowModal reports the types not reached.
            if (types->GetSelection() != static_cast<int>(i))
                break;
            const wxString type = form.accountTypeNames[i];
            SCOPED_TRACE(type.utf8_string());
            chosen.push_back(type);
            EXPECT_EQ(form.dtx.Type, type);
            ExpectNothingCutOff(&form);
            // Read in each round, so a warning is reported under the type in the trace.
            EXPECT_EQ(warnings.Take(), std::vector<std::string>());
        }
        ClickButton(&form, wxID_CANCEL);
    });
    form.ShowModal();
    EXPECT_EQ(chosen.size(), form.accountTypeNames.size()) << "each type chosen by the arrow";
    // Catches what was raised outside the rounds, for instance while the form was closing.
    EXPECT_EQ(warnings.Take(), std::vector<std::string>());
}

TEST_F(Layout, AccountFormModifyingEachKind)
{
    AddCurrent("Main");
    AddCurrent("Car loan", "Loan");
    AddStocks("Shares", "Main");
    AddCurrent("Shop", "Checking Pro");
    // A business year from month 7 to month 6 runs over the end of the calendar year, so the form
    // opens on a start month greater than the end month.
    Exec("UPDATE ComptesCourants SET MonthStartOfExercise=7, MonthEndOfExercise=6 WHERE Compte='Shop'");
    LoadLists();
    // Each account gets a form of its own, so none inherits a layout from the one before.
    for (const char* name : {"Main", "Car loan", "Shares", "Shop"})
        ExpectModifyFormWhole(name);
}

TEST_F(Layout, AccountList)
{
    AddCurrent("Main");
    AddStocks("Shares", "Main");
    LoadLists();
    GestionComptes dialog(nullptr);
    dialog.dtx = ListData(UserFont());
    dialog.CallAfter([&] {
        ExpectNothingCutOff(&dialog);
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ID_LISTBOX_GC_COMPTES));
        // Index 1 is Shares, the stocks account. The list is measured before and after the choice,
        // since the event lets the dialog update itself.
        list->SetSelection(1);
        Send(list, wxEVT_LISTBOX, 1);
        ExpectNothingCutOff(&dialog);
        ClickButton(&dialog, wxID_CANCEL);
    });
    dialog.ShowModal();
}

// The groups manager in each of its modes, and once its currency is chosen.
TEST_F(Layout, GroupsManagerInEachMode)
{
    AddCurrent("Euro", "Checking", "EUR");
    AddCurrent("Dollar", "Checking", "USD");
    LoadLists();
    wxArrayString categories = wxSplit("Food,Car:Fuel,Car,Car:Insurance", ',');
    wxArrayString tiers = wxSplit("Baker,Garage,Insurer", ',');
    wxArrayString currencies = wxSplit("EUR,USD", ',');
    wxArrayString groups;
    // What differs between the modes: the captions, whose lengths affect the layout, and the
    // source of the members.
    struct Mode
    {
        int mode;
        const char* members;
        const char* groupsCaption;
        const char* name;
        wxArrayString* memberList;
    };
    // The consolidated mode has no member list to hand over, hence the null pointer; the currency
    // choice tested below belongs to that kind of state.
    const Mode modes[] = {
        {accounts::GroupCategories, "Categories", "Grouped categories", "Group name", &categories},
        {accounts::GroupThirdParties, "Third parties", "Grouped third parties", "Group name", &tiers},
        {accounts::GroupAccounts, "Accounts", "Grouped accounts", "Group name", &current},
        {accounts::GroupConsolidated, "Checking accounts", "Consolidated account", "Consolidated account name",
         nullptr},
    };
    for (const Mode& mode : modes)
    {
        SCOPED_TRACE(mode.groupsCaption);
        Composites manager(nullptr);
        CompositesDTX data;
        data.Database = &year;
        data.GroupCaptions = &captions;
        // The mode is passed as text, and it must be one of the entries of GroupCaptions.
        data.GroupKind = captions[mode.mode];
        data.GroupList = &groups;
        data.MemberList = mode.memberList;
        data.CurrencyList = &currencies;
        data.MembersCaption = mode.members;
        data.GroupsCaption = mode.groupsCaption;
        data.NameCaption = mode.name;
        // These are addresses of the fixture's lists, not copies, so they must stay alive until
        // ShowModal returns.
        data.AllAccountList = &all;
        data.AccountTypeList = &types;
        data.AccountGroupList = &accountGroups;
        data.Font = UserFont();
        manager.dtx = data;
        manager.CallAfter([&] {
            ExpectNothingCutOff(&manager);
            // Visibility decides whether there is a second state to check; a manager that hides
            // the currency choice is measured once.
            if (auto* choice = dynamic_cast<wxChoice*>(manager.FindWindow(ID_CHOICE_COMPOSITES_CURRENCY));
                choice->IsShown())
            {
                // SetStringSelection raises no event either, so Send follows it.
                choice->SetStringSelection("USD");
                Send(choice, wxEVT_CHOICE, choice->GetSelection());
                ExpectNothingCutOff(&manager);
            }
            ClickButton(&manager, wxID_CANCEL);
        });
        manager.ShowModal();
    }
}

TEST_F(Layout, SmallAccountDialogs)
{
    AddCurrent("Main");
    AddCurrent("House's loan", "Loan");
    Exec("INSERT INTO CartesDeCredit VALUES ('1234', 'Main')");
    {
        // Each dialog lives in its own block and is destroyed before the next one is built.
        CreditCards dialog(nullptr);
        dialog.dtx.Database = &year;
        dialog.dtx.AccountList = wxSplit("Main", ',');
        dialog.dtx.Font = UserFont();
        dialog.CallAfter([&] {
            ExpectNothingCutOff(&dialog);
            // Measured again with the added row, which brings new cell content into the grid.
            ClickButton(&dialog, ID_BUTTON_CREDIT_CARDS_ADD);
            ExpectNothingCutOff(&dialog);
            dialog.Close();
        });
        dialog.ShowModal();
    }
    {
        Updateloanlimit dialog(nullptr);
        dialog.dtx.Database = &year;
        dialog.CallAfter([&] {
            auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ID_LISTBOX_LOAN_ACCOUNTS));
            // The base holds one loan, "House's loan", so index 0 is enough; its apostrophe must
            // not upset the selection.
            list->SetSelection(0);
            Send(list, wxEVT_LISTBOX, 0);
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ID_TEXTCTRL_LOAN_LIMIT))->ChangeValue("125 000,00");
            ExpectNothingCutOff(&dialog);
            ClickButton(&dialog, wxID_CANCEL);
        });
        dialog.ShowModal();
    }
    {
        wxArrayString codes = wxSplit("EUR,USD", ',');
        PrincipalCurrency dialog(nullptr);
        dialog.dtx.CurrencyList = &codes;
        dialog.dtx.GlobalDatabase = &global;
        dialog.dtx.Font = UserFont();
        dialog.CallAfter([&] {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ID_TEXTCTRL_PRINCIPAL_CURRENCY))->ChangeValue("EUR");
            ExpectNothingCutOff(&dialog);
            // Ends the loop directly, without going through a button or its handler.
            dialog.EndModal(wxID_CANCEL);
        });
        dialog.ShowModal();
    }
}

// The card-use details: heading and list.
TEST_F(Layout, TransactionDetails)
{
    AddCurrent("Main");
    // Inserted in reverse order of date, so the query's ORDER BY puts the February movement first.
    // Both dates lie between StartDate and EndDate below. The accented text makes the list show
    // more than plain ASCII.
    AddMovement(1, "Main", "2025-03-05", "Card debit", "D", 2500, "Supermarché du centre", "Food:Groceries");
    AddMovement(2, "Main", "2025-02-20", "Card credit", "C", 123456, "Garage", "Car:Repairs");
    // A wxSQLite3 result set is read forward only and depends on the open database, so it must
    // stay alive until FillList has gone through it.
    wxSQLite3ResultSet rows = year.ExecuteQuery("SELECT * FROM Mouvements ORDER BY DateOperation");
    DetailDesOperations window(nullptr, ID_DETAILDESOPERATIONS, "List of transactions");
    window.dtx.Database = &year;
    window.dtx.Font = UserFont();
    window.dtx.SeparatorComma = true;
    window.dtx.Title = "Card usage Between Start and End";
    window.dtx.StartDate = "2025-02-12";
    window.dtx.EndDate = "2025-03-14";
    window.dtx.ListKind = "Card limit check";
    window.dtx.CardResultSet = &rows;
    window.dtx.TableName = "Mouvements";
    window.CallAfter([&] {
        // The list is filled from here, before the measurement; an empty list would prove nothing
        // about its columns.
        window.FillList();
        ExpectNothingCutOff(&window);
        window.EndModal(wxID_CANCEL);
    });
    window.ShowModal();
}
