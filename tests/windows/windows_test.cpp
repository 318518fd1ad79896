// Every top-level window and dialog as a user of the keyboard alone meets it
// on a 1366x768 screen, in English and in French: its size within the
// screen, a default button that Enter presses, Escape closing it, a mnemonic
// on every button and menu. Each window is a row of the table: a name and how
// the user opens it from the main window after the first start.

#include "../app/app_support.h"
#include "../startup/fixture.h"

#include "keyboard.h"
#include "keys.h"
#include "lookups.h"
#include "toolkitwarnings.h"

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "accounts/compte.h"
#include "app/choixcompte.h"
#include "association/members.h"
#include "budget/budget_edits.h"
#include "budget/budgetmanagement.h"
#include "categories/categories.h"
#include "categories/category_edits.h"
#include "composite/compositeamount.h"
#include "composite/compositeamountitem.h"
#include "database/fiscalyear.h"
#include "database/transaction.h"
#include "entry/entry_recording.h"
#include "entry/mouvementcc.h"
#include "pending/repetition.h"
#include "pending/repetitionrecord.h"
#include "securities/share_list.h"

#include <wx/calctrl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

using namespace apptest;
using testsupport::KeyboardInspector;
using testsupport::TempDir;

namespace
{

// A dialog the window is opened from, and what the user does in it with
// the keyboard to open it; the dialog is then closed.
struct Through
{
    int dialog;
    std::function<void(wxDialog*)> keys;
};

struct Row
{
    const char* what;
    std::function<void(Accounts&)> open;
    // The key pressed in its dialog and what it must end with.
    int key = WXK_ESCAPE;
    int ends = wxID_CANCEL;
    // The dialog leads to a window that stays up (a report): it is looked at too.
    bool leadsToWindow = false;
    // Reached from inside these dialogs, outermost first.
    std::vector<Through> through = {};
    // What it shows is a message box, looked at too.
    bool message = false;
};

// Presses a button of a dialog from the keyboard.
void PressButton(wxDialog* dialog, int id)
{
    testsupport::AimKeys(dialog->FindWindow(id));
    testsupport::Press(WXK_SPACE);
}

// The transaction form filled from the keyboard as a user fills it: the
// day, a third party, an instrument, a category and an amount.
void FillTransaction(wxDialog* dialog)
{
    using namespace testsupport;
    auto* form = static_cast<MouvementCC*>(dialog);
    AimKeys(form->calendarCtrl);
    Press(WXK_SPACE);
    AimKeys(form->textCtrlMVTiers);
    Type("Bakery");
    AimKeys(form->listBoxMVInstrument);
    Type(wxGetTranslation("Check").Left(2));
    // The first category, reached by typing its first letters.
    wxTreeCtrl* tree = form->treeCtrlCategoriesMv;
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk()) << "no category";
    AimKeys(tree);
    Type(tree->GetItemText(first).Left(3));
    AimKeys(form->textCtrlMVMontant);
    Type("12");
}

// Opens each dialog of the row's way in with the user's keys, and closes it
// once the key has left the inner window.
class ThroughDialogs : public wxModalDialogHook
{
public:
    explicit ThroughDialogs(const std::vector<Through>& steps) : steps(steps) { Register(); }
    ~ThroughDialogs() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        for (const Through& step : steps)
            if (step.dialog == dialog->GetId())
            {
                const std::function<void(wxDialog*)> keys = step.keys;
                dialog->CallAfter([dialog, keys] {
                    // The dialog's own set-up timers first.
                    testsupport::RunEventLoopUntil([] { return false; }, 250);
                    keys(dialog);
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                });
            }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<Through> steps;
};

// The toolkit's failed assertions. Its warnings are left out: while the
// transaction form is filled, GTK sometimes warns of a button given a few
// pixels for one frame, which depends on the machine's load.
std::vector<std::string> Criticals(testsupport::ToolkitWarnings& warnings)
{
    std::vector<std::string> criticals;
    for (const std::string& complaint : warnings.Take())
        if (complaint.find("-CRITICAL") != std::string::npos)
            criticals.push_back(complaint);
    return criticals;
}

const Through newTransaction{ID_MOUVEMENTCC, [](wxDialog* form) { PressButton(form, ID_BUTTON_COMPOSITE_AMOUNT); }};

void Command(Accounts& frame, int id, wxEventType type = wxEVT_MENU)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
}

std::function<void(Accounts&)> Menu(int id)
{
    return [id](Accounts& frame) { Command(frame, id); };
}

