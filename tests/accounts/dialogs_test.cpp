// The account form and the groups manager driven under X: the form's type
// switch, its field rules and recording, the manager's selection rules.

#include "fixture.h"

#include "accounts/composites.h"
#include "accounts/compte.h"
#include "accounts/group_edits.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using accountstest::BaseTest;
using testsupport::ClickButton;
using Strings = std::vector<std::string>;

namespace
{

// A missing control and one of another class both end in an exception naming the id, where a null
// pointer would crash at the caller's next step.
template <class T>
T* Control(wxWindow* dialog, int id)
{
    T* control = dynamic_cast<T*>(dialog->FindWindow(id));
    if (control == nullptr)
        throw std::runtime_error("no control " + std::to_string(id));
    return control;
}

// Asks for the control's own flag, whatever its parents' state. The id has to exist in the dialog:
// the result of FindWindow is used unchecked.
bool Shown(wxWindow* dialog, int id)
{
    return dialog->FindWindow(id)->IsShown();
}

// Setting a selection or a tick from code raises no event in wxWidgets, so the helpers send it
// themselves. ProcessEvent runs the handlers before it returns, and the next line of a test
// already sees their effect.
void Send(wxWindow* control, wxEventType type, int selection = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->GetEventHandler()->ProcessEvent(event);
}

// Takes the English name's place in accountTypeNames as the row of the combo box, so the two have
// to stay in the same order. A failed ASSERT leaves this helper only, not the test that called it.
void ChooseType(Compte& form, const wxString& english)
{
    auto* types = Control<wxComboBox>(&form, ID_COMBOBOX_TYPES);
    const int index = form.accountTypeNames.Index(english);
    ASSERT_NE(index, wxNOT_FOUND) << english;
    types->SetSelection(index);
    Send(types, wxEVT_COMBOBOX, index);
}

// The event is sent even when the box already had this value, so ticking a ticked box runs its
// handler again.
void Tick(wxWindow* dialog, int id, bool value)
{
    auto* box = Control<wxCheckBox>(dialog, id);
    box->SetValue(value);
    Send(box, wxEVT_CHECKBOX, value);
}

// Replaces the whole text. SetValue raises the text event by itself, which is why no Send follows,
// unlike in the helpers for boxes and lists.
void Type(wxWindow* dialog, int id, const wxString& text)
{
    Control<wxTextCtrl>(dialog, id)->SetValue(text);
}

bool OkEnabled(wxWindow* dialog)
{
    return dialog->FindWindow(wxID_OK)->IsEnabled();
}

// Each test queues its steps with CallAfter and then calls ShowModal: the steps run inside the
// dialog's own event loop, once it is up. They have to end by closing the dialog, or ShowModal
// would not return. What was recorded is checked after that.
class Dialogs : public BaseTest
{
protected:
    // The groups manager's data in one of its modes, on the test base.
    CompositesDTX ManagerData(int mode, wxArrayString* groups, wxArrayString* currencies = nullptr)
    {
        // The lists and captions go in as pointers, so the manager works on the test's own arrays
        // and they have to outlive it. Without a currency list the pointer stays null, as for
        // categories.
        CompositesDTX data;
        data.Database = &year;
        data.GroupCaptions = &captions;
        data.GroupKind = captions[mode];
        data.GroupList = groups;
        data.CurrencyList = currencies;
        data.Font = *wxNORMAL_FONT;
        return data;
    }

    // The mode given to ManagerData is an index into this list, so its order has to follow the
    // values of the accounts::Group... constants.
    wxArrayString captions = wxSplit("Grouped categories,Grouped third parties,Grouped accounts,Consolidated accounts", ',');
};

} // namespace