std::function<void(Accounts&)> Button(int id)
{
    return [id](Accounts& frame) { Command(frame, id, wxEVT_BUTTON); };
}

// A category the user named, made as the categories manager makes it.
void AddCategoryOnce(Accounts& frame, const wxString& name)
{
    if (frame.categoryNames.Index(name) != wxNOT_FOUND)
        return;
    categories::AddCategory(frame.db, wxString(), name, wxArrayString());
    frame.LoadTables(frame.db);
}

// A budget of one line for the account, as the budget commands write it.
void BudgetOf(Accounts& frame, const wxString& account)
{
    AddCategoryOnce(frame, "Rent");
    {
        DbTransaction transaction(frame.db);
        budget::ClearBudget(frame.db, account);
        transaction.Commit();
    }
    ASSERT_TRUE(budget::AddLine(frame.db, account, "Rent", -500));
}

entry::Exercise ExerciseOf(const Accounts& frame)
{
    entry::Exercise exercise;
    exercise.startYear = frame.exerciseStartYear;
    exercise.startMonth = frame.exerciseStartMonth;
    exercise.endYear = frame.exerciseEndYear;
    exercise.endMonth = frame.exerciseEndMonth;
    exercise.label = frame.exerciseLabel;
    return exercise;
}

// A member's fee received today, recorded as the transaction form records it
// in an association's year.
void FeeReceived(Accounts& frame, const wxString& member)
{
    entry::NewTransaction fee;
    fee.compte = "Main";
    fee.dateOperation = fee.dateComptabilisation = frame.todayIso;
    fee.instrument = "Check";
    fee.tier = member;
    fee.debitCredit = "C";
    fee.montant = "2000";
    fee.categorie = frame.FeeCategory();
    fee.rapprochement = "n";
    fee.associationMode = true;
    fee.membershipCategory = frame.FeeCategory();
    fee.exercise = ExerciseOf(frame);
    ASSERT_EQ(entry::RecordNewTransaction(frame.db, frame.globalDb, fee).outcome, entry::CreationOutcome::Recorded);
    frame.LoadTables(frame.db);
}

const Through budgetEditor{ID_BUDGETMANAGEMENT, [](wxDialog* editor) { PressButton(editor, ID_BUTTON_ADD_CATEGORY); }};

const Row rows[] = {
    {"year chooser",
     [](Accounts& frame) { frame.ChooseYear(); }},
    // The first start's question: Enter takes the month offered.
    {"fiscal year",
     [](Accounts& frame) {
         FiscalYear dialog(&frame, ID_FISCALYEAR, _("Fiscal year"), wxDefaultPosition, wxSize(400, 300));
         dialog.dtx.Font = frame.applicationFont;
         dialog.dtx.MonthList = &frame.monthLabels;
         dialog.ShowModal();
     },
     WXK_RETURN, wxID_OK},
    {"account form",
     [](Accounts& frame) {
         Compte dialog(&frame, ID_COMPTE, _("Account"));
         dialog.dtx.Database = frame.db;
         dialog.dtx.GlobalDatabase = frame.globalDb;
         accounts::HandOver(dialog.dtx, accounts::ListsOf(frame));
         dialog.dtx.GroupCaptions = &frame.groupCaptions;
         dialog.dtx.Font = frame.applicationFont;
         dialog.dtx.SecondFont = frame.headerFont;
         dialog.dtx.DbTermsEnglish = &frame.dbTermsEnglish;
         dialog.dtx.DbTermsLocal = &frame.dbTermsTranslated;
         dialog.ShowModal();
     }},
    {"accounts", Menu(ID_MENUITEM_GESTION_COMPTES)},
    {"third parties", Menu(ID_MENUITEM_GESTION_TIERS)},
    {"banks", Menu(ID_MENUITEM_GESTION_BANKS)},
    {"instruments", Menu(ID_MENUITEM_GESTION_INSTRUMENTS)},
    {"categories", Menu(ID_MENUITEM_GESTION_CATEGORIES)},
    {"preferences", Menu(ID_MENUITEM_GESTION_PREFERENCES)},
    {"account groups", Menu(ID_MENUITEM_GESTION_ACCOUNTS_GROUPS)},
    {"report parameters", Menu(ID_MENUITEM_RAPPORT_PAR_CATEGORIE)},
    // A year of months: the grid scrolls inside a window that fits.
    {"report grid", Menu(ID_MENUITEM_RAPPORT_PAR_CATEGORIE), WXK_RETURN, wxID_OK, true},
    // Its only button closes it.
    {"about box", Menu(ID_MENUITEM_APROPOS), WXK_ESCAPE, wxID_OK},
    {"query", [](Accounts& frame) { Command(frame, ID_BUTTON_INTERRO, wxEVT_BUTTON); }},
    // The transaction form and what it opens, from "New transaction".
    {"transaction form", Button(ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT)},
    {"composite dialog", Button(ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT), WXK_ESCAPE, wxID_CANCEL, false, {newTransaction}},
    {"element form", Button(ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT), WXK_ESCAPE, wxID_CANCEL, false,
     {newTransaction, {ID_COMPOSITEAMOUNT, [](wxDialog* dialog) {
                           // A reference and a sense first, as the dialog asks.
                           auto* composite = static_cast<CompositeAmount*>(dialog);
                           testsupport::AimKeys(composite->textReference);
                           testsupport::Type("REF-1");
                           testsupport::AimKeys(composite->radioDebit);
                           testsupport::Press(WXK_SPACE);
                           PressButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
                       }}}},
    // A first category (a name the user typed), made as the categories
    // manager makes it: the form needs one to be recordable.
    {"repetition",
     [](Accounts& frame) {
         categories::AddCategory(frame.db, wxString(), "Shopping", wxArrayString());
         frame.LoadTables(frame.db);
         Command(frame, ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT, wxEVT_BUTTON);
     },
     WXK_ESCAPE, kRepetitionCancelled, false,
     {{ID_MOUVEMENTCC, [](wxDialog* form) {
           FillTransaction(form);
           PressButton(form, ID_BUTTON_MV_CC_REPETITION);
       }}}},
    // A loan account recorded as the account form records it, then the
    // limit dialog from its menu item.
    {"loan limit",
     [](Accounts& frame) {
         accounts::AccountForm loan;
         loan.name = "Car loan";
         loan.type = "Loan";
         loan.typeChosen = true;
         loan.balance = "0";
         loan.authorizedLimit = "1500";
         loan.separatorComma = true;
         loan.cardCutoffDay = "25";
         loan.debitMonthEnd = true;
         loan.statementMonthEnd = true;
         loan.rankInstrument = "2";
         loan.rankDateOperation = "1";
         loan.rankMontant = "3";
         loan.monthStart = "1";
         loan.monthEnd = "12";
         loan.currency = "EUR";
         loan.bank = "Bank";
         loan.accountNumber = "L1";
         const accounts::RecordResult recorded = accounts::RecordAccount(
             frame.db, false, loan, accounts::StoredAccount(), accounts::ListsOf(frame), accounts::ShareCategories());
         ASSERT_EQ(recorded.outcome, accounts::RecordOutcome::Recorded);
         Command(frame, ID_MENUITEM_UPDATE_LOAN_LIMIT);
     }},
    // Two monthly copies of a transaction, recorded as the repetition
    // dialog records them, in the pending list.
    {"pending transactions",
     [](Accounts& frame) {
         RepeatedTransaction rent{"Main", frame.todayIso, frame.todayIso, "Landlord", "Check", "450", "D", "", "", {}, {}};
         RecordRepetition(frame.db, frame.globalDb, rent, 2, 1, frame.todayIso);
         Command(frame, ID_MENUITEM_GESTION_TRANSACTIONS_FUTURES);
     },
     // Escape closes it as its close box does.
     WXK_ESCAPE, wxID_OK},
    // "Create from scratch" asks first for which account (two by now).
    {"budget account", Menu(ID_MENUITEM_GESTION_BUDGET_CREATE_FROM_SCRATCH)},
    // "Modify a budget" on the one budget, of one line.
    {"budget editor",
     [](Accounts& frame) {
         BudgetOf(frame, "Main");
         Command(frame, ID_MENUITEM_GESTION_BUDGET_MODIFY);
     },
     WXK_ESCAPE, wxID_OK},
    // In the budget editor, "Add category".
    {"budget category",
     [](Accounts& frame) {
         BudgetOf(frame, "Main");
         Command(frame, ID_MENUITEM_GESTION_BUDGET_MODIFY);
     },
     WXK_ESCAPE, wxID_CANCEL, false, {budgetEditor}},
    // The category picked by its first letters, then OK: the line's amount.
    {"budget line",
     [](Accounts& frame) {
         BudgetOf(frame, "Main");
         AddCategoryOnce(frame, "Food");
         Command(frame, ID_MENUITEM_GESTION_BUDGET_MODIFY);
     },
     WXK_ESCAPE, wxID_CANCEL, false,
     {budgetEditor, {ID_CATEGORIES, [](wxDialog* dialog) {
                         auto* picker = static_cast<Categories*>(dialog);
                         testsupport::AimKeys(picker->treeCategories);
                         testsupport::Type("Foo");
                         PressButton(picker, wxID_OK);
                     }}}},
    {"budget report",
     [](Accounts& frame) {
         BudgetOf(frame, "Main");
         Command(frame, ID_MENUITEM_RAPPORT_BUDGET);
     },
     WXK_ESCAPE, wxID_CANCEL, true},
    {"statement start", Menu(ID_MENUITEM_RELEVE_DE_COMPTE)},
    // A share listed as the shares list records it: its history is open.
    {"shares account chooser",
     [](Accounts& frame) {
         InsertShare(frame.globalDb, ShareFields{"Acme", "FR0000000001", "ACM", "EUR", "Paris"});
         frame.LoadTables(frame.db);
         Command(frame, ID_MENUITEM_RAPPORT_HISTORIQUE_COMPTE_TITRES);
     }},
    // Its only button, "Finished", ends it.
    {"shares history", Menu(ID_MENUITEM_RAPPORT_HISTORIQUE_COMPTE_TITRES), WXK_ESCAPE, wxID_OK, false,
     {{ID_CHOIXCOMPTE, [](wxDialog* chooser) { PressButton(chooser, wxID_OK); }}}},
    // Its only button is "Close".
    {"global report", Menu(ID_MENUITEM_RAPPORT_GLOBAL), WXK_ESCAPE, wxID_OK},
    {"help", Menu(ID_MENUITEM_AIDE), WXK_ESCAPE, wxID_CANCEL, true},
    // The displayed list's export: its month chooser starts on a month, so
    // Enter takes it; then GTK's file chooser, on the screen whatever size
    // GTK gives it, closed by Escape.
    {"export month and file", Button(ID_BITMAPBUTTON_EXCEL), WXK_RETURN, wxID_OK},
    // The year's transactions: GTK's folder chooser.
    {"export folder", Menu(ID_MENUITEM_GESTION_EXPORT_EXCEL)},
    // Commands that answer in a message box.
    {"database location", Menu(ID_MENUITEM_DB_LOCATION), WXK_ESCAPE, wxID_CANCEL, false, {}, true},
    {"opening balances", Menu(ID_MENUITEM_NOUVELLE_ANNEE_GENERATION), WXK_ESCAPE, wxID_CANCEL, false, {}, true},
    {"close books", Menu(ID_MENUITEM_CLOSE_BOOKS), WXK_ESCAPE, wxID_CANCEL, false, {}, true},
    {"next year's base", Menu(ID_MENUITEM_NOUVELLE_ANNEE_CREATION), WXK_ESCAPE, wxID_CANCEL, false, {}, true},
    {"next year's update", Menu(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE), WXK_ESCAPE, wxID_CANCEL, false, {}, true},
};