TEST_F(Dialogs, TypeSwitchShowsTheFieldsOfEachType)
{
    // A current account has to exist for "Stocks" to be offered at all. The lists are loaded after
    // it is added, so that the form sees it.
    AddCurrent("Main");
    LoadLists();
    Compte form(nullptr);
    form.dtx = FormData(false);
    form.CallAfter([&] {
        // Before a type is chosen: the chooser alone, OK disabled.
        EXPECT_TRUE(Shown(&form, ID_COMBOBOX_TYPES));
        for (int id : {ID_TEXTCTRL_NAME, ID_TEXTCTRL_SOLDE, ID_TEXTCTRL_ETABLISSEMENT, ID_COMBOBOX_COMPTE_ASSOCIE})
            EXPECT_FALSE(Shown(&form, id)) << id;
        EXPECT_FALSE(OkEnabled(&form));

        // Checking comes first so that its balance and currency fields have to be hidden again
        // when Stocks follows. The later choices go on in the same form for the same reason.
        ChooseType(form, "Checking");
        ChooseType(form, "Stocks");
        EXPECT_TRUE(Shown(&form, ID_COMBOBOX_COMPTE_ASSOCIE));
        EXPECT_FALSE(Shown(&form, ID_TEXTCTRL_SOLDE));
        EXPECT_FALSE(Shown(&form, ID_COMBOBOX_ACCOUNT_CURRENCY));

        ChooseType(form, "Savings");
        for (int id : {ID_TEXTCTRL_NAME, ID_TEXTCTRL_SOLDE, ID_TEXTCTRL_DATE_LIMITE_CARTES,
                       ID_TEXTCTRL_DATE_COMPTA_CARTES, ID_TEXTCTRL_JOUR_RELEVE, ID_TEXTCTRL_RANK_MONTANT,
                       ID_TEXTCTRL_ETABLISSEMENT, ID_RADIOBUTTON_COMPTE_ACTIVE, ID_TEXTCTRL_NUMERO_DE_COMPTE,
                       ID_COMBOBOX_ACCOUNT_CURRENCY})
            EXPECT_TRUE(Shown(&form, id)) << id;
        for (int id : {ID_COMBOBOX_COMPTE_ASSOCIE, ID_TEXTCTRL_AUTHORIZED_LIMIT, ID_TEXTCTRL_MONTH_START,
                       ID_CHECKBOX_GENERAL_LEDGER})
            EXPECT_FALSE(Shown(&form, id)) << id;
        // Refilled at each choice, each code once.
        EXPECT_EQ(Control<wxComboBox>(&form, ID_COMBOBOX_ACCOUNT_CURRENCY)->GetStrings(),
                  wxSplit("EUR,GBP,JPY,USD", ','));

        ChooseType(form, "Loan");
        EXPECT_TRUE(Shown(&form, ID_TEXTCTRL_AUTHORIZED_LIMIT));
        EXPECT_EQ(Control<wxTextCtrl>(&form, ID_TEXTCTRL_AUTHORIZED_LIMIT)->GetValue(), "0");

        // Follows Loan directly, so the authorized limit shown a moment ago has to go. Of the two
        // months of the exercise only the start is open to typing at first.
        ChooseType(form, "Checking Pro");
        EXPECT_FALSE(Shown(&form, ID_TEXTCTRL_AUTHORIZED_LIMIT));
        EXPECT_TRUE(Shown(&form, ID_TEXTCTRL_MONTH_START));
        EXPECT_TRUE(Shown(&form, ID_TEXTCTRL_MONTH_END));
        EXPECT_TRUE(form.FindWindow(ID_TEXTCTRL_MONTH_START)->IsEnabled());
        EXPECT_FALSE(form.FindWindow(ID_TEXTCTRL_MONTH_END)->IsEnabled());
        ClickButton(&form, wxID_CANCEL);
    });
    EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
    // The one row is "Main" from the setup: the types tried before Cancel left nothing in the
    // table.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TousLesComptes"), 1);
}