// The "Association" menu, shown for a fiscal year from October to September.
const Row associationRows[] = {
    {"general ledger", Menu(ID_MENUITEM_ASSOCIATION_GENERAL_LEDGER)},
    // A member's fee received: the members list is open.
    {"membership",
     [](Accounts& frame) {
         FeeReceived(frame, "Alice");
         Command(frame, ID_MENUITEM_ASSOCIATION_MEMBERSHIP);
     }},
};

class WindowsTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const bool french = wxString(GetParam()) == "fr_FR.UTF-8";
        if (french)
        {
            const wxString failure = MakeFrenchLocale();
            if (!failure.empty())
                GTEST_SKIP() << "No French locale to run under: " << failure.utf8_string();
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(BuildFolder());
            lookups = std::make_unique<testsupport::CatalogueLookups>();
        }
        all = std::make_unique<ScopedEnv>("LC_ALL", GetParam());
        lang = std::make_unique<ScopedEnv>("LANG", GetParam());
    }
    void TearDown() override
    {
        if (frame != nullptr)
            DisposeFrame(frame);
    }

    // The first start, its fiscal year beginning in that month.
    void Start(long startMonth)
    {
        testsupport::ToolkitWarnings warnings;
        frame = MakeFrame(home.Path(), true);
        wxTEST_DIALOG(
            EXPECT_TRUE(testsupport::RunEventLoopUntil(
                [&] { return frame->listFilled || !frame->currentAccounts.IsEmpty(); }, 20000)),
            testsupport::AnswerMessage(wxOK), startup::FiscalYearAnswer(startMonth), testsupport::AnswerMessage(wxOK),
            startup::AccountAnswer("Main"));
        frame->Show();
        testsupport::RunPendingEvents();
        EXPECT_EQ(Criticals(warnings), std::vector<std::string>()) << "the toolkit's complaints at the first start";
        // The main window at the laptop's size: it keeps it, its menus have mnemonics.
        frame->SetSize(testsupport::LaptopScreen);
        testsupport::RunPendingEvents();
        testsupport::ExpectNothingCutOff(frame);
        EXPECT_EQ(testsupport::KeyboardFaults(frame), std::vector<std::string>());
    }

    template <size_t N> void Look(const Row (&table)[N])
    {
        for (const Row& row : table)
            Look(row);
    }
    void Look(const Row& row);

    // Texts chosen at run time (a type, an instrument, a column read from a
    // table) are in the catalogue too; only what the user typed is not.
    void ExpectEveryLookupTranslated()
    {
        if (lookups == nullptr)
            return;
        std::set<std::string> untranslated = lookups->Untranslated();
        for (const char* typed : {"Main", "Shopping", "Bakery", "Car loan", "Landlord", "Rent", "Food", "ACME", "Alice"})
            untranslated.erase(typed);
        EXPECT_EQ(untranslated, std::set<std::string>()) << "looked up in the catalogue without a French translation";
    }

    TempDir home;
    ScopedEnv user{"USER", "marie"};
    std::unique_ptr<ScopedEnv> all, lang;
    // In French, every text the program looked up from the first start on.
    std::unique_ptr<testsupport::CatalogueLookups> lookups;
    Accounts* frame = nullptr;
};