// What was typed into the fields of a type left behind is neither recorded
// nor allowed to keep OK disabled.
TEST_F(Dialogs, FieldsOfATypeLeftBehindAreNotRecorded)
{
    Compte form(nullptr);
    form.dtx = FormData(false);
    form.CallAfter([&] {
        // Each type leaves something other than its default behind: a limit of 500, an exercise
        // from month 9 to month 8 (twelve months, September to August) and a ticked ledger box.
        ChooseType(form, "Loan");
        Type(&form, ID_TEXTCTRL_AUTHORIZED_LIMIT, "500");
        ChooseType(form, "Checking Pro");
        Type(&form, ID_TEXTCTRL_MONTH_START, "9");
        Type(&form, ID_TEXTCTRL_MONTH_END, "8");
        Tick(&form, ID_CHECKBOX_GENERAL_LEDGER, true);
        // The refusal comes as a modal message box while the text is being set. wxTEST_DIALOG
        // answers it in place of a user, and the test fails if it does not appear or says
        // something else.
        wxTEST_DIALOG(Type(&form, ID_TEXTCTRL_MONTH_START, "13"),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Expected value: 1 to 12"));

        ChooseType(form, "Savings");
        Type(&form, ID_TEXTCTRL_NAME, "Livret");
        Type(&form, ID_TEXTCTRL_SOLDE, "10");
        Type(&form, ID_TEXTCTRL_DATE_LIMITE_CARTES, "0");
        Tick(&form, ID_CHECKBOX_DEBIT_MONTH_END, true);
        Tick(&form, ID_CHECKBOX_RELEVE_MONTH_END, true);
        Type(&form, ID_TEXTCTRL_ETABLISSEMENT, "Bank");
        // Read once and used for the click as well: if OK is disabled, Cancel closes the form and
        // the test fails on the expectation instead of waiting for ever.
        const bool ok = OkEnabled(&form);
        EXPECT_TRUE(ok);
        ClickButton(&form, ok ? wxID_OK : wxID_CANCEL);
    });
    EXPECT_EQ(form.ShowModal(), wxID_OK);
    // The limit is 0 and not 500, the exercise 1 to 12 and not 9 to 8, and the ledger mark N in
    // spite of the tick made under Checking Pro.
    EXPECT_EQ(Rows("SELECT Type, AuthorizedLimit, MonthStartOfExercise, MonthEndOfExercise, NumGL, NCarte"
                   " FROM ComptesCourants"),
              Strings{"Savings|0|1|12|N|N"});
}

TEST_F(Dialogs, NoSecuritiesAccountBeforeACurrentAccount)
{
    Compte form(nullptr);
    form.dtx = FormData(false);
    form.CallAfter([&] {
        // The base holds no account here. "Checking" is looked up as well, to show that the list
        // is filled and lacks "Stocks" alone.
        EXPECT_EQ(form.accountTypeNames.Index("Stocks"), wxNOT_FOUND);
        EXPECT_NE(form.accountTypeNames.Index("Checking"), wxNOT_FOUND);
        ClickButton(&form, wxID_CANCEL);
    });
    form.ShowModal();
}

// A new account typed into the form, as at the first start.
TEST_F(Dialogs, NewAccountRecordedThroughTheForm)
{
    Compte form(nullptr);
    form.dtx = FormData(false);
    form.CallAfter([&] {
        ChooseType(form, "Checking");
        // The first letter is raised as soon as it is typed. The rest is appended, since Type
        // would replace the "J"; the quote in "Joe's" then has to pass through the SQL of the
        // recording.
        Type(&form, ID_TEXTCTRL_NAME, "j");
        EXPECT_EQ(Control<wxTextCtrl>(&form, ID_TEXTCTRL_NAME)->GetValue(), "J");
        Control<wxTextCtrl>(&form, ID_TEXTCTRL_NAME)->AppendText("oe's");
        Type(&form, ID_TEXTCTRL_SOLDE, "250");
        Type(&form, ID_TEXTCTRL_DATE_LIMITE_CARTES, "0");
        Tick(&form, ID_CHECKBOX_DEBIT_MONTH_END, true);
        Type(&form, ID_TEXTCTRL_JOUR_RELEVE, "28");
        // The bank is the last field missing: OK is disabled just before it is filled in and
        // enabled just after.
        EXPECT_FALSE(OkEnabled(&form));
        Type(&form, ID_TEXTCTRL_ETABLISSEMENT, "Bank");
        EXPECT_TRUE(OkEnabled(&form));
        // A refused debit day blocks OK while it stays in the field.
        wxTEST_DIALOG(Type(&form, ID_TEXTCTRL_DATE_COMPTA_CARTES, "45"),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Wrong value"));
        EXPECT_FALSE(OkEnabled(&form));
        // Ticking month end again sends its event once more; the handler empties the refused 45
        // from the day field, and OK comes back.
        Tick(&form, ID_CHECKBOX_DEBIT_MONTH_END, true);
        EXPECT_EQ(Control<wxTextCtrl>(&form, ID_TEXTCTRL_DATE_COMPTA_CARTES)->GetValue(), "");
        EXPECT_TRUE(OkEnabled(&form));
        ClickButton(&form, wxID_OK);
    });
    EXPECT_EQ(form.ShowModal(), wxID_OK);
    EXPECT_EQ(form.dtx.Compte, "Joe's");
    EXPECT_EQ(form.dtx.Type, "Checking");
    // The balance is stored in cents, so 250 becomes 25000. The debit day is 99 because month end
    // was ticked and the day field left empty; the statement day is the 28 typed.
    EXPECT_EQ(Rows("SELECT SoldeInitial, CardCutoffDay, CardDebitDay, JourReleve, RANK FROM ComptesCourants"),
              Strings{"25000|0|99|28|0"});
    // The names and types of all accounts are two lists read side by side, so a new account has to
    // add one entry to each.
    EXPECT_EQ(all, wxSplit("Joe's", ','));
    EXPECT_EQ(types, wxSplit("Checking", ','));
}

// Amounts typed key by key into the balance, under either preference: one
// separator of either kind, never a third decimal, the typographic minus
// read as "-". What the field shows is what is recorded.
TEST_F(Dialogs, BalanceTypedKeyByKeyUnderBothPreferences)
{
    // Under the comma preference a typed point turns into a comma: "1.5" shows "1,5" and gives 150
    // cents. Under the point preference a typed comma stays a comma. In "12.3,4" the second
    // separator is dropped and the 4 still fits as second decimal, giving 12.34; in "1,234,567"
    // two decimals are there after the 3 and the rest is dropped.
    const struct
    {
        bool comma;
        const char* typed;
        const char* shown;
        const char* cents;
    } cases[] = {
        {true, "1234,5", "1234,5", "123450"},   {true, "12,345", "12,34", "1234"},
        {true, "1.5", "1,5", "150"},           {true, "1,234,567", "1,23", "123"},
        {true, "1.234,5", "1,23", "123"},      {true, "\u221212,5", "-12,5", "-1250"},
        {false, "1,234", "1,23", "123"},       {false, "1,234,567", "1,23", "123"},
        {false, "1234.56", "1234.56", "123456"}, {false, "12.345", "12.34", "1234"},
        {false, "12.3,4", "12.34", "1234"},    {false, "\u22127.05", "-7.05", "-705"},
    };
    int made = 0;
    for (const auto& c : cases)
    {
        // The typographic minus takes several bytes in these literals, so they have to be read as
        // UTF-8 to come out as one character.
        const wxString typed = wxString::FromUTF8(c.typed);
        // The accounts of earlier rounds stay in the base, so each case records under a name of
        // its own and is looked up by it.
        const wxString name = wxString::Format("Account %d", ++made);
        Compte form(nullptr);
        form.dtx = FormData(false);
        form.dtx.SeparatorComma = c.comma;
        form.CallAfter([&] {
            ChooseType(form, "Checking");
            Type(&form, ID_TEXTCTRL_NAME, name);
            // Goes through single keys and not through Type, which would set the whole text at
            // once and never show the field its half-typed states.
            testsupport::TypeInto(Control<wxTextCtrl>(&form, ID_TEXTCTRL_SOLDE), typed);
            EXPECT_EQ(Control<wxTextCtrl>(&form, ID_TEXTCTRL_SOLDE)->GetValue(), wxString::FromUTF8(c.shown))
                << c.typed;
            Type(&form, ID_TEXTCTRL_DATE_LIMITE_CARTES, "0");
            Tick(&form, ID_CHECKBOX_DEBIT_MONTH_END, true);
            Tick(&form, ID_CHECKBOX_RELEVE_MONTH_END, true);
            Type(&form, ID_TEXTCTRL_ETABLISSEMENT, "Bank");
            EXPECT_TRUE(OkEnabled(&form)) << c.typed;
            ClickButton(&form, OkEnabled(&form) ? wxID_OK : wxID_CANCEL);
        });
        EXPECT_EQ(form.ShowModal(), wxID_OK) << c.typed;
        EXPECT_EQ(Scalar("SELECT SoldeInitial FROM ComptesCourants WHERE Compte='" + name + "'"), c.cents)
            << c.typed << (c.comma ? " comma" : " point");
    }
}

// A pasted amount with a third decimal is refused as it stands: OK stays
// disabled, nothing is cut or rescaled.
TEST_F(Dialogs, PastedBalanceWithThreeDecimalsIsRefused)
{
    // The text holds a comma in both rounds, so the second also covers a separator other than the
    // preferred one.
    for (bool comma : {true, false})
    {
        Compte form(nullptr);
        form.dtx = FormData(false);
        form.dtx.SeparatorComma = comma;
        form.CallAfter([&] {
            ChooseType(form, "Checking");
            Type(&form, ID_TEXTCTRL_NAME, "Main");
            Type(&form, ID_TEXTCTRL_DATE_LIMITE_CARTES, "0");
            Tick(&form, ID_CHECKBOX_DEBIT_MONTH_END, true);
            Tick(&form, ID_CHECKBOX_RELEVE_MONTH_END, true);
            Type(&form, ID_TEXTCTRL_ETABLISSEMENT, "Bank");
            // Everything else OK asks for is already filled in, so the balance alone can keep it
            // disabled. The same "1,234" typed key by key would end as "1,23" and be accepted.
            auto* balance = Control<wxTextCtrl>(&form, ID_TEXTCTRL_SOLDE);
            testsupport::PasteInto(balance, "1,234");
            EXPECT_EQ(balance->GetValue(), "1,234");
            EXPECT_FALSE(OkEnabled(&form));
            ClickButton(&form, wxID_CANCEL);
        });
        EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
    }
    // Neither round has left an account, under either preference.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComptesCourants"), 0);
}

// An account whose balance is 0 shows "0,00" and can be confirmed.
TEST_F(Dialogs, ZeroBalanceAccountIsEditable)
{
    AddCurrent("Main");
    // Set in the base before the form is made, so the zero reaches the field as a stored balance
    // and not as something typed.
    Exec("UPDATE ComptesCourants SET SoldeInitial=0");
    LoadLists();
    Compte form(nullptr);
    form.dtx = FormData(true, "Main");
    form.CallAfter([&] {
        EXPECT_EQ(Control<wxTextCtrl>(&form, ID_TEXTCTRL_SOLDE)->GetValue(), "0,00");
        EXPECT_TRUE(Control<wxCheckBox>(&form, ID_CHECKBOX_DEBIT_MONTH_END)->GetValue());
        // An existing account keeps its type, so the chooser is hidden. OK is enabled before
        // anything is changed: a zero balance counts as filled in.
        EXPECT_FALSE(Shown(&form, ID_COMBOBOX_TYPES));
        EXPECT_TRUE(OkEnabled(&form));
        Type(&form, ID_TEXTCTRL_ETABLISSEMENT, "Other bank");
        ClickButton(&form, wxID_OK);
    });
    EXPECT_EQ(form.ShowModal(), wxID_OK);
    // Only the bank was changed. The balance has gone from 0 to "0,00" and back, and is still 0.
    EXPECT_EQ(Rows("SELECT SoldeInitial, Etablissement FROM ComptesCourants"), Strings{"0|Other bank"});
}

// The recording fails at its last statement: the failure is told, the form
// ends without OK, and the lists are those from before.
TEST_F(Dialogs, FailedRecordingIsReported)
{
    AddCurrent("Main");
    LoadLists();
    // Set after AddCurrent, whose own rows have to go in first. From here on an insert into
    // TousLesComptes fails, and with it the recording of the new account.
    ForceFailure("BEFORE INSERT ON TousLesComptes");
    Compte form(nullptr);
    form.dtx = FormData(false);
    form.CallAfter([&] {
        ChooseType(form, "Stocks");
        Type(&form, ID_TEXTCTRL_NAME, "Shares");
        Type(&form, ID_TEXTCTRL_ETABLISSEMENT, "Broker");
        auto* associated = Control<wxComboBox>(&form, ID_COMBOBOX_COMPTE_ASSOCIE);
        // With one current account in the base, entry 0 is "Main". The selection alone would not
        // tell the form, so the event follows.
        associated->SetSelection(0);
        Send(associated, wxEVT_COMBOBOX);
        ASSERT_TRUE(OkEnabled(&form));
        wxTEST_DIALOG(ClickButton(&form, wxID_OK), wxExpectModal<wxMessageDialog>(wxID_OK));
    });
    // The form ends with a code of its own, so a caller can tell a failed recording from a form
    // that was cancelled.
    EXPECT_EQ(form.ShowModal(), ID_RECORDING_FAILED);
    EXPECT_EQ(all, wxSplit("Main", ','));
    EXPECT_TRUE(stocks.empty());
    // The securities account is not left behind either: a failure at the last statement takes back
    // what the recording wrote before it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComptesTitres"), 0);
}

// Choosing Consolidation hands over to the groups manager; without a new
// consolidated account the form ends as abandoned.
TEST_F(Dialogs, ConsolidationTypeHandsOverToTheGroupsManager)
{
    AddCurrent("Main");
    // ChooseType finds a type by its name in the form's list, so the type has to be in the base
    // before the lists are loaded.
    Exec("INSERT INTO TypesDeCompte VALUES ('Consolidation')");
    LoadLists();
    Compte form(nullptr);
    form.dtx = FormData(false);
    // The testing hook answers the manager's ShowModal with OK without showing it, so no account
    // is made there. The form has to close by itself after that, which is why no button is
    // clicked, and an OK that brought no account still counts as Cancel.
    form.CallAfter([&] { wxTEST_DIALOG(ChooseType(form, "Consolidation"), wxExpectDismissableModal<Composites>(wxID_OK)); });
    EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(all, wxSplit("Main", ','));
}

namespace
{


// Gives the groups without their members: only the root's direct children are walked. The cookie
// carries the position from one call to the next, so both calls have to share it.
wxArrayString TopItems(wxTreeCtrl* tree)
{
    wxArrayString texts;
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = tree->GetRootItem();
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk(); child = tree->GetNextChild(root, cookie))
        texts.Add(tree->GetItemText(child));
    return texts;
}

} // namespace

// Groups stored earlier are shown; a member selected in the group tree stops
// the transfer, the group above it allows it again.
TEST_F(Dialogs, GroupsManagerSelectionRules)
{
    AddCurrent("Main");
    AddCurrent("Second");
    // A ':' parts the group from its member. "Home 2" starts with the letters of "Home", to catch
    // a match by prefix alone, and has no row of its own: its member's row is enough for the tree
    // to show it.
    Exec("INSERT INTO CompositeAccounts VALUES ('Home');"
         "INSERT INTO CompositeAccounts VALUES ('Home:Main');"
         "INSERT INTO CompositeAccounts VALUES ('Home 2:Second')");
    LoadLists();
    wxArrayString currencies = wxSplit("EUR", ',');

    Composites manager(nullptr);
    CompositesDTX data = ManagerData(accounts::GroupAccounts, &accountGroups, &currencies);
    data.MembersCaption = "Accounts";
    data.MemberList = &current;
    manager.dtx = data;
    manager.CallAfter([&] {
        auto* groupsTree = Control<wxTreeCtrl>(&manager, ID_TREECTRL_COMPOSITE);
        auto* candidates = Control<wxListBox>(&manager, ID_LISTBOX_BASE);
        auto* transfer = manager.FindWindow(ID_BITMAPBUTTON_COMPOSITES_TRANSFER);
        EXPECT_EQ(TopItems(groupsTree), wxSplit("Home,Home 2", ','));
        // One currency: its checking accounts at once.
        EXPECT_EQ(candidates->GetStrings(), wxSplit("Main,Second", ','));

        // A candidate alone does not allow the transfer, as no group is selected yet. The
        // candidate stays selected through the next steps, so the tree's selection alone decides.
        candidates->SetSelection(1);
        Send(candidates, wxEVT_LISTBOX, 1);
        EXPECT_FALSE(transfer->IsEnabled());
        groupsTree->SelectItem(testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "Main"));
        EXPECT_FALSE(transfer->IsEnabled());
        EXPECT_TRUE(manager.FindWindow(ID_BUTTON_COMPOSITES_DELETE)->IsEnabled());
        groupsTree->SelectItem(testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "Home"));
        EXPECT_TRUE(transfer->IsEnabled());

        // Selects nothing afterwards, so the button being disabled comes from the transfer itself
        // and the same account cannot be sent twice by a second click.
        ClickButton(&manager, ID_BITMAPBUTTON_COMPOSITES_TRANSFER);
        EXPECT_FALSE(transfer->IsEnabled());
        // The inner search finds "Home" and the outer one looks below it. A search from the root
        // could find the "Second" that "Home 2" already holds.
        EXPECT_TRUE(testsupport::FindTreeItem(groupsTree, testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "Home"), "Second").IsOk());

        // Deleting "Home" leaves "Home 2" and its member.
        groupsTree->SelectItem(testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "Home"));
        // Takes the group with both its members, "Main" from the setup and "Second" transferred
        // above.
        ClickButton(&manager, ID_BUTTON_COMPOSITES_DELETE);
        EXPECT_EQ(TopItems(groupsTree), wxSplit("Home 2", ','));

        Type(&manager, ID_TEXTCTRL_COMPO, "x");
        EXPECT_TRUE(manager.FindWindow(ID_BUTTON_COMPOSITES_ADD)->IsEnabled());
        Type(&manager, ID_TEXTCTRL_COMPO, "");
        EXPECT_FALSE(manager.FindWindow(ID_BUTTON_COMPOSITES_ADD)->IsEnabled());
        ClickButton(&manager, wxID_CANCEL);
    });
    EXPECT_EQ(manager.ShowModal(), wxID_CANCEL);
    // The manager was left with Cancel and the deletion still stands: it is in the base and in the
    // list handed over, so Cancel does not bring a deleted group back.
    EXPECT_EQ(Rows("SELECT CompositeAccount FROM CompositeAccounts"), Strings{"Home 2:Second"});
    EXPECT_EQ(accountGroups, wxSplit("Home 2:Second", ','));
}

// A main category goes into a group with its sub-categories, written with
// '.' in place of ':'; one already there is reported and not written again.
TEST_F(Dialogs, CategoriesIntoAGroup)
{
    // "Car:Fuel" comes before "Car" on purpose: the tree has to hang it below "Car" whatever the
    // order of the list.
    wxArrayString categories = wxSplit("Food,Car:Fuel,Car,Car:Insurance", ',');
    wxArrayString groups;
    Composites manager(nullptr);
    CompositesDTX data = ManagerData(accounts::GroupCategories, &groups);
    data.MembersCaption = "Categories";
    data.MemberList = &categories;
    manager.dtx = data;
    manager.CallAfter([&] {
        auto* members = Control<wxTreeCtrl>(&manager, ID_TREECTRL_BASE);
        auto* groupsTree = Control<wxTreeCtrl>(&manager, ID_TREECTRL_COMPOSITE);
        EXPECT_FALSE(Shown(&manager, ID_LISTBOX_BASE));
        EXPECT_FALSE(Shown(&manager, ID_CHOICE_COMPOSITES_CURRENCY));
        // The name is given a capital, as the search for "Car costs" below shows. The first
        // transfer follows without a click in the group tree, so adding a group also makes it the
        // target.
        Type(&manager, ID_TEXTCTRL_COMPO, "car costs");
        ClickButton(&manager, ID_BUTTON_COMPOSITES_ADD);
        members->SelectItem(testsupport::FindTreeItem(members, members->GetRootItem(), "Car"));
        ClickButton(&manager, ID_BITMAPBUTTON_COMPOSITES_TRANSFER);

        groupsTree->SelectItem(testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "Car costs"));
        // Looks for "Fuel" below "Car", where the ':' of the category put it. It went into the
        // group with its parent, so sending it alone has to be refused.
        members->SelectItem(testsupport::FindTreeItem(members, testsupport::FindTreeItem(members, members->GetRootItem(), "Car"), "Fuel"));
        wxTEST_DIALOG(ClickButton(&manager, ID_BITMAPBUTTON_COMPOSITES_TRANSFER),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("'Car:Fuel' already exists in group"));
        ClickButton(&manager, wxID_OK);
    });
    EXPECT_EQ(manager.ShowModal(), wxID_OK);
    // One transfer of "Car" wrote three rows below the group's own: the category and its two
    // sub-categories. The refused one added no fifth, and "Food" was never selected.
    EXPECT_EQ(Rows("SELECT CompositeCategorie FROM CompositeCategories ORDER BY 1"),
              (Strings{"Car costs", "Car costs:Car", "Car costs:Car:Fuel", "Car costs:Car:Insurance"}));
    EXPECT_EQ(groups, wxSplit("Car costs,Car costs:Car,Car costs:Car:Fuel,Car costs:Car:Insurance", ','));
}