void WindowsTest::Look(const Row& row)
{
    SCOPED_TRACE(row.what);
    wxWindowList before = wxTopLevelWindows;
    KeyboardInspector inspector(row.key);
    inspector.showMessages = row.message;
    ThroughDialogs way(row.through);
    for (const Through& step : row.through)
        inspector.passOver.push_back(step.dialog);
    testsupport::ToolkitWarnings warnings;
    row.open(*frame);
    testsupport::RunPendingEvents();
    const auto newWindow = [&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (before.Find(window) == nullptr && window->IsShown())
                return true;
        return false;
    };
    if (row.leadsToWindow)
    {
        EXPECT_TRUE(testsupport::RunEventLoopUntil(newWindow, 10000)) << "no window";
        testsupport::RunEventLoopUntil([] { return false; }, 300);
    }
    // A window that stays up (the query) is looked at as it is, then closed.
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* top = wxDynamicCast(window, wxTopLevelWindow);
        if (top == nullptr || before.Find(window) != nullptr || !top->IsShown())
            continue;
        inspector.seen.push_back({top->GetTitle(), testsupport::KeyboardFaults(top), wxID_NONE});
        top->Close();
    }
    testsupport::RunPendingEvents();
    ASSERT_FALSE(inspector.seen.empty()) << "no window";
    const KeyboardInspector::Seen& seen = inspector.seen.front();
    for (const KeyboardInspector::Seen& window : inspector.seen)
        EXPECT_EQ(window.faults, std::vector<std::string>()) << window.title;
    if (seen.ended != wxID_NONE)
    {
        EXPECT_EQ(seen.ended, row.ends) << seen.title;
    }
    // Nothing given less room than its font needs, nothing misused.
    EXPECT_EQ(Criticals(warnings), std::vector<std::string>()) << "the toolkit's complaints";
}

} // namespace

TEST_P(WindowsTest, EveryWindowFitsTheScreenAndWorksFromTheKeyboard)
{
    Start(1);
    Look(rows);
    ExpectEveryLookupTranslated();
}

// The association's year runs from October to September.
TEST_P(WindowsTest, TheAssociationsWindowsFitTheScreenAndWorkFromTheKeyboard)
{
    Start(10);
    ASSERT_NE(frame->menuAssociation, nullptr) << "no Association menu";
    Look(associationRows);
    ExpectEveryLookupTranslated();
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowsTest, ::testing::Values("C.UTF-8", "fr_FR.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C.UTF-8" ? "English" : "French";
                         });