// Consolidated accounts: with two currencies nothing is offered until one is
// chosen, and a member of another currency is refused.
TEST_F(Dialogs, ConsolidatedAccountsOfOneCurrency)
{
    AddCurrent("Euro", "Checking", "EUR");
    AddCurrent("Dollar", "Checking", "USD");
    LoadLists();
    wxArrayString currencies = wxSplit("EUR,USD", ',');

    Composites manager(nullptr);
    CompositesDTX data = ManagerData(accounts::GroupConsolidated, &consolidated, &currencies);
    data.AllAccountList = &all;
    data.AccountTypeList = &types;
    data.AccountGroupList = &accountGroups;
    manager.dtx = data;
    manager.CallAfter([&] {
        auto* candidates = Control<wxListBox>(&manager, ID_LISTBOX_BASE);
        auto* choice = Control<wxChoice>(&manager, ID_CHOICE_COMPOSITES_CURRENCY);
        auto* groupsTree = Control<wxTreeCtrl>(&manager, ID_TREECTRL_COMPOSITE);
        // With a single currency, as in the test of the selection rules, the candidates are there
        // at once; with two the list waits for a choice.
        EXPECT_EQ(candidates->GetCount(), 0u);
        // Passes through USD first, so the EUR choice has to replace the list: "Dollar" must not
        // stay beside "Euro".
        choice->SetStringSelection("USD");
        Send(choice, wxEVT_CHOICE);
        choice->SetStringSelection("EUR");
        Send(choice, wxEVT_CHOICE);
        EXPECT_EQ(candidates->GetStrings(), wxSplit("Euro", ','));

        // All capitals become a single leading one. The transfer below needs no click on the new
        // group, which is the target once added.
        Type(&manager, ID_TEXTCTRL_COMPO, "FAMILY");
        ClickButton(&manager, ID_BUTTON_COMPOSITES_ADD);
        EXPECT_EQ(TopItems(groupsTree), wxSplit("Family", ','));
        candidates->SetSelection(0);
        Send(candidates, wxEVT_LISTBOX);
        ClickButton(&manager, ID_BITMAPBUTTON_COMPOSITES_TRANSFER);

        // The group now holds a EUR account. "Dollar" is entry 0 of the USD list, so the transfer
        // button can be used and the refusal comes as a message.
        choice->SetStringSelection("USD");
        Send(choice, wxEVT_CHOICE);
        groupsTree->SelectItem(testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "Family"));
        candidates->SetSelection(0);
        Send(candidates, wxEVT_LISTBOX);
        wxTEST_DIALOG(ClickButton(&manager, ID_BITMAPBUTTON_COMPOSITES_TRANSFER),
                      wxExpectModal<wxMessageDialog>(wxID_OK));
        ClickButton(&manager, wxID_OK);
    });
    EXPECT_EQ(manager.ShowModal(), wxID_OK);
    // The new account's name comes back in the data the manager was given, where the code that
    // opened it can read it.
    EXPECT_EQ(manager.dtx.ConsolidatedAccount, "Family");
    EXPECT_EQ(Rows("SELECT CompteConsolide FROM ComptesConsolides ORDER BY 1"), (Strings{"Family", "Family:Euro"}));
    EXPECT_EQ(consolidated, wxSplit("Family,Family:Euro", ','));
    // Only the consolidated account itself joins the list of all accounts, not its "Family:Euro"
    // row, and its type goes to the same place in the list of types.
    EXPECT_EQ(all, wxSplit("Euro,Dollar,Family", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking,Consolidation", ','));
}

// Opened from the account list on one consolidated account: its rows alone
// are shown, and the frame's list it was handed keeps every other row.
TEST_F(Dialogs, ManagerOpenedOnOneConsolidatedAccount)
{
    AddCurrent("A", "Checking", "EUR");
    AddCurrent("B", "Checking", "USD");
    AddCurrent("C", "Checking", "EUR");
    // "Home 2" again shares its first letters with "Home", so showing one account has to compare
    // the whole name.
    Exec("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home:A');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home 2');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home 2:B')");
    LoadLists();
    wxArrayString currencies = wxSplit("EUR,USD", ',');
    Composites manager(nullptr);
    CompositesDTX data = ManagerData(accounts::GroupConsolidated, &consolidated, &currencies);
    data.ConsolidatedAccount = "Home";
    manager.dtx = data;
    manager.CallAfter([&] {
        auto* groupsTree = Control<wxTreeCtrl>(&manager, ID_TREECTRL_COMPOSITE);
        auto* choice = Control<wxChoice>(&manager, ID_CHOICE_COMPOSITES_CURRENCY);
        EXPECT_EQ(TopItems(groupsTree), wxSplit("Home", ','));
        // No currency was chosen: it is taken from the group's member "A". The candidates are the
        // EUR accounts, "A" among them although it is already in the group.
        EXPECT_EQ(choice->GetStringSelection(), "EUR");
        EXPECT_EQ(Control<wxListBox>(&manager, ID_LISTBOX_BASE)->GetStrings(), wxSplit("A,C", ','));
        // Sent with the selection unchanged, so the manager refills its candidates. The test's
        // list must still hold its four rows, though the tree shows one group.
        Send(choice, wxEVT_CHOICE);
        EXPECT_EQ(consolidated.size(), 4u);

        groupsTree->SelectItem(testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "A"));
        ClickButton(&manager, ID_BUTTON_COMPOSITES_DELETE);
        ClickButton(&manager, wxID_OK);
    });
    EXPECT_EQ(manager.ShowModal(), wxID_OK);
    // Deleting the only member leaves "Home" as an empty group, and the rows of "Home 2", never
    // shown here, are untouched in both the list and the base.
    EXPECT_EQ(consolidated, wxSplit("Home,Home 2,Home 2:B", ','));
    EXPECT_EQ(Rows("SELECT CompteConsolide FROM ComptesConsolides ORDER BY 1"), (Strings{"Home", "Home 2", "Home 2:B"}));
}
