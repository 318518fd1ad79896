// A user's year driven from the keyboard alone, in English and in French:
// real keys through the X server into the real main window and its forms,
// the year file read after each step against what was typed.

#include "../app/app_support.h"
#include "../entry/fixture.h"
#include "elementdialog.h"
#include "frenchcatalogue.h"
#include "keyboard.h"
#include "keys.h"
#include "toolkitwarnings.h"
#include "../securities/fetchfixture.h"

#include "accounts/compte.h"
#include "accounts/composites.h"
#include "accounts/gestioncomptes.h"
#include "app/preferences.h"
#include "database/years.h"
#include "budget/budget_edits.h"
#include "budget/budgetmanagement.h"
#include "budget/budgetmodification.h"
#include "app/preferences_store.h"
#include "app/talloraapp.h"
#include "categories/categories.h"
#include "categories/category_edits.h"
#include "database/fiscalyear.h"
#include "foundation/amounts.h"
#include "foundation/keyboard.h"
#include "database/sqltext.h"
#include "database/startupsteps.h"
#include "database/globaldb.h"
#include "database/currentyear.h"
#include "database/years.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "composite/compositeamount.h"
#include "entry/futuretransaction.h"
#include "entry/mouvementcc.h"
#include "listactions/moveordeletemovement.h"
#include "qif/importquickenfile.h"
#include "query/interro.h"
#include "reconciliation/rapprochement.h"
#include "reports/detaildesoperations.h"
#include "reports/globalreport.h"
#include "reports/report.h"
#include "securities/gestiontitres.h"
#include "securities/mouvementct.h"
#include "thirdparties/bank.h"
#include "thirdparties/gestionprototypes.h"
#include "thirdparties/gestiontiers.h"
#include "securities/quote_pages.h"
#include "securities/share_list.h"
#include "view/columnsets.h"
#include "printing/selectmonthtoprint.h"
#include "view/transactionlist.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/html/helpctrl.h>
#include <wx/settings.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <clocale>
#include <memory>

using namespace entrytest;
using namespace testsupport;

namespace
{

// Runs a step in the dialog of a title (or the one a test picks) once it is up.
class TitledScript : public wxModalDialogHook
{
public:
    TitledScript(std::function<bool(wxDialog*)> which, std::function<void(wxDialog*)> step)
        : which(std::move(which)), step(std::move(step))
    {
        Register();
    }
    TitledScript(const wxString& title, std::function<void(wxDialog*)> step)
        : TitledScript([title](wxDialog* dialog) { return dialog->GetTitle() == title; }, std::move(step))
    {
    }
    ~TitledScript() override { Unregister(); }
    int seen = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // wx enters GTK's own file chooser twice: once for its ShowModal,
        // once for the dialog's.
        if (!which(dialog) || dialog == last)
            return wxID_NONE;
        last = dialog;
        ++seen;
        dialog->CallAfter([this, dialog] {
            RunEventLoopUntil([] { return false; }, 250);
            step(dialog);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxDialog* last = nullptr;
    std::function<bool(wxDialog*)> which;
    std::function<void(wxDialog*)> step;
};

// Answers each "Message" box by Enter once it is up, as a user does, while
// running (Start, Stop).
class MessagesByEnter : public wxTimer
{
public:
    MessagesByEnter() { Start(300); }
    void Notify() override
    {
        const wxString title = wxGetTranslation("Message");
        if (ShownTitles().Index(title) == wxNOT_FOUND)
            return;
        GiveKeyboardToTitled(title);
        wxUIActionSimulator().Char(WXK_RETURN);
    }
};

// Opens a menu's item with its mnemonics, Alt and the title's letter then
// the item's letter (and a submenu's letter before it), as the menus
// show them.
void OpenMenuItem(Accounts* frame, int id)
{
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar->FindItem(id, &menu);
    ASSERT_NE(item, nullptr);
    std::vector<wchar_t> keys{MnemonicOf(item->GetItemLabel())};
    int title = wxNOT_FOUND;
    for (int guard = 0; title == wxNOT_FOUND && menu != nullptr && guard < 3; ++guard)
    {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            if (bar->GetMenu(i) == menu)
                title = static_cast<int>(i);
        if (title != wxNOT_FOUND)
            break;
        // A submenu: the item of its parent menu that opens it.
        wxMenuItem* opener = nullptr;
        for (size_t i = 0; i < bar->GetMenuCount() && opener == nullptr; ++i)
            for (wxMenuItem* candidate : bar->GetMenu(i)->GetMenuItems())
                if (candidate->GetSubMenu() == menu)
                    opener = candidate;
        ASSERT_NE(opener, nullptr);
        keys.insert(keys.begin(), MnemonicOf(opener->GetItemLabel()));
        menu = opener->GetMenu();
    }
    ASSERT_NE(title, wxNOT_FOUND);
    const wchar_t menuKey = MnemonicOf(bar->GetMenuLabel(static_cast<size_t>(title)));
    ASSERT_NE(menuKey, 0);
    for (wchar_t key : keys)
        ASSERT_NE(key, 0);
    AimKeys(frame->listCtrlMouvements);
    Press(menuKey, wxMOD_ALT);
    for (wchar_t key : keys)
        Press(key);
}


// The window within the screen it is on, its frame included (on the laptop
// screen of the runs under a window manager, within 1366x768).
void ExpectWithinScreen(wxTopLevelWindow* window, const wxString& what)
{
    // GTK's own file choosers are shown without wx knowing.
    ASSERT_TRUE(RunEventLoopUntil(
        [&] { return window->IsShownOnScreen() || gtk_widget_get_mapped(window->GetHandle()); }, 10000))
        << what;
    // A window manager frames and places it first.
    RunEventLoopUntil([] { return false; }, 200);
    const wxRect screen = wxDisplay(window).GetGeometry();
    const wxRect shown = ShownRect(window);
    EXPECT_TRUE(screen.Contains(shown)) << what << " at " << shown.x << "," << shown.y << " " << shown.width << "x"
                                        << shown.height << " on " << screen.width << "x" << screen.height;
}

// The window holds the keys by itself once it is up, as with a window
// manager: nothing gives them to it.
bool TakesTheKeys(wxTopLevelWindow* window)
{
    return RunEventLoopUntil(
        [window] { return window->IsActive() || gtk_window_is_active(GTK_WINDOW(window->GetHandle())); }, 10000);
}

// A control of a shown window lies on the screen.
void ExpectOnScreen(wxWindow* control, const wxString& what)
{
    ASSERT_NE(control, nullptr) << what;
    EXPECT_TRUE(control->IsShownOnScreen()) << what;
    const wxRect screen = wxDisplay(control).GetGeometry();
    const wxRect at(control->GetScreenPosition(), control->GetSize());
    EXPECT_TRUE(screen.Contains(at)) << what << " at " << at.x << "," << at.y << " " << at.width << "x" << at.height;
}

// The mnemonic GTK shows for a menu item or title: what Alt and the letter reach.
guint ShownMnemonic(GtkWidget* item)
{
    GtkWidget* label = item != nullptr && GTK_IS_BIN(item) ? gtk_bin_get_child(GTK_BIN(item)) : nullptr;
    if (label == nullptr || !GTK_IS_LABEL(label))
        return GDK_KEY_VoidSymbol;
    return gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)));
}

// Each item of the menu (and of its submenus, each on its own) with a key GTK
// shows for it, none twice in one menu.
void ExpectMenuKeysOwn(wxMenu* menu, const wxString& where)
{
    std::map<guint, wxString> owners;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        if (item->GetSubMenu() != nullptr)
            ExpectMenuKeysOwn(item->GetSubMenu(), where + " > " + item->GetItemLabelText());
        const guint key = ShownMnemonic(item->GetMenuItem());
        EXPECT_NE(key, static_cast<guint>(GDK_KEY_VoidSymbol)) << where << ": " << item->GetItemLabelText() << " has no key";
        if (key == static_cast<guint>(GDK_KEY_VoidSymbol))
            continue;
        const auto [at, added] = owners.emplace(key, item->GetItemLabelText());
        EXPECT_TRUE(added) << where << ": " << item->GetItemLabelText() << " and " << at->second << " share the key "
                           << gdk_keyval_name(key);
    }
}

class Journey : public FormTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        if (wxString(GetParam()) == "fr")
            french = std::make_unique<FrenchCatalogue>();
        FormTest::SetUp();
        if (french)
        {
            // The year file as the program makes it under a French interface:
            // its stored terms in French.
            frame->db->Close();
            wxRemoveFile(yearFile);
            wxSQLite3Database made;
            made.Open(yearFile);
            CreateYearBaseTables(made, CatalogueTranslation);
            YearUpgradeSettings settings;
            settings.yearFile = yearFile;
            settings.principalCurrency = "EUR";
            wxString log;
            ASSERT_TRUE(UpgradeYearBase(made, settings, log)) << log.utf8_string();
            made.Close();
            frame->db->Open(yearFile);
        }
        wxSQLite3Database& db = *frame->db;
        RecordAccount(db, "Main", "Checking", "15", "5");
        RecordAccount(db, "Savings", "Savings");
        wxArrayString none;
        categories::AddCategory(&db, wxString(), "Food", none);
        categories::AddCategory(&db, wxString(), "Books", none);
        wxArrayString food;
        food.Add("Food");
        categories::AddCategory(&db, "Food", "Groceries", food);
        // A known third party, with an instrument remembered.
        entry::NewTransaction t = CheckDebit("01-01", "Corner Shop", "1000", "Books");
        t.rememberDefaults = true;
        ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, t).outcome,
                  entry::CreationOutcome::Recorded);
        Show("Main");
        // The principal currency every start holds: its accounts'.
        frame->principalCurrency = Scalar(db, "SELECT Currency FROM TousLesComptes WHERE Compte = 'Main'");
        if (french)
        {
            // The stored terms in the interface's language, as the start-up reads them.
            LoadStoredTerms(*frame->db, "fr", frame->dbTermsEnglish, frame->dbTermsTranslated);
            frame->LoadInstruments(frame->compteType);
        }
        // Framed by the window manager, if any, and holding the keys.
        ASSERT_TRUE(RunEventLoopUntil([&] { return frame->IsShownOnScreen(); }, 10000));
        ASSERT_TRUE(GiveKeyboard(frame));
    }
    void TearDown() override
    {
        FormTest::TearDown();
        french.reset();
    }

    // Presses the "New transaction" button from the keyboard; the form is
    // then worked by the step.
    void NewTransaction(std::function<void(MouvementCC*)> step)
    {
        DialogScript script;
        script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
            auto* form = static_cast<MouvementCC*>(dialog);
            const wxSize screen(1366, 768);
            EXPECT_LE(form->GetSize().x, screen.x) << "the form fits a 1366x768 screen";
            EXPECT_LE(form->GetSize().y, screen.y);
            // Each instrument's name shown whole in its list.
            wxListBox* instruments = form->listBoxMVInstrument;
            const int room = instruments->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, instruments);
            for (const wxString& name : instruments->GetStrings())
                EXPECT_LE(instruments->GetTextExtent(name).x, room) << name.utf8_string();
            step(form);
        });
        AimKeys(frame->bitmapButtonNouveauMouvement);
        Press(WXK_SPACE);
        EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 1);
    }

    // The day shown chosen, then the third party typed.
    static void DayAndThirdParty(MouvementCC* form, const wxString& tier)
    {
        AimKeys(form->calendarCtrl);
        Press(WXK_SPACE);
        EXPECT_FALSE(form->textCtrlMVDate->GetValue().empty());
        AimKeys(form->textCtrlMVTiers);
        Type(tier);
    }

    // The first letters of the instrument's name typed in the list.
    static void Instrument(MouvementCC* form, const wxString& stored, size_t letters)
    {
        AimKeys(form->listBoxMVInstrument);
        Type(wxGetTranslation(stored).Left(letters));
        EXPECT_EQ(form->textCtrlMVInstrument->GetValue(), wxGetTranslation(stored));
    }

    // A main category reached by its first letters, a sub-category below it.
    static void Category(MouvementCC* form, const wxString& main, int down)
    {
        AimKeys(form->treeCtrlCategoriesMv);
        Type(main);
        for (int i = 0; i < down; ++i)
        {
            Press(WXK_RIGHT);
            Press(WXK_DOWN);
        }
    }

    static void Amount(MouvementCC* form, const wxString& amount)
    {
        AimKeys(form->textCtrlMVMontant);
        Press('A', wxMOD_CONTROL);
        Type(amount);
    }

    // The list's row of a stored transaction, selected with the arrows.
    void SelectRow(const wxString& ordinal)
    {
        TransactionList* list = frame->listCtrlMouvements;
        long row = -1;
        for (long r = 0; r < list->RowCount(); ++r)
            if (list->Cell(r, colOrdinal) == ordinal)
                row = r;
        ASSERT_GE(row, 0) << "row " << ordinal.utf8_string() << " not listed";
        AimKeys(list);
        Press(WXK_HOME);
        for (long r = 0; r < row; ++r)
            Press(WXK_DOWN);
        RunEventLoopUntil([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; });
        ASSERT_NE(list->GetItemState(row, wxLIST_STATE_SELECTED), 0) << "row " << row;
        EXPECT_EQ(list->GetSelectedItemCount(), 1) << "Home and the arrows leave one row selected";
    }

    // The list's last lines: "Totals" with its count, then "Net" when there
    // are debits and credits; they sum what the list shows now.
    void ExpectFooterOfListedRows()
    {
        TransactionList* list = frame->listCtrlMouvements;
        long transactions = 0, debits = 0, credits = 0;
        long totalsRow = -1;
        for (long r = 0; r < list->RowCount(); ++r)
        {
            if (list->Cell(r, colDate) == wxGetTranslation("Totals"))
                totalsRow = r;
            if (list->Cell(r, colOrdinal).empty())
                continue;
            ++transactions;
            debits += EurosToLong(list->Cell(r, colDebit));
            credits += EurosToLong(list->Cell(r, colCredit));
        }
        ASSERT_GE(totalsRow, 0);
        EXPECT_TRUE(list->Cell(totalsRow, colOperation).EndsWith(wxString::Format(" %ld", transactions)))
            << list->Cell(totalsRow, colOperation);
        EXPECT_EQ(EurosToLong(list->Cell(totalsRow, colDebit)), debits);
        EXPECT_EQ(EurosToLong(list->Cell(totalsRow, colCredit)), credits);
    }

    // The selected row's menu opened with the Menu key, its item chosen
    // with the arrows and Enter once the menu is open and holds the keys
    // (the menu runs its own loop until an item is chosen).
    void RowMenu(int downs)
    {
        bool sent = false;
        wxTimer later;
        later.Bind(wxEVT_TIMER, [&sent, downs](wxTimerEvent&) {
            sent = true;
            wxUIActionSimulator sim;
            // A menu opened from the keyboard highlights no item yet.
            for (int i = 0; i <= downs; ++i)
                sim.Char(WXK_DOWN);
            sim.Char(WXK_RETURN);
        });
        later.StartOnce(1500);
        Press(WXK_MENU);
        RunEventLoopUntil([&] { return sent; });
        SettleKeys();
    }

    wxString OrdinalOf(const wxString& tier)
    {
        return Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Tier = '" + tier + "'");
    }

    std::vector<std::string> Stored(const wxString& where)
    {
        return Rows(*frame->db, "SELECT Tier, Instrument, DebitCredit, Montant, Categorie FROM Mouvements WHERE " +
                                    where + " ORDER BY Ordinal");
    }

    void MenuItem(int id) { OpenMenuItem(frame, id); }

    // The report by category opened from its menu, its parameters taken by
    // Enter; null when it did not show.
    Report* ReportByCategory()
    {
        {
            // Its ids clash with the query's: the dialog is known by its title.
            TitledScript parameters(wxGetTranslation("Report parameters"), [](wxDialog* dialog) {
                ASSERT_TRUE(GiveKeyboard(dialog));
                Press(WXK_RETURN);
            });
            MenuItem(ID_MENUITEM_RAPPORT_PAR_CATEGORIE);
            EXPECT_EQ(parameters.seen, 1);
        }
        RunEventLoopUntil([&] { return frame->windowReport != nullptr && frame->windowReport->IsShown(); }, 10000);
        return frame->windowReport != nullptr && frame->windowReport->IsShown() ? frame->windowReport : nullptr;
    }

    std::unique_ptr<FrenchCatalogue> french;
};

TEST_P(Journey, AYearFromTheKeyboard)
{
    // A payment to a new third party: "Check" typed in the instruments
    // never chooses "Card credit".
    NewTransaction([&](MouvementCC* form) {
        DayAndThirdParty(form, "Bookshop");
        Instrument(form, "Check", 2);
        Category(form, wxGetTranslation("Books"), 0);
        EXPECT_EQ(form->textCtrlMVCategorie->GetValue(), wxGetTranslation("Books"));
        Amount(form, "12,50");
        EXPECT_EQ(form->textCtrlMVTiers->GetValue(), "Bookshop");
        ExpectNothingCutOff(form);
        Press(WXK_RETURN);
    });
    EXPECT_EQ(Stored("Tier = 'Bookshop'"), (std::vector<std::string>{"Bookshop|Check|D|1250|Books"}));

    // A transfer to the savings account, the account chosen with the arrows.
    DialogScript chooser;
    chooser.On(10134, [](wxDialog* dialog) {
        AimKeys(dialog->FindWindow(wxID_OK)->GetParent());
        for (wxWindow* child : dialog->GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
            {
                AimKeys(list);
                Press(WXK_DOWN);
                EXPECT_EQ(list->GetStringSelection(), "Savings");
            }
        Press(WXK_RETURN);
    });
    NewTransaction([&](MouvementCC* form) {
        AimKeys(form->calendarCtrl);
        Press(WXK_SPACE);
        AimKeys(form->buttonAccountToAccount);
        Press(WXK_SPACE);
        EXPECT_EQ(form->textCtrlMVTiers->GetValue(), "Savings");
        Amount(form, "100");
        Press(WXK_RETURN);
    });
    // The category of a transfer is written in the interface's language.
    const std::string transfer = wxGetTranslation("Account to account transfer").utf8_string();
    EXPECT_EQ(Stored("Montant = 10000"), (std::vector<std::string>{"Savings|Transfer sent|D|10000|" + transfer,
                                                                   "Main|Transfer received|C|10000|" + transfer}));

    // A card purchase of the known third party: its name proposed after two
    // letters and taken by Tab, its remembered instrument changed.
    NewTransaction([&](MouvementCC* form) {
        DayAndThirdParty(form, "Co");
        EXPECT_EQ(form->TierText(), "Corner Shop");
        Press(WXK_TAB);
        Instrument(form, "Card debit", 6);
        Category(form, wxGetTranslation("Food"), 1);
        EXPECT_EQ(form->textCtrlMVCategorie->GetValue(), wxGetTranslation("Food") + ":" + wxGetTranslation("Groceries"));
        Amount(form, "30,20");
        Press(WXK_RETURN);
    });
    EXPECT_EQ(Stored("Montant = 3020"), (std::vector<std::string>{"Corner Shop|Card debit|D|3020|Food:Groceries"}));

    // A change from the list's menu: the amount of the payment.
    const wxString payment = OrdinalOf("Bookshop");
    SelectRow(payment);
    {
        DialogScript change;
        change.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
            Amount(static_cast<MouvementCC*>(dialog), "14,00");
            Press(WXK_RETURN);
        });
        RowMenu(0);
        EXPECT_EQ(change.seen(ID_MOUVEMENTCC), 1);
    }
    EXPECT_EQ(Stored("Tier = 'Bookshop'"), (std::vector<std::string>{"Bookshop|Check|D|1400|Books"}));

    // A reconciliation mark from the menu, then validated from the keyboard.
    SelectRow(payment);
    RowMenu(2);
    EXPECT_EQ(Scalar(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE Ordinal = " + payment), "r");
    // The question's "Yes" by Enter, once the box holds the keys.
    wxTimer later;
    later.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_RETURN); });
    later.StartOnce(1500);
    AimKeys(frame->buttonValiderSolde);
    Press(WXK_SPACE);
    RunEventLoopUntil([&] { return !later.IsRunning(); });
    SettleKeys();
    EXPECT_TRUE(Scalar(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE Ordinal = " + payment).StartsWith("R"));

    // Delete from the keyboard, through the same dialog, then Ctrl+Z.
    const std::vector<std::string> before = Rows(*frame->db, "SELECT * FROM Mouvements ORDER BY Ordinal");
    SelectRow(payment);
    {
        DialogScript deletion;
        deletion.On(ID_MOVEORDELETEMOVEMENT, [](wxDialog* dialog) {
            AimKeys(dialog->FindWindow(ID_BUTTON_MOV_DELETE));
            Press(WXK_SPACE);
        });
        Press(WXK_DELETE);
        EXPECT_EQ(deletion.seen(ID_MOVEORDELETEMOVEMENT), 1);
    }
    EXPECT_TRUE(Stored("Tier = 'Bookshop'").empty());
    ExpectFooterOfListedRows();
    EXPECT_EQ(wxWindow::FindFocus(), frame->listCtrlMouvements) << "the keys stay on the list after Delete";
    AimKeys(frame->listCtrlMouvements);
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(Rows(*frame->db, "SELECT * FROM Mouvements ORDER BY Ordinal"), before);
    ExpectLinkedRowsWhole(*frame->db);
    ExpectFooterOfListedRows();
    EXPECT_EQ(wxWindow::FindFocus(), frame->listCtrlMouvements) << "the keys stay on the list after Ctrl+Z";
    SelectRow(payment);
    // F6 from the list to the command zone and back.
    Press(WXK_F6);
    EXPECT_TRUE(RunEventLoopUntil([&] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && focus != frame->listCtrlMouvements && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == frame;
    }));
    Press(WXK_F6);
    EXPECT_TRUE(RunEventLoopUntil([&] { return wxWindow::FindFocus() == frame->listCtrlMouvements; }));
}

// Ctrl+Q closes as the close box does: the question about marks not yet
// validated first, whose Cancel keeps the program open.
TEST_P(Journey, CtrlQClosesAsTheCloseBoxDoes)
{
    NewTransaction([&](MouvementCC* form) {
        DayAndThirdParty(form, "Bookshop");
        Instrument(form, "Check", 2);
        Category(form, wxGetTranslation("Books"), 0);
        Amount(form, "12,50");
        Press(WXK_RETURN);
    });
    SelectRow(OrdinalOf("Bookshop"));
    RowMenu(2);
    ASSERT_EQ(frame->nbRapprochesNonValides, 1);

    const wxString title = wxGetTranslation("Message");
    {
        TitledScript question(title, [](wxDialog*) { Press(WXK_ESCAPE); });
        AimKeys(frame->listCtrlMouvements);
        Press('Q', wxMOD_CONTROL);
        EXPECT_TRUE(RunEventLoopUntil([&] { return question.seen == 1 && ShownTitles().Index(title) == wxNOT_FOUND; }));
        SettleKeys();
    }
    EXPECT_TRUE(frame->IsShown()) << "Cancel keeps the program open";
    EXPECT_EQ(Scalar(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE Tier = 'Bookshop'"), "r");

    // "No": closed with the marks as they are.
    const wxString file = frame->baseFile;
    wxWeakRef<Accounts> window(frame);
    // The toolkit's box: "No" by its mnemonic (the same letter in French).
    TitledScript question(title, [](wxDialog*) { Press('N', wxMOD_ALT); });
    AimKeys(frame->listCtrlMouvements);
    Press('Q', wxMOD_CONTROL);
    EXPECT_TRUE(RunEventLoopUntil([&] { RunPendingEvents(); return window.get() == nullptr; }));
    EXPECT_EQ(question.seen, 1);
    if (window.get() == nullptr)
        frame = nullptr;
    EXPECT_EQ(Rows(file, "SELECT Rapprochement FROM Mouvements WHERE Tier = 'Bookshop'"), std::vector<std::string>{"r"});
}

// A composite payment typed into its dialogs, then a report and a query read
// from the menus and the main window's keys, each closed by Escape.
TEST_P(Journey, ACompositeAReportAndAQueryFromTheKeyboard)
{
    // The composite and element dialogs, the report and the query: GTK
    // complains of none of them.
    ToolkitWarnings warnings;
    // Two elements, each typed into the element form and recorded by Enter.
    DialogScript composite;
    composite.On(ID_COMPOSITEAMOUNT, [&](wxDialog* dialog) {
        auto* group = static_cast<CompositeAmount*>(dialog);
        AimKeys(group->textReference);
        Type("REM-1");
        AimKeys(group->radioDebit);
        Press(WXK_SPACE);
        for (int i = 0; i < 2; ++i)
        {
            AimKeys(group->buttonAdd);
            Press(WXK_SPACE);
        }
        ExpectNothingCutOff(group);
        ExpectWithinScreen(group, "the composite");
        // The total is shown, never typed into: Tab passes it by.
        AimKeys(group->textReference);
        for (int i = 0; i < 12; ++i)
        {
            Press(WXK_TAB);
            EXPECT_NE(wxWindow::FindFocus(), group->textTotal) << "after " << i + 1 << " Tabs";
        }
        AimKeys(group->textReference);
        Press(WXK_RETURN);
    });
    const std::pair<const char*, const char*> elements[] = {{"Florist", "5"}, {"Bookshop", "7,50"}};
    for (const auto& [tier, amount] : elements)
        composite.On(ID_COMPOSITEAMOUNTITEM, [tier = wxString(tier), amount = wxString(amount)](wxDialog* dialog) {
            auto* item = static_cast<CompositeAmountItem*>(dialog);
            // The day is the transaction's: the name typed at once lands in its field.
            ASSERT_TRUE(GiveKeyboard(dialog));
            EXPECT_EQ(wxWindow::FindFocus(), item->textTier) << "the keys on the third party";
            EXPECT_FALSE(item->textDate->GetValue().empty());
            ExpectWithinScreen(item, "the element");
            Type(tier);
            AimKeys(item->listInstruments);
            Type(wxGetTranslation("Check").Left(2));
            AimKeys(item->treeCategories);
            Type(wxGetTranslation("Books"));
            AimKeys(item->textMontant);
            Press('A', wxMOD_CONTROL);
            Type(amount);
            Press(WXK_RETURN);
        });
    NewTransaction([&](MouvementCC* form) {
        DayAndThirdParty(form, "Market");
        Instrument(form, "Check", 2);
        AimKeys(form->buttonCompositeAmount);
        Press(WXK_SPACE);
        // Back in the form, Enter records the composite.
        EXPECT_EQ(wxWindow::FindFocus(), form->buttonOk);
        Press(WXK_RETURN);
    });
    EXPECT_EQ(composite.seen(ID_COMPOSITEAMOUNT), 1);
    EXPECT_EQ(composite.seen(ID_COMPOSITEAMOUNTITEM), 2);
    // The elements as typed, then the composite row carrying their sum.
    EXPECT_EQ(Rows(*frame->db, "SELECT Tier, Instrument, DebitCredit, Montant, Categorie, Note FROM Mouvements"
                               " WHERE Note = 'REM-1' ORDER BY Ordinal LIMIT 2"),
              (std::vector<std::string>{"Florist|Check|D|500|Books|REM-1", "Bookshop|Check|D|750|Books|REM-1"}));
    EXPECT_EQ(Rows(*frame->db, "SELECT Tier, Instrument, DebitCredit, Montant, Categorie != '', Note FROM Mouvements"
                               " WHERE Note = 'REM-1' ORDER BY Ordinal LIMIT 1 OFFSET 2"),
              (std::vector<std::string>{"Market|Check|D|1250|1|REM-1"}));
    ExpectLinkedRowsWhole(*frame->db);

    // The report by category: its menu by Alt and the letters, its
    // parameters taken by Enter, the grid closed by Escape.
    const std::vector<std::string> books = Rows(*frame->db, "SELECT * FROM Mouvements ORDER BY Ordinal");
    ASSERT_NE(ReportByCategory(), nullptr);
    wxWeakRef<wxWindow> report(frame->windowReport);
    ASSERT_TRUE(GiveKeyboard(frame->windowReport));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(RunEventLoopUntil([&] { return !report || !report->IsShown(); }, 5000)) << "Escape closes the report";

    // A query on a third party: chosen in its list with the keys, run by
    // Enter, the results read, the window closed by Escape.
    {
        DialogScript query;
        query.On(ID_INTERRO, [](wxDialog* dialog) {
            auto* window = static_cast<Interro*>(dialog);
            ASSERT_TRUE(RunEventLoopUntil([&] { return window->listCtrlResults != nullptr; }, 10000));
            AimKeys(window->listBoxTiers);
            Type("Corner");
            EXPECT_EQ(window->listBoxTiers->GetStringSelection(), "Corner Shop");
            Press(WXK_RETURN);
            EXPECT_TRUE(RunEventLoopUntil([&] { return window->listCtrlResults->RowCount() > 0; }, 10000));
            if (window->listCtrlResults->RowCount() > 0)
            {
                EXPECT_EQ(window->listCtrlResults->Cell(0, colTier), "Corner Shop");
            }
            // Delete deselects, as the hint says.
            AimKeys(window->listBoxTiers);
            Press(WXK_DELETE);
            EXPECT_TRUE(RunEventLoopUntil([&] { return window->listBoxTiers->GetSelection() == wxNOT_FOUND; }));
            EXPECT_EQ(window->listCtrlResults->RowCount(), 0);
            Press(WXK_ESCAPE);
            EXPECT_TRUE(RunEventLoopUntil([&] { return !window->IsModal(); }, 5000)) << "Escape closes the query";
        });
        AimKeys(frame->buttonInterro);
        Press(WXK_SPACE);
        EXPECT_EQ(query.seen(ID_INTERRO), 1);
    }
    // Reading changes nothing.
    EXPECT_EQ(Rows(*frame->db, "SELECT * FROM Mouvements ORDER BY Ordinal"), books);
    EXPECT_EQ(warnings.Take(), std::vector<std::string>()) << "GTK's complaints";
}

// What the form's keys leave to the user: walking the calendar into the
// future raises one warning, for the day recorded, when the form is
// confirmed; a category typed into "+" is added by Enter.
TEST_P(Journey, TheFormWaitsForTheDaySettledAndKeepsANameTyped)
{
    StoreFutureDateWarning(*frame->globalDb, true); // as a new user has it
    DialogScript boxes;
    for (int i = 0; i < 6; ++i)
        boxes.On(ID_FUTURETRANSACTION, [](wxDialog* dialog) {
            ASSERT_TRUE(GiveKeyboard(dialog));
            Press(WXK_RETURN);
        });
    boxes.On(ID_CATEGORIES, [&](wxDialog* dialog) {
        auto* categories = static_cast<Categories*>(dialog);
        AimKeys(categories->textNew);
        Type("Garden");
        Press(WXK_RETURN);
        EXPECT_TRUE(categories->IsModal()) << "Enter in the new name adds it, and the list stays";
        EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM Categories WHERE Categorie = 'Garden'"), 1);
        AimKeys(categories->textNew);
        Press(WXK_RETURN); // the field empty: "Finished"
    });
    const wxDateTime later = wxDateTime::Today() + wxDateSpan::Days(4);
    NewTransaction([&](MouvementCC* form) {
        AimKeys(form->calendarCtrl);
        Press(WXK_SPACE);
        for (int i = 0; i < 4; ++i)
            Press(WXK_RIGHT);
        EXPECT_EQ(boxes.seen(ID_FUTURETRANSACTION), 0) << "no box while the arrows walk the days";
        EXPECT_EQ(form->dtx.DateOperation, later.FormatISODate());
        Press(WXK_TAB);
        EXPECT_EQ(boxes.seen(ID_FUTURETRANSACTION), 0) << "nor when Tab leaves the calendar";
        AimKeys(form->textCtrlMVTiers);
        Type("Nursery");
        Instrument(form, "Check", 2);
        AimKeys(form->bitmapButtonAddCategorie);
        Press(WXK_SPACE);
        Amount(form, "8");
        Press(WXK_RETURN);
    });
    EXPECT_EQ(boxes.seen(ID_FUTURETRANSACTION), 1) << "one warning, at OK";
    EXPECT_EQ(boxes.seen(ID_CATEGORIES), 1);
    EXPECT_EQ(Rows(*frame->db, "SELECT DateOperation, Tier, Montant, Categorie FROM Mouvements WHERE Tier = 'Nursery'"
                               " UNION ALL SELECT DateOperation, Tier, Montant, Categorie FROM MouvementsEnAttente"
                               " WHERE Tier = 'Nursery'"),
              (std::vector<std::string>{(later.FormatISODate() + "|Nursery|800|Garden").utf8_string()}));
}

// An account added from the accounts manager by keys alone: Alt+A adds, a
// savings account needs no card day, the form says what OK waits for, a
// currency typed is simply taken, and back in the manager the focus is on
// Add, never in the list where Enter would modify an account.
TEST_P(Journey, AnAccountAddedFromTheKeyboard)
{
    bool formDone = false;
    DialogScript script;
    script.On(ID_GESTIONCOMPTES, [&](wxDialog* dialog) {
        AimKeys(dialog->FindWindow(ID_LISTBOX_GC_COMPTES));
        Press(WXK_DOWN); // an account selected, as the user may leave it
        Press('a', wxMOD_ALT);
        EXPECT_TRUE(RunEventLoopUntil([&] { return formDone; }, 30000)) << "Alt+A adds";
        EXPECT_TRUE(RunEventLoopUntil([&] { return wxWindow::FindFocus() == dialog->FindWindow(ID_BUTTON_ADD_GC); }))
            << "back on Add";
        Press(WXK_ESCAPE);
    });
    script.On(ID_COMPTE, [&](wxDialog* dialog) {
        auto* form = static_cast<Compte*>(dialog);
        AimKeys(form->FindWindow(ID_COMBOBOX_TYPES));
        for (int i = 0; i < 10 && form->dtx.Type != "Savings"; ++i)
            Press(WXK_DOWN);
        ASSERT_EQ(form->dtx.Type, "Savings");
        const std::pair<int, const char*> typed[] = {
            {ID_TEXTCTRL_NAME, "livret"},
            {ID_TEXTCTRL_SOLDE, "100"},
            {ID_TEXTCTRL_DATE_LIMITE_CARTES, "0"},
            {ID_TEXTCTRL_JOUR_RELEVE, "28"},
            {ID_COMBOBOX_ACCOUNT_CURRENCY, "EUR"},
        };
        for (const auto& [id, text] : typed)
        {
            AimKeys(form->FindWindow(id));
            Press('A', wxMOD_CONTROL);
            Type(text);
        }
        EXPECT_EQ(ShownTitles().Index(wxGetTranslation("Message")), wxNOT_FOUND) << "no box under the fingers";
        EXPECT_EQ(static_cast<wxComboBox*>(form->FindWindow(ID_COMBOBOX_ACCOUNT_CURRENCY))->GetValue(), "EUR");
        wxWindow* ok = form->FindWindow(wxID_OK);
        EXPECT_FALSE(ok->IsEnabled());
        const wxString waiting = wxString::Format(wxGetTranslation("%s waits for: %s"), "OK", wxGetTranslation("Bank"));
        EXPECT_NE(wxWindow::FindWindowByLabel(waiting, form), nullptr) << "the form says what OK waits for";
        AimKeys(form->FindWindow(ID_TEXTCTRL_ETABLISSEMENT));
        Type("Post Bank");
        EXPECT_TRUE(ok->IsEnabled()) << "no card debit day for an immediate debit";
        EXPECT_EQ(wxWindow::FindWindowByLabel(waiting, form), nullptr);
        ExpectNothingCutOff(form);
        Press(WXK_RETURN);
        formDone = true;
    });
    MenuItem(ID_MENUITEM_GESTION_COMPTES);
    EXPECT_EQ(script.seen(ID_GESTIONCOMPTES), 1);
    EXPECT_EQ(Rows(*frame->db, "SELECT Compte, Type, SoldeInitial, CardCutoffDay, Etablissement FROM ComptesCourants"
                               " WHERE Compte = 'Livret'"),
              (std::vector<std::string>{"Livret|Savings|10000|0|Post Bank"}));
    EXPECT_EQ(Rows(*frame->db, "SELECT Currency FROM TousLesComptes WHERE Compte = 'Livret'"),
              (std::vector<std::string>{"EUR"}));
}

// The displayed list exported from the keyboard: the month chooser starts on
// the last month that has ended and Enter takes it; GTK's file chooser lies
// on the screen and takes a name typed and Enter. Escape in the month
// chooser leaves the export.
TEST_P(Journey, TheListExportedFromTheKeyboard)
{
    const wxDateTime today = wxDateTime::Today();
    // wx counts months from 0: the month before today's, January while it runs.
    const int month = std::max(1, static_cast<int>(today.GetMonth()));
    entry::NewTransaction earlier = CheckDebit(wxString::Format("%02d-01", month), "Stationer", "2000", "Books");
    entry::NewTransaction now = CheckDebit(today.Format("%m-%d"), "Bakery", "300", "Food");
    for (const entry::NewTransaction& t : {earlier, now})
        ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, t).outcome, entry::CreationOutcome::Recorded);
    Show("Main");
    frame->BuildCommandZone(frame->compte, frame->compteType); // as the account chooser does
    ASSERT_TRUE(RunEventLoopUntil([&] { return frame->bitmapButtonExcel->IsShownOnScreen(); }, 10000));
    frame->excelDir = Folder();

    DialogScript months;
    months.On(ID_SELECTMONTHTOPRINT, [&](wxDialog* dialog) {
        auto* chooser = static_cast<SelectMonthToPrint*>(dialog);
        EXPECT_EQ(chooser->listBoxMonth->GetStringSelection(), frame->monthLabels[static_cast<size_t>(month)]);
        EXPECT_TRUE(chooser->buttonOk->IsEnabled());
        // Room for the whole title beside a title bar's icon and close box.
        const wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
        int title = 0, height = 0;
        dialog->GetTextExtent(dialog->GetTitle(), &title, &height, nullptr, nullptr, &bold);
        EXPECT_GE(dialog->GetSize().x, title + 4 * height) << "the title \"" << dialog->GetTitle().utf8_string() << "\" whole";
        EXPECT_LE(dialog->GetSize().y, 768);
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_RETURN);
    });
    months.On(ID_SELECTMONTHTOPRINT, [](wxDialog* dialog) {
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
        EXPECT_TRUE(RunEventLoopUntil([&] { return !dialog->IsModal(); })) << "Escape cancels";
    });
    TitledScript files([](wxDialog* dialog) { return wxDynamicCast(dialog, wxFileDialog) != nullptr; },
                       [&](wxDialog* dialog) {
                           auto* chooser = static_cast<wxTopLevelWindow*>(dialog);
                           const wxRect area = wxDisplay(frame).GetClientArea();
                           EXPECT_TRUE(RunEventLoopUntil([&] { return area.Contains(ShownRect(chooser)); }, 10000))
                               << "the file chooser on the screen";
                           ASSERT_TRUE(GiveKeyboard(chooser));
                           Type("monthly");
                           // GTK enables its default button, "Save", once it has taken the name.
                           EXPECT_TRUE(RunEventLoopUntil([&] {
                               GtkWidget* button = gtk_window_get_default_widget(GTK_WINDOW(chooser->GetHandle()));
                               return button != nullptr && gtk_widget_is_sensitive(button);
                           }, 10000)) << "Save enabled";
                           Press(WXK_RETURN);
                       });
    MessagesByEnter boxes;
    for (int round = 0; round < 2; ++round)
    {
        AimKeys(frame->bitmapButtonExcel);
        Press(WXK_SPACE);
        SettleKeys();
    }
    boxes.Stop();
    EXPECT_EQ(months.seen(ID_SELECTMONTHTOPRINT), 2);
    EXPECT_EQ(files.seen, 1) << "no file chooser after Escape";
    wxString text;
    ASSERT_TRUE(wxFFile(Folder() + "/monthly.csv").ReadAll(&text, wxConvUTF8));
    EXPECT_NE(text.Find("Stationer"), wxNOT_FOUND) << text.utf8_string();
    if (month != today.GetMonth() + 1)
    {
        EXPECT_EQ(text.Find("Bakery"), wxNOT_FOUND) << "the month chosen alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Journey, ::testing::Values("en", "fr"));

// The form of a new account, opened by Add's key in the accounts' manager,
// its type chosen by the arrows; then the test's own keys in it.
void OnNewAccountForm(DialogScript& script, const wxString& type, std::function<void(Compte*)> then)
{
    script.On(ID_GESTIONCOMPTES, [](wxDialog* dialog) {
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(MnemonicOf(dialog->FindWindow(ID_BUTTON_ADD_GC)->GetLabel()), wxMOD_ALT);
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
    });
    script.On(ID_COMPTE, [type, then](wxDialog* dialog) {
        auto* form = static_cast<Compte*>(dialog);
        AimKeys(form->FindWindow(ID_COMBOBOX_TYPES));
        for (int i = 0; i < 10 && form->dtx.Type != type; ++i)
            Press(WXK_DOWN);
        ASSERT_EQ(form->dtx.Type, type);
        then(form);
    });
}

// The windows beyond the year's path, from the keyboard alone, in English
// and in French, and again under a window manager: the first key typed
// lands where the user types first, Tab leaves every grid and reaches every
// field, each action of a window has its key, and GTK complains of nothing
// in any window opened.
class NoTrap : public Journey
{
protected:
    void SetUp() override
    {
        Journey::SetUp();
        // The test's own main window, shown at a size no start gives it (the
        // start itself is watched by the first-start journeys), has GTK share
        // out less room than its command zone asks for: that first line
        // aside, whatever GTK says while the account is shown is a fault.
        std::vector<std::string> said = warnings.Take();
        if (!said.empty() && said.front().find("gtk_distribute_natural_allocation") != std::string::npos)
            said.erase(said.begin());
        EXPECT_EQ(said, std::vector<std::string>()) << "GTK's complaints while the account was shown";
    }
    void TearDown() override
    {
        Journey::TearDown();
        EXPECT_EQ(warnings.Take(), std::vector<std::string>()) << "GTK's complaints";
    }

    // The focus is in window (or in a part of it).
    static bool FocusIn(const wxWindow* window)
    {
        for (const wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent())
            if (focus == window)
                return true;
        return false;
    }

    // Presses the key and waits until the focus has left window.
    static void PressOut(const wxWindow* window, int key, int modifiers)
    {
        Press(key, modifiers);
        EXPECT_TRUE(RunEventLoopUntil([&] { return !FocusIn(window); }, 3000))
            << "the key " << key << " (" << modifiers << ") left the keys in " << Describe(const_cast<wxWindow*>(window));
    }

    ToolkitWarnings warnings;
};

// Management > Shares: the name typed first lands in its field; Tab, Shift+Tab
// and Ctrl+Tab leave the grid; a share is typed in and added by its
// mnemonic, then checked on the quote site.
TEST_P(NoTrap, ASharesAddedFromTheKeyboard)
{
    updatetest::HttpServer server;
    server.Serve("/intl/quote/B:US", quotetest::Page("COMPANY INFO\n12.5\nAs of 06/02/2025"));
    const QuoteSites saved = CurrentQuoteSites();
    QuoteSites sites = saved;
    sites.international = wxString(server.Address()) + "/intl";
    SetQuoteSites(sites);
    frame->currencies = ListCurrencies(frame->globalDb); // as the start-up reads them
    DialogScript script;
    script.On(ID_GESTIONTITRES, [&](wxDialog* dialog) {
        auto* shares = static_cast<GestionTitres*>(dialog);
        ASSERT_TRUE(GiveKeyboard(dialog));
        EXPECT_TRUE(FocusIn(shares->textCtrlGTTitre)) << "the keys on the share's name";
        Type("bic");
        EXPECT_EQ(shares->textCtrlGTTitre->GetValue(), "bic");
        for (const auto& [key, modifiers] : {std::pair<int, int>{WXK_TAB, wxMOD_NONE}, {WXK_TAB, wxMOD_SHIFT},
                                             {WXK_TAB, wxMOD_CONTROL}})
        {
            AimKeys(shares->grid);
            ASSERT_TRUE(FocusIn(shares->grid));
            PressOut(shares->grid, key, modifiers);
        }
        ExpectTabReachesEveryField(dialog);
        AimKeys(shares->comboBoxGTExchange);
        Type("NYSE");
        Press(WXK_TAB);
        EXPECT_TRUE(FocusIn(shares->textCtrlGTCodeExch)) << "Tab from the exchange to its code";
        Type("B:US");
        Press(WXK_TAB);
        EXPECT_TRUE(FocusIn(shares->comboBoxCurrency)) << "Tab from the code to the currency";
        Type("EUR");
        ASSERT_TRUE(shares->buttonGTAdd->IsEnabled());
        MessagesByEnter boxes;
        Press(MnemonicOf(shares->buttonGTAdd->GetLabel()), wxMOD_ALT);
        const wxString message = wxGetTranslation("Message");
        EXPECT_TRUE(RunEventLoopUntil(
            [&] { return shares->grid->GetNumberRows() == 1 && ShownTitles().Index(message) == wxNOT_FOUND; }, 30000));
        boxes.Stop();
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_TITRES);
    SetQuoteSites(saved);
    EXPECT_EQ(script.seen(ID_GESTIONTITRES), 1);
    EXPECT_EQ(Rows(*frame->globalDb, "SELECT Nom, CodeExch, Devise, Bourse FROM Titres"),
              (std::vector<std::string>{"BIC|B:US|EUR|NYSE"}));
}

// The budget editor: Enter and F2 modify the current line, Delete deletes it
// (a main line after the question), the Menu key opens the line's menu; its
// button says "Finished".
TEST_P(NoTrap, ABudgetChangedFromTheKeyboard)
{
    wxSQLite3Database& db = *frame->db;
    if (!budget::HasBudgetTable(&db))
        budget::CreateBudgetTable(&db);
    ASSERT_TRUE(budget::AddLine(&db, "Main", "Books", -100));
    ASSERT_TRUE(budget::AddLine(&db, "Main", "Food:Groceries", -300));
    frame->CheckMenus(frame->db);
    const auto lines = [&] {
        return Rows(db, "SELECT Categorie, Montant, DebitCredit FROM Budget WHERE Compte = 'Main' ORDER BY Categorie");
    };
    // The line dialog: the amount typed over, Enter.
    const auto amount = [](const char* typed) {
        return [typed = wxString(typed)](wxDialog* dialog) {
            ASSERT_TRUE(GiveKeyboard(dialog));
            auto* field = static_cast<wxTextCtrl*>(dialog->FindWindow(ID_TEXTCTRL_BM_MONTANT));
            EXPECT_TRUE(FocusIn(field)) << "the keys on the amount";
            Press('A', wxMOD_CONTROL);
            Type(typed);
            Press(WXK_RETURN);
        };
    };
    DialogScript script;
    script.On(ID_BUDGETMODIFICATION, amount("150"));
    script.On(ID_BUDGETMODIFICATION, amount("250"));
    script.On(ID_BUDGETMODIFICATION, amount("350"));
    script.On(ID_BUDGETMANAGEMENT, [&](wxDialog* dialog) {
        auto* editor = static_cast<BudgetManagement*>(dialog);
        ASSERT_TRUE(GiveKeyboard(dialog));
        EXPECT_NE(dialog->FindWindow(ID_BUTTON_FINISHED), nullptr);
        EXPECT_EQ(wxControl::RemoveMnemonics(dialog->FindWindow(ID_BUTTON_FINISHED)->GetLabel()),
                  wxGetTranslation("Finished"));
        ExpectNothingCutOff(dialog);
        wxGrid* grid = editor->gridBudget;
        AimKeys(grid);
        ASSERT_TRUE(FocusIn(grid));
        // Books, Food, Food:Groceries, Totals: Enter on the first line.
        Press(WXK_HOME, wxMOD_CONTROL);
        Press(WXK_RETURN);
        EXPECT_EQ(script.seen(ID_BUDGETMODIFICATION), 1) << "Enter modifies";
        AimKeys(grid);
        Press(WXK_HOME, wxMOD_CONTROL);
        Press(WXK_DOWN);
        Press(WXK_DOWN);
        EXPECT_EQ(grid->GetGridCursorRow(), 2);
        Press(WXK_F2);
        EXPECT_EQ(script.seen(ID_BUDGETMODIFICATION), 2) << "F2 modifies";
        // The row's menu: its first item, Modify.
        AimKeys(grid);
        Press(WXK_HOME, wxMOD_CONTROL);
        RowMenu(0);
        EXPECT_EQ(script.seen(ID_BUDGETMODIFICATION), 3) << "the Menu key's Modify";
        // Delete the sub-category line.
        AimKeys(grid);
        Press(WXK_HOME, wxMOD_CONTROL);
        Press(WXK_DOWN);
        Press(WXK_DOWN);
        Press(WXK_DELETE);
        PressOut(grid, WXK_TAB, wxMOD_NONE);
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_BUDGET_MODIFY);
    EXPECT_EQ(script.seen(ID_BUDGETMANAGEMENT), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Books|-350|D", "Food|0|D"}));
}

// The report by category takes the keys as it opens (with or without a
// window manager): - shows the main categories only, + every one
// again; Escape closes it. F1 opens the help, which takes the keys too:
// Escape closes it, and so does Ctrl+W.
TEST_P(NoTrap, TheReportsLevelsAndTheHelpFromTheKeyboard)
{
    entry::NewTransaction t = CheckDebit("01-02", "Grocer", "700", "Food:Groceries");
    ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, t).outcome, entry::CreationOutcome::Recorded);
    Report* report = ReportByCategory();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(RunEventLoopUntil([&] { return report->generated; }, 10000));
    wxWeakRef<wxWindow> shown(report);
    ASSERT_TRUE(TakesTheKeys(report)) << "the report takes the keys as it opens";
    const int all = report->DisplayRowCount();
    Type("-");
    EXPECT_FALSE(report->displayAllCategories) << "- shows the main categories";
    EXPECT_LT(report->DisplayRowCount(), all);
    Type("+");
    EXPECT_TRUE(report->displayAllCategories) << "+ shows every category";
    EXPECT_EQ(report->DisplayRowCount(), all);
    Press(WXK_ESCAPE);
    EXPECT_TRUE(RunEventLoopUntil([&] { return !shown || !shown->IsShown(); }, 5000)) << "Escape closes the report";

    frame->helpBookFile = apptest::BuiltHelpBook(french ? "fr/fr_FR.zip" : "en/en_US.zip");
    for (const auto& [key, modifiers] : {std::pair<int, int>{WXK_ESCAPE, wxMOD_NONE}, {'W', wxMOD_CONTROL}})
    {
        ASSERT_TRUE(GiveKeyboard(frame));
        AimKeys(frame->listCtrlMouvements);
        Press(WXK_F1);
        ASSERT_TRUE(RunEventLoopUntil([&] { return frame->helpController != nullptr &&
                                                   frame->helpController->GetFrame() != nullptr &&
                                                   frame->helpController->GetFrame()->IsShownOnScreen(); },
                                      10000))
            << "F1 opens the help";
        wxWeakRef<wxFrame> help(frame->helpController->GetFrame());
        ASSERT_TRUE(TakesTheKeys(help.get())) << "the help takes the keys as it opens";
        ExpectWithinScreen(help.get(), "the help");
        Press(key, modifiers);
        EXPECT_TRUE(RunEventLoopUntil([&] { return !help || !help->IsShown(); }, 5000)) << "the key closes the help";
    }
}

// The query: Delete deselects the category tree as it does the lists, and
// letters that begin no instrument choose none.
TEST_P(NoTrap, TheQueryDeselectsEveryCriterionByKeys)
{
    DialogScript query;
    query.On(ID_INTERRO, [](wxDialog* dialog) {
        auto* window = static_cast<Interro*>(dialog);
        ASSERT_TRUE(RunEventLoopUntil([&] { return window->listCtrlResults != nullptr; }, 10000));
        ASSERT_TRUE(GiveKeyboard(dialog));
        AimKeys(window->listBoxInstruments);
        Type("zq");
        EXPECT_EQ(window->listBoxInstruments->GetSelection(), wxNOT_FOUND) << "no instrument begins with zq";
        AimKeys(window->treeCtrlCategories);
        Type(wxGetTranslation("Books"));
        ASSERT_TRUE(window->treeCtrlCategories->GetSelection().IsOk());
        Press(WXK_RETURN);
        EXPECT_TRUE(RunEventLoopUntil([&] { return window->listCtrlResults->RowCount() > 0; }, 10000));
        AimKeys(window->treeCtrlCategories);
        Press(WXK_DELETE);
        wxTreeCtrl* tree = window->treeCtrlCategories;
        EXPECT_TRUE(RunEventLoopUntil([&] { return !tree->GetSelection().IsOk() || !tree->IsSelected(tree->GetSelection()); }))
            << "Delete deselects the category";
        EXPECT_EQ(window->listCtrlResults->RowCount(), 0);
        Press(WXK_ESCAPE);
    });
    AimKeys(frame->buttonInterro);
    Press(WXK_SPACE);
    EXPECT_EQ(query.seen(ID_INTERRO), 1);
}

// The account form: Tab goes from each combo box to the next field at once,
// its arrow no stop of its own.
TEST_P(NoTrap, TheAccountFormsComboBoxesAreOneTabStopEach)
{
    DialogScript script;
    OnNewAccountForm(script, "Savings", [](Compte* form) {
        Press(WXK_TAB);
        EXPECT_TRUE(FocusIn(form->FindWindow(ID_TEXTCTRL_NAME))) << "one Tab from the type to the name";
        AimKeys(form->FindWindow(ID_COMBOBOX_ACCOUNT_CURRENCY));
        Press(WXK_TAB);
        EXPECT_TRUE(FocusIn(form->FindWindow(ID_TEXTCTRL_SOLDE))) << "one Tab from the currency to the balance";
        ExpectTabReachesEveryField(form);
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_COMPTES);
    EXPECT_EQ(script.seen(ID_COMPTE), 1);
}

// The matching window speaks the interface's language and says what Process
// waits for; the QIF import's path is no field to type in.
TEST_P(NoTrap, TheMatchingWindowAndTheQifImportSayWhatTheyWaitFor)
{
    frame->qifFiles.Add(Year()); // the year files, as the start-up lists them
    frame->menuGestion->Enable(ID_MENUITEM_GESTION_IMPORT_QIF, true);
    MenuItem(ID_MENUITEM_GESTION_RECONCILE);
    Rapprochement* matching = frame->dialogRapprochement;
    ASSERT_NE(matching, nullptr);
    ASSERT_TRUE(RunEventLoopUntil([&] { return matching->IsShownOnScreen(); }, 10000));
    std::vector<wxString> labels;
    for (int c = 0; c < matching->gridRap->GetNumberCols(); ++c)
        labels.push_back(matching->gridRap->GetColLabelValue(c));
    EXPECT_EQ(labels, (std::vector<wxString>{wxGetTranslation("Date"), wxGetTranslation("Third party"),
                                             wxGetTranslation("Instrument"), wxGetTranslation("Debit"),
                                             wxGetTranslation("Credit"), wxGetTranslation("Rec")}));
    EXPECT_EQ(labels[1], french ? "Tiers" : "Third party");
    EXPECT_FALSE(matching->buttonRapProcess->IsEnabled());
    const wxString waiting = wxString::Format(wxGetTranslation("Process waits for: %s"),
                                              wxGetTranslation("Statement file") + ", " + wxGetTranslation("Year"));
    EXPECT_EQ(matching->choiceAnnee->GetCount(), 1u);
    EXPECT_EQ(matching->labelWaiting->GetLabel(), waiting);
    EXPECT_TRUE(matching->labelWaiting->IsShownOnScreen());
    ExpectNothingCutOff(matching);
    ASSERT_TRUE(GiveKeyboard(matching));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(RunEventLoopUntil([&] { return !matching->IsShown(); }, 5000)) << "Escape puts it away";

    DialogScript script;
    script.On(ID_IMPORTQUICKENFILE, [](wxDialog* dialog) {
        auto* import = static_cast<ImportQuickenFile*>(dialog);
        ASSERT_TRUE(GiveKeyboard(dialog));
        AimKeys(dialog->FindWindow(ID_BUTTON_BROWSE_QIF));
        Press(WXK_TAB);
        EXPECT_FALSE(FocusIn(import->textCtrlQifFile)) << "Tab passes the path by";
        EXPECT_FALSE(import->textCtrlQifFile->CanAcceptFocusFromKeyboard());
        ExpectTabReachesEveryField(dialog);
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_IMPORT_QIF);
    EXPECT_EQ(script.seen(ID_IMPORTQUICKENFILE), 1);
}

// Every menu as GTK shows it: each item's key its own in its menu, each
// title's its own on the bar; the consolidated accounts open by theirs.
TEST_P(NoTrap, EachMenuItemHasAKeyOfItsOwn)
{
    wxMenuBar* bar = frame->GetMenuBar();
    std::map<guint, wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        wxMenu* menu = bar->GetMenu(i);
        const wxString title = bar->GetMenuLabelText(i);
        ExpectMenuKeysOwn(menu, title);
        const guint key = ShownMnemonic(menu->m_owner);
        EXPECT_NE(key, static_cast<guint>(GDK_KEY_VoidSymbol)) << title;
        EXPECT_TRUE(titles.emplace(key, title).second) << title << " shares its key";
    }
    EXPECT_EQ(MenuFaults(bar), std::vector<std::string>());
    DialogScript script;
    script.On(ID_COMPOSITES, [](wxDialog* dialog) {
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_COMPTES_CHEQUES_CONSOLIDES);
    EXPECT_EQ(script.seen(ID_COMPOSITES), 1) << "the consolidated accounts by their key";
}

// Every dialog and window the menus open, each opened by its keys, lies on
// the screen and within a laptop's; Escape closes it. What opened is
// recorded: the title of each window, the text of each message box (answered
// unshown, No where it asks).
wxString ShownTitle(wxTopLevelWindow* window)
{
    const char* title = gtk_window_get_title(GTK_WINDOW(window->GetHandle()));
    return title != nullptr ? wxString::FromUTF8(title) : wxString();
}

class ScreenCheck : public wxModalDialogHook
{
public:
    ScreenCheck() { Register(); }
    ~ScreenCheck() override { Unregister(); }
    std::vector<wxString> opened;
    std::vector<wxString> boxes;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = wxDynamicCast(dialog, wxMessageDialog))
        {
            boxes.push_back(box->GetMessage());
            return (box->GetMessageDialogStyle() & wxYES_NO) != 0 ? wxID_NO : wxID_OK;
        }
        // wx enters GTK's own file chooser twice; a dialog opened from the
        // one looked at is left to it.
        if (dialog == last || looking)
            return wxID_NONE;
        last = dialog;
        dialog->CallAfter([this, dialog] {
            looking = true;
            ExpectWithinScreen(dialog, dialog->GetTitle());
            // Once set up (a window may take its title from its data), as
            // GTK shows it (its own choosers are titled there only).
            opened.push_back(ShownTitle(dialog));
            GiveKeyboard(dialog);
            Press(WXK_ESCAPE);
            if (!RunEventLoopUntil([dialog] { return !dialog->IsModal(); }, 5000))
            {
                ADD_FAILURE() << "Escape left " << dialog->GetTitle() << " open";
                dialog->EndModal(wxID_CANCEL);
            }
            looking = false;
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxDialog* last = nullptr;
    bool looking = false;
};

TEST_P(NoTrap, EveryDialogOfTheMenusFitsTheScreen)
{
    // A budget and a pending copy, so that their windows open.
    wxSQLite3Database& db = *frame->db;
    if (!budget::HasBudgetTable(&db))
        budget::CreateBudgetTable(&db);
    ASSERT_TRUE(budget::AddLine(&db, "Main", "Books", -100));
    entry::NewTransaction later = CheckDebit("01-01", "Landlord", "50000", "Books");
    later.dateOperation = later.dateComptabilisation = (wxDateTime::Today() + wxDateSpan::Days(40)).FormatISODate();
    ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, later).outcome, entry::CreationOutcome::Recorded);
    ASSERT_EQ(Count(db, "SELECT COUNT(*) FROM MouvementsEnAttente"), 1);
    frame->CheckMenus(frame->db);
    // Those that change the year files or the data folder, or leave it.
    const std::set<int> changing{ID_MENUITEM_NOUVELLE_ANNEE_GENERATION, ID_MENUITEM_NOUVELLE_ANNEE_CREATION,
                                 ID_MENUITEM_NOUVELLE_ANNEE_UPDATE,     ID_MENUITEM_CLOSE_BOOKS,
                                 ID_MENUITEM_GESTION_AUTRE_BASE,        ID_MENUITEM_GESTION_CREATE_NEW_BASE,
                                 ID_MENUITEM_GESTION_IMPORT_BASE,       ID_MENUITEM_CHECK_UPDATE,
                                 ID_MENU_CHOIX_ANNEE,
                                 // Looked at in journeys of their own.
                                 ID_MENUITEM_AIDE};
    // The window each item opens, by its title: its own, never another's.
    const auto T = [](const char* text) { return wxGetTranslation(text); };
    wxString folder = frame->dataFolder;
    if (folder.EndsWith("/"))
        folder.RemoveLast();
    const std::map<int, wxString> own{
        {ID_MENUITEM_GESTION_RECONCILE, T("Reconciliation")},
        {ID_MENUITEM_GESTION_COMPTES, T("Accounts management")},
        {ID_MENUITEM_GESTION_TIERS, T("Third parties")},
        {ID_MENUITEM_MOST_FREQUENT_THIRD_PARTIES, T("Most frequent third parties")},
        {ID_MENUITEM_GESTION_CATEGORIES, T("Categories")},
        {ID_MENUITEM_GESTION_TRANSACTIONS_FUTURES, T("List of transactions")},
        {ID_MENUITEM_GESTION_TITRES, T("Shares")},
        {ID_MENUITEM_GESTION_PROTOTYPES, T("Management of transaction prototypes")},
        {ID_MENUITEM_GESTION_ACCOUNTS_GROUPS, T("Grouped accounts")},
        {ID_MENUITEM_CATEGORIES_GROUPS, T("Grouped categories")},
        {ID_MENUITEM_GESTION_THIRD_PARTIES_GROUPS, T("Grouped third parties")},
        {ID_MENUITEM_GESTION_COMPTES_CHEQUES_CONSOLIDES, T("Consolidated accounts")},
        {ID_MENUITEM_GESTION_PREFERENCES, T("Preferences")},
        {ID_MENUITEM_GESTION_INSTRUMENTS, T("Instruments")},
        {ID_MENUITEM_GESTION_BANKS, T("Banks")},
        {ID_MENUITEM_GESTION_EXPORT_EXCEL, T("The folder to save 'MouvementsGestionComptes.txt' in?")},
        {ID_MENUITEM_GESTION_BUDGET_MODIFY, "Main"},
        {ID_MENUITEM_GESTION_BUDGET_CREATE_FROM_SCRATCH, T("Select account")},
        {ID_MENUITEM_RAPPORT_PAR_CATEGORIE, T("Report parameters")},
        {ID_MENUITEM_RAPPORT_PAR_TIERS, T("Report parameters")},
        {ID_MENUITEM_RAPPORT_BUDGET, wxString(T("Budget report on %")).Before('%')},
        {ID_MENUITEM_RELEVE_DE_COMPTE, T("Statement starting date")},
        {ID_MENUITEM_RAPPORT_HISTORIQUE_COMPTE_TITRES, T("Select account")},
        {ID_MENUITEM_RAPPORT_PORTEFEUILLE_TITRES, T("Shares portfolio")},
        {ID_MENUITEM_RAPPORT_GLOBAL, T("Global report")},
        {ID_MENUITEM_APROPOS, T("A propos")},
    };
    // The one item that answers with a message box: the data folder.
    const std::map<int, wxString> boxed{{ID_MENUITEM_DB_LOCATION, folder}};
    wxMenuBar* bar = frame->GetMenuBar();
    std::vector<wxMenuItem*> items;
    std::function<void(wxMenu*)> collect = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetSubMenu() != nullptr)
                collect(item->GetSubMenu());
            else if (!item->IsSeparator() && item->IsEnabled() && changing.count(item->GetId()) == 0)
                items.push_back(item);
    };
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->IsEnabledTop(i))
            collect(bar->GetMenu(i));
    ASSERT_GT(items.size(), 20u);
    for (wxMenuItem* item : items)
    {
        const wxString what = item->GetItemLabelText();
        SCOPED_TRACE(what.utf8_string());
        wxWindowList before = wxTopLevelWindows;
        ScreenCheck check;
        ASSERT_TRUE(GiveKeyboard(frame));
        MenuItem(item->GetId());
        SettleKeys();
        // A window that stays up (the matching window, the help) is looked at, then put away.
        RunEventLoopUntil([] { return false; }, 300);
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* top = wxDynamicCast(window, wxTopLevelWindow);
            if (top == nullptr || before.Find(window) != nullptr || !top->IsShown())
                continue;
            ExpectWithinScreen(top, what);
            check.opened.push_back(ShownTitle(top));
            top->Close();
        }
        RunEventLoopUntil([] { return false; }, 100);
        const auto box = boxed.find(item->GetId());
        if (box != boxed.end())
        {
            EXPECT_EQ(check.boxes, std::vector<wxString>{box->second}) << what << ": its message";
            EXPECT_EQ(check.opened, std::vector<wxString>()) << what << ": a window beside its message";
            continue;
        }
        EXPECT_EQ(check.boxes, std::vector<wxString>()) << what << " answered with a message box";
        const auto expected = own.find(item->GetId());
        if (expected == own.end())
        {
            ADD_FAILURE() << what << " (" << item->GetId() << ") is no item known here: name its window above";
            continue;
        }
        if (check.opened.empty())
        {
            ADD_FAILURE() << what << " opened no window";
            continue;
        }
        EXPECT_TRUE(check.opened.front().StartsWith(expected->second))
            << what << " opened \"" << check.opened.front() << "\", not \"" << expected->second << "\"";
    }
    EXPECT_EQ(Rows(db, "SELECT Categorie, Montant FROM Budget WHERE Compte = 'Main'"),
              (std::vector<std::string>{"Books|-100"}))
        << "Escape changed nothing";
}

// The account form of a professional account: OK, Cancel, "Active" and the
// bank on the screen.
TEST_P(NoTrap, TheProfessionalAccountFormFitsTheScreen)
{
    DialogScript script;
    OnNewAccountForm(script, "Checking Pro", [](Compte* form) {
        const auto expectInSight = [&](const char* what) {
            SCOPED_TRACE(what);
            ExpectWithinScreen(form, what);
            for (int id : std::vector<int>{wxID_OK, wxID_CANCEL, ID_RADIOBUTTON_COMPTE_ACTIVE, ID_RADIOBUTTON_COMPTE_INACTIVE,
                                           ID_TEXTCTRL_ETABLISSEMENT, ID_TEXTCTRL_MONTH_START})
                ExpectOnScreen(form->FindWindow(id), wxString::Format("control %d", id));
            ExpectNothingCutOff(form);
        };
        expectInSight("the professional account's form");
        // An association's exercise, October to September: its boxes show too.
        {
            MessagesByEnter boxes; // a month field emptied on the way
            for (const auto& [id, month] : {std::pair<int, const char*>{ID_TEXTCTRL_MONTH_START, "10"},
                                            {ID_TEXTCTRL_MONTH_END, "9"}})
            {
                AimKeys(form->FindWindow(id));
                Press('A', wxMOD_CONTROL);
                Type(month);
            }
            SettleKeys();
        }
        ASSERT_TRUE(GiveKeyboard(form));
        ASSERT_TRUE(RunEventLoopUntil([&] { return form->FindWindow(ID_CHECKBOX_GENERAL_LEDGER)->IsShownOnScreen(); }, 5000))
            << "the association's boxes";
        expectInSight("with the association's boxes");
        AimKeys(form->FindWindow(ID_TEXTCTRL_NAME));
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_COMPTES);
    EXPECT_EQ(script.seen(ID_COMPTE), 1);
}

// The transaction form, for a new row and for a stored one: within the
// screen, its buttons in sight, nothing cut.
TEST_P(NoTrap, TheTransactionFormFitsTheScreen)
{
    const auto inSight = [](const char* what) {
        return [what](wxDialog* dialog) {
            SCOPED_TRACE(what);
            ExpectWithinScreen(dialog, what);
            for (int id : {wxID_OK, wxID_CANCEL})
                ExpectOnScreen(dialog->FindWindow(id), wxString::Format("button %d", id));
            ExpectNothingCutOff(dialog);
            ASSERT_TRUE(GiveKeyboard(dialog));
            Press(WXK_ESCAPE);
        };
    };
    DialogScript script;
    script.On(ID_MOUVEMENTCC, inSight("new"));
    AimKeys(frame->bitmapButtonNouveauMouvement);
    Press(WXK_SPACE);
    EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 1);

    SelectRow(OrdinalOf("Corner Shop"));
    script.On(ID_MOUVEMENTCC, inSight("stored"));
    RowMenu(0);
    EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 2);

    // A professional account's: a column more, the bank of a client's check.
    RecordAccount(*frame->db, "Firm", "Checking Pro");
    Show("Firm");
    ASSERT_TRUE(GiveKeyboard(frame));
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        EXPECT_TRUE(static_cast<MouvementCC*>(dialog)->listBoxMVBanks->IsShown());
        inSight("professional")(dialog);
    });
    AimKeys(frame->bitmapButtonNouveauMouvement);
    Press(WXK_SPACE);
    EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 3);
}

// The preferences: OK and Cancel as tall as GTK draws a button.
TEST_P(NoTrap, ThePreferencesButtonsHaveTheirHeight)
{
    DialogScript script;
    script.On(ID_PREFERENCES, [](wxDialog* dialog) {
        ExpectWithinScreen(dialog, "the preferences");
        for (int id : {wxID_OK, wxID_CANCEL})
        {
            wxWindow* button = dialog->FindWindow(id);
            ASSERT_NE(button, nullptr);
            int minimum = 0, natural = 0;
            gtk_widget_get_preferred_height(button->GetHandle(), &minimum, &natural);
            EXPECT_GE(button->GetSize().y, minimum) << "button " << id;
            ExpectOnScreen(button, "a button of the preferences");
        }
        ExpectNothingCutOff(dialog);
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_PREFERENCES);
    EXPECT_EQ(script.seen(ID_PREFERENCES), 1);
}

// The securities form: Space in its calendar takes the day it opens on,
// today, and the date field shows it at once; its instruments show whole.
TEST_P(NoTrap, TheSecuritiesFormTakesTodayBySpace)
{
    DialogScript script;
    script.On(ID_MOUVEMENTCT, [&](wxDialog* dialog) {
        auto* form = static_cast<MouvementCT*>(dialog);
        ExpectWithinScreen(form, "the securities form");
        ASSERT_TRUE(GiveKeyboard(dialog));
        EXPECT_TRUE(form->textCtrlMTDate->GetValue().empty());
        AimKeys(form->calendarCtrlMT);
        Press(WXK_SPACE);
        EXPECT_EQ(form->dtx.DateOperation, Today()) << "Space takes today";
        EXPECT_FALSE(form->textCtrlMTDate->GetValue().empty());
        // Another day and back by the arrows: each taken as it is reached.
        Press(WXK_RIGHT);
        Press(WXK_LEFT);
        EXPECT_EQ(form->dtx.DateOperation, Today());
        // Every instrument's name whole, a long French one too.
        wxListBox* instruments = form->listBoxMTInstrument;
        ASSERT_TRUE(RunEventLoopUntil([&] { return !instruments->IsEmpty(); }, 10000));
        const int room = instruments->GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, instruments);
        for (const wxString& name : instruments->GetStrings())
            EXPECT_LT(instruments->GetTextExtent(name).x, room) << name;
        ExpectWithinScreen(form, "the securities form, its instruments listed");
        Press(WXK_ESCAPE);
    });
    frame->NewSecuritiesTransaction();
    EXPECT_EQ(script.seen(ID_MOUVEMENTCT), 1);
}

// The third-party and bank managers: the arrows choose a row (its name in
// the field), Delete unchooses it, as the hint says; the instruments'
// manager copies the name the arrows reach, is named as its menu item, and
// shows its frames' labels whole.
TEST_P(NoTrap, TheListManagersChooseAndUnchooseByKeys)
{
    const wxString hint = wxGetTranslation("Arrows or right-click: choose an item to modify\nDelete or right-click again: unselect it");
    Reload(); // the third parties, as the start-up reads them
    const auto manager = [&](int listId, int fieldId, int addId) {
        return [=](wxDialog* dialog) {
            SCOPED_TRACE(dialog->GetTitle().utf8_string());
            // Put away whatever the steps found.
            struct Away
            {
                wxDialog* dialog;
                bool done = false;
                ~Away()
                {
                    if (!done && dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                }
            } away{dialog};
            ASSERT_TRUE(GiveKeyboard(dialog));
            auto* listed = static_cast<TransactionList*>(dialog->FindWindow(listId));
            if (listed->RowCount() == 0)
            {
                // A first name typed in and added by Enter.
                AimKeys(dialog->FindWindow(fieldId));
                Type("Post Bank");
                Press(WXK_RETURN);
                ASSERT_TRUE(GiveKeyboard(dialog));
            }
            bool hinted = false;
            for (wxWindow* child : dialog->GetChildren())
                for (wxWindow* inner : child->GetChildren())
                    if (auto* text = wxDynamicCast(inner, wxStaticText); text != nullptr && text->GetLabel() == hint)
                        hinted = true;
            EXPECT_TRUE(hinted) << "the hint names the keys";
            auto* list = static_cast<TransactionList*>(dialog->FindWindow(listId));
            auto* field = static_cast<wxTextCtrl*>(dialog->FindWindow(fieldId));
            ASSERT_GT(list->RowCount(), 0);
            AimKeys(list);
            Press(WXK_HOME);
            Press(WXK_DOWN);
            Press(WXK_UP);
            EXPECT_TRUE(RunEventLoopUntil([&] { return !field->GetValue().empty(); }, 3000)) << "the arrows choose";
            EXPECT_EQ(list->GetSelectedItemCount(), 1);
            Press(WXK_DELETE);
            EXPECT_TRUE(field->GetValue().empty()) << "Delete unchooses";
            EXPECT_EQ(list->GetSelectedItemCount(), 0);
            ExpectNothingCutOff(dialog);
            away.done = true;
            Press(WXK_ESCAPE);
        };
    };
    DialogScript script;
    script.On(ID_GESTIONTIERS, manager(ID_LISTCTRL_TIERS, ID_TEXTCTRL_TIERS_TR, ID_BUTTON_ADD_TIERS));
    MenuItem(ID_MENUITEM_GESTION_TIERS);
    EXPECT_EQ(script.seen(ID_GESTIONTIERS), 1);

    script.On(ID_BANK, manager(ID_LISTCTRL_BANK, ID_TEXTCTRL_BANK_TR, ID_BUTTON_ADD_BANK));
    MenuItem(ID_MENUITEM_GESTION_BANKS);
    EXPECT_EQ(script.seen(ID_BANK), 1);

    // The instruments' manager, known by its menu item's name.
    const wxString menuLabel = frame->GetMenuBar()->FindItem(ID_MENUITEM_GESTION_INSTRUMENTS)->GetItemLabelText();
    TitledScript instruments(menuLabel, [&](wxDialog* dialog) {
        SCOPED_TRACE("the instruments");
        ASSERT_TRUE(GiveKeyboard(dialog));
        wxListBox* list = nullptr;
        wxTextCtrl* field = nullptr;
        std::function<void(wxWindow*)> find = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* found = wxDynamicCast(child, wxListBox); found != nullptr && list == nullptr)
                    list = found;
                if (auto* found = wxDynamicCast(child, wxTextCtrl); found != nullptr && field == nullptr)
                    field = found;
                find(child);
            }
        };
        find(dialog);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(field, nullptr);
        AimKeys(list);
        Press(WXK_HOME);
        Press(WXK_DOWN);
        ASSERT_NE(list->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(field->GetValue(), list->GetStringSelection()) << "the arrows copy the name";
        // Enter in the list takes the row to the field, to be renamed there;
        // the window stays open.
        const wxString chosen = list->GetStringSelection();
        Press(WXK_RETURN);
        ASSERT_TRUE(dialog->IsModal()) << "Enter in the list closed the window";
        EXPECT_TRUE(RunEventLoopUntil([&] { return wxWindow::FindFocus() == field; }, 3000)) << "the keys in the name";
        EXPECT_EQ(field->GetValue(), chosen);
        EXPECT_EQ(list->GetStringSelection(), chosen);
        // Each frame as wide as its label.
        std::function<void(wxWindow*)> frames = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
            {
                auto* box = wxDynamicCast(child, wxStaticBox);
                if (box != nullptr && box->IsShown() && !box->GetLabel().empty())
                {
                    EXPECT_GE(box->GetSize().x, box->GetTextExtent(box->GetLabelText()).x + 20)
                        << box->GetLabelText() << " cut";
                }
                frames(child);
            }
        };
        frames(dialog);
        if (dialog->IsModal())
        {
            ASSERT_TRUE(GiveKeyboard(dialog));
            Press(WXK_ESCAPE);
        }
    });
    MenuItem(ID_MENUITEM_GESTION_INSTRUMENTS);
    EXPECT_EQ(instruments.seen, 1) << "the window is titled as its menu item";
}

// The year chooser opens over the main window, below its menu bar, centred.
TEST_P(NoTrap, TheYearChooserOpensOverTheMainWindow)
{
    DialogScript script;
    script.On(ID_YEARS, [&](wxDialog* dialog) {
        ExpectWithinScreen(dialog, "the year chooser");
        const wxRect chooser = ShownRect(dialog);
        const wxRect main = ShownRect(frame);
        const wxPoint client = frame->GetClientAreaOrigin() + frame->GetScreenPosition();
        EXPECT_GE(chooser.y, client.y) << "below the menu bar";
        EXPECT_NEAR(chooser.x + chooser.width / 2, main.x + main.width / 2, 40) << "centred across";
        EXPECT_NEAR(chooser.y + chooser.height / 2, main.y + main.height / 2, 60) << "centred down";
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
    });
    AimKeys(frame->listCtrlMouvements);
    Press(MnemonicOf(frame->GetMenuBar()->GetMenuLabel(0)), wxMOD_ALT);
    EXPECT_TRUE(RunEventLoopUntil([&] { return script.seen(ID_YEARS) == 1; }, 10000));
    SettleKeys();
}

// The prototype form, reached by keys from its manager, names its columns
// in the interface's language (its category's was French in English).
TEST_P(NoTrap, ThePrototypeFormSpeaksTheInterfacesLanguage)
{
    DialogScript script;
    script.On(ID_GESTIONPROTOTYPES, [](wxDialog* dialog) {
        ASSERT_TRUE(GiveKeyboard(dialog));
        AimKeys(dialog->FindWindow(ID_LISTCTRL_PROTOTYPES));
        Press(WXK_HOME);
        Press(WXK_DOWN);
        Press(WXK_UP);
        wxWindow* modify = dialog->FindWindow(ID_BUTTON_GP_MODIFY);
        ASSERT_TRUE(RunEventLoopUntil([&] { return modify->IsEnabled(); }, 3000)) << "a prototype chosen by the arrows";
        Press(MnemonicOf(modify->GetLabel()), wxMOD_ALT);
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
    });
    // Its ids clash with others': the form is known by its title.
    TitledScript form(wxGetTranslation("Prototype"), [](wxDialog* dialog) {
        std::vector<wxString> labels;
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* text = wxDynamicCast(child, wxStaticText))
                    labels.push_back(text->GetLabelText());
                walk(child);
            }
        };
        walk(dialog);
        EXPECT_NE(std::find(labels.begin(), labels.end(), wxGetTranslation("Category")), labels.end());
        EXPECT_EQ(std::find(labels.begin(), labels.end(), wxString("Categorie")), labels.end());
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_PROTOTYPES);
    EXPECT_EQ(form.seen, 1);
}

// The global report: Enter or Space on an account's line lists its
// transactions, as a click does, and the hint says so; a total's line opens
// nothing and the report stays.
TEST_P(NoTrap, TheGlobalReportOpensALineByEnterOrSpace)
{
    DialogScript script;
    std::vector<wxString> listed;
    for (int i = 0; i < 2; ++i)
        script.On(ID_DETAILDESOPERATIONS, [&](wxDialog* dialog) {
            listed.push_back(static_cast<DetailDesOperations*>(dialog)->dtx.TitleSubject);
            ASSERT_TRUE(GiveKeyboard(dialog));
            Press(WXK_ESCAPE);
        });
    script.On(ID_GLOBALREPORT, [&](wxDialog* dialog) {
        auto* report = static_cast<GlobalReport*>(dialog);
        ASSERT_TRUE(RunEventLoopUntil([&] { return report->staticDetailsHint->IsShownOnScreen(); }, 20000));
        EXPECT_EQ(report->staticDetailsHint->GetLabel(),
                  wxGetTranslation("Enter, Space or a click on a line: its details"));
        ASSERT_TRUE(GiveKeyboard(dialog));
        wxGrid* grid = report->gridAccounts;
        for (int i = 0; i < 4 && !FocusIn(grid); ++i)
            Press(WXK_TAB);
        ASSERT_TRUE(FocusIn(grid)) << "Tab reaches the accounts";
        // Main, Savings (nothing counted: nothing to list), the total.
        Press(WXK_HOME, wxMOD_CONTROL);
        Press(WXK_RETURN);
        EXPECT_EQ(listed.size(), 1u) << "Enter on Main";
        Press(WXK_DOWN);
        Press(WXK_UP);
        Press(WXK_SPACE);
        EXPECT_EQ(listed.size(), 2u) << "Space on Main";
        Press(WXK_END, wxMOD_CONTROL);
        Press(WXK_RETURN);
        EXPECT_TRUE(report->IsModal()) << "Enter on the total closed the report";
        EXPECT_EQ(listed.size(), 2u);
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_RAPPORT_GLOBAL);
    EXPECT_EQ(script.seen(ID_GLOBALREPORT), 1);
    EXPECT_EQ(listed, (std::vector<wxString>{"Main", "Main"}));
}

// The categories manager: Enter on a chosen category takes it for renaming
// as Space does, and the window stays, with the keys in the new name; the
// hint names both keys.
TEST_P(NoTrap, TheCategoriesManagerTakesACategoryByEnterOrSpace)
{
    const std::vector<std::string> categories = Rows(*frame->db, "SELECT * FROM Categories ORDER BY Categorie");
    DialogScript script;
    script.On(ID_CATEGORIES, [&](wxDialog* dialog) {
        auto* manager = static_cast<Categories*>(dialog);
        EXPECT_EQ(manager->staticInstruction->GetLabel(),
                  wxGetTranslation("To rename a category: choose it, then\nEnter, Space or a double click"));
        EXPECT_TRUE(manager->staticInstruction->IsShownOnScreen());
        ExpectNothingCutOff(dialog);
        ASSERT_TRUE(GiveKeyboard(dialog));
        wxTreeCtrl* tree = manager->treeCategories;
        // Under the root: Books, then Food.
        for (const auto& [key, downs] : {std::pair<int, int>{WXK_RETURN, 1}, {WXK_SPACE, 2}})
        {
            SCOPED_TRACE(key);
            AimKeys(tree);
            Press(WXK_HOME);
            for (int i = 0; i < downs; ++i)
                Press(WXK_DOWN);
            const wxString chosen = tree->GetItemText(tree->GetSelection());
            Press(key);
            ASSERT_TRUE(dialog->IsModal()) << "the key closed the window";
            EXPECT_EQ(manager->textOriginal->GetValue(), chosen);
            EXPECT_TRUE(RunEventLoopUntil([&] { return FocusIn(manager->textNew); }, 3000)) << "the keys in the new name";
        }
        Type("Meals");
        EXPECT_TRUE(manager->buttonRename->IsEnabled()) << "Rename, once a name is typed";
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_CATEGORIES);
    EXPECT_EQ(script.seen(ID_CATEGORIES), 1);
    EXPECT_EQ(Rows(*frame->db, "SELECT * FROM Categories ORDER BY Categorie"), categories) << "Escape renamed nothing";
}

// Consolidated checking accounts, opened in a base whose only current
// account is a professional one: Escape closes it at once.
TEST_P(NoTrap, TheConsolidatedAccountsCloseByEscapeWithoutACheckingAccount)
{
    const wxString professional = Folder() + "/professional.db";
    testsupport::MakeYearFile(professional);
    {
        wxSQLite3Database made;
        made.Open(professional);
        RecordAccount(made, "Firm", "Checking Pro");
    }
    frame->db->Close();
    frame->db->Open(professional);
    Reload();
    Show("Firm");
    ASSERT_TRUE(GiveKeyboard(frame));
    bool closed = false;
    DialogScript script;
    script.On(ID_COMPOSITES, [&](wxDialog* dialog) {
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_ESCAPE);
        closed = RunEventLoopUntil([&] { return !dialog->IsModal(); }, 3000);
        if (!closed)
            dialog->EndModal(wxID_CANCEL);
    });
    MenuItem(ID_MENUITEM_GESTION_COMPTES_CHEQUES_CONSOLIDES);
    EXPECT_EQ(script.seen(ID_COMPOSITES), 1);
    EXPECT_TRUE(closed) << "Escape left the window open";
}

// What the account form's OK waits for names the button as it reads: GTK
// labels it in the system's language ("Valider" on a French system).
TEST_P(NoTrap, TheAccountFormNamesItsOkButtonAsItReads)
{
    // GTK's own words in the interface's language, as on the user's system.
    std::unique_ptr<apptest::ScopedEnv> language;
    std::string messages = std::setlocale(LC_MESSAGES, nullptr);
    if (french)
    {
        ASSERT_EQ(apptest::MakeFrenchLocale(), wxString());
        language = std::make_unique<apptest::ScopedEnv>("LANGUAGE", nullptr);
        ASSERT_NE(std::setlocale(LC_MESSAGES, "fr_FR.UTF-8"), nullptr);
    }
    std::vector<wxString> labels;
    DialogScript script;
    OnNewAccountForm(script, "Savings", [&](Compte* form) {
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* text = wxDynamicCast(child, wxStaticText); text != nullptr && text->IsShown())
                    labels.push_back(text->GetLabel());
                walk(child);
            }
        };
        walk(form);
        Press(WXK_ESCAPE);
    });
    MenuItem(ID_MENUITEM_GESTION_COMPTES);
    std::setlocale(LC_MESSAGES, messages.c_str());
    EXPECT_EQ(script.seen(ID_COMPTE), 1);
    const wxString name = wxGetTranslation("Name\n(in this application)").BeforeFirst('\n');
    const wxString waiting = french ? "Valider attend : " + name : wxString("OK waits for: Name");
    EXPECT_NE(std::find(labels.begin(), labels.end(), waiting), labels.end())
        << "\"" << waiting << "\" is not among the form's texts: " << wxJoin(wxArrayString(labels.size(), labels.data()), '|');
}

INSTANTIATE_TEST_SUITE_P(Languages, NoTrap, ::testing::Values("en", "fr"));

// The first start of a new user, from the keyboard alone: the welcome and
// the other boxes closed by Enter, the fiscal year offered taken by Enter,
// the first account typed into the account form.
class FirstStart : public ::testing::TestWithParam<const char*>
{
protected:
    // The fiscal-year question answered by Enter.
    static void FiscalYearByEnter(wxDialog* dialog)
    {
        // The main window behind it lies on the screen, its title bar included.
        auto* main = wxDynamicCast(wxGetTopLevelParent(dialog->GetParent()), wxTopLevelWindow);
        ASSERT_NE(main, nullptr);
        const wxRect screen = wxDisplay(main).GetClientArea();
        const wxRect shown = ShownRect(main);
        EXPECT_TRUE(screen.Contains(shown)) << "the main window at " << shown.x << "," << shown.y << " "
                                            << shown.width << "x" << shown.height;
        ASSERT_TRUE(GiveKeyboard(dialog));
        Press(WXK_RETURN);
    }

    // The first account's form: a checking account chosen with the arrows,
    // then each field typed over.
    static void TypeCheckingAccount(Compte* form, const std::vector<std::pair<int, const char*>>& typed)
    {
        AimKeys(form->FindWindow(ID_COMBOBOX_TYPES));
        for (int i = 0; i < 10 && form->dtx.Type != "Checking"; ++i)
            Press(WXK_DOWN);
        EXPECT_EQ(form->dtx.Type, "Checking");
        for (const auto& [id, text] : typed)
        {
            AimKeys(form->FindWindow(id));
            Press('A', wxMOD_CONTROL);
            Type(text);
        }
    }

    void SetUp() override
    {
        if (wxString(GetParam()) == "fr")
            french = std::make_unique<FrenchCatalogue>();
    }
    void TearDown() override
    {
        if (frame != nullptr)
            apptest::DisposeFrame(frame);
        french.reset();
    }

    // Runs the first start, each box answered by Enter once it holds the keys.
    void Start(std::function<void(wxDialog*)> fiscalYear, std::function<void(wxDialog*)> account)
    {
        DialogScript script;
        script.On(ID_FISCALYEAR, fiscalYear);
        script.On(ID_COMPTE, account);
        MessagesByEnter boxes;
        frame = apptest::MakeFrame(home.Path(), true);
        ShowMainWindow(frame); // as the program starts
        EXPECT_TRUE(RunEventLoopUntil([&] { return frame->listFilled || !frame->currentAccounts.IsEmpty(); }, 60000));
        boxes.Stop();
        EXPECT_EQ(script.seen(ID_FISCALYEAR), 1);
        EXPECT_EQ(script.seen(ID_COMPTE), 1);
    }

    TempDir home;
    apptest::ScopedEnv user{"USER", "marie"};
    std::unique_ptr<FrenchCatalogue> french;
    Accounts* frame = nullptr;
};

TEST_P(FirstStart, FiscalYearByEnterAndTheFirstAccountTyped)
{
    Start(FiscalYearByEnter, [](wxDialog* dialog) {
            auto* form = static_cast<Compte*>(dialog);
            TypeCheckingAccount(form, {{ID_TEXTCTRL_NAME, "main"},
                                       {ID_TEXTCTRL_SOLDE, "250"},
                                       {ID_TEXTCTRL_DATE_LIMITE_CARTES, "0"},
                                       {ID_TEXTCTRL_DATE_COMPTA_CARTES, "5"},
                                       {ID_TEXTCTRL_JOUR_RELEVE, "28"},
                                       {ID_TEXTCTRL_ETABLISSEMENT, "Post Bank"}});
            ExpectNothingCutOff(form);
            Press(WXK_RETURN);
        });
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->db->IsOpen());
    // The fiscal year offered: the calendar year.
    EXPECT_EQ(Rows(*frame->globalDb, "SELECT MonthStartOfExercise, MonthEndOfExercise FROM ExerciseDates"),
              (std::vector<std::string>{"1|12"}));
    // The account as typed, its first letter made a capital as the form does.
    EXPECT_EQ(Rows(*frame->db, "SELECT Compte, Type, SoldeInitial, CardCutoffDay, CardDebitDay, JourReleve,"
                               " Etablissement FROM ComptesCourants"),
              (std::vector<std::string>{"Main|Checking|25000|0|5|28|Post Bank"}));
    EXPECT_EQ(Rows(*frame->db, "SELECT Compte, Type FROM TousLesComptes"), (std::vector<std::string>{"Main|Checking"}));
    EXPECT_EQ(frame->compte, "Main");

    // The window takes the screen, and the list all the command zone leaves
    // it, its columns across its width. (On a screen narrower than the
    // command zone, the window keeps the zone's width.)
    const wxRect screen = wxDisplay(frame).GetClientArea();
    const wxRect window = frame->GetRect();
    EXPECT_EQ(window.GetPosition(), screen.GetPosition());
    EXPECT_EQ(window.height, screen.height);
    EXPECT_GE(window.width, screen.width);
    const wxListCtrl* list = frame->listCtrlMouvements;
    const auto listFills = [&] {
        const wxSize area = frame->GetClientSize();
        const wxRect rect = list->GetRect();
        return rect.width > area.x * 9 / 10 && rect.GetBottom() > area.y - 20;
    };
    EXPECT_TRUE(RunEventLoopUntil(listFills, 20000))
        << "list " << list->GetRect().width << "x" << list->GetRect().height << " in "
        << frame->GetClientSize().x << "x" << frame->GetClientSize().y;
    int columns = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        columns += list->GetColumnWidth(c);
    EXPECT_GT(columns, list->GetRect().width * 3 / 4);
}

// The height GTK gives a label: what it draws, whatever font wx holds.
int DrawnHeight(wxWindow* label)
{
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(label->GetHandle(), &minimum, &natural);
    return natural;
}

// After the first start, next year's file made from the "New year" menu and
// opened from the "Year" menu by keys: the menu closes with the chooser and
// leaves the keys to the window, whose heading is drawn as a start draws it.
// From the first start to the restart that follows, GTK has nothing to
// complain of on stderr.
TEST_P(FirstStart, NextYearOpenedFromTheYearMenu)
{
    ToolkitWarnings warnings;
    Start(FiscalYearByEnter, [](wxDialog* dialog) {
            TypeCheckingAccount(static_cast<Compte*>(dialog), {{ID_TEXTCTRL_NAME, "main"},
                                                               {ID_TEXTCTRL_SOLDE, "250"},
                                                               {ID_TEXTCTRL_DATE_LIMITE_CARTES, "0"},
                                                               {ID_TEXTCTRL_JOUR_RELEVE, "28"},
                                                               {ID_TEXTCTRL_ETABLISSEMENT, "Post Bank"}});
            Press(WXK_RETURN);
        });
    ASSERT_NE(frame, nullptr);
    const int plain = DrawnHeight(frame->staticHeader2);
    EXPECT_GT(DrawnHeight(frame->staticAccountName), plain + 4) << "the heading at start";

    MessagesByEnter boxes;
    OpenMenuItem(frame, ID_MENUITEM_NOUVELLE_ANNEE_CREATION);
    const wxString next = wxString::Format("%d", wxDateTime::Today().GetYear() + 1);
    EXPECT_TRUE(RunEventLoopUntil([&] { return frame->qifFiles.Index(next) != wxNOT_FOUND; }, 20000));

    DialogScript script;
    script.On(ID_YEARS, [](wxDialog* dialog) {
        AimKeys(static_cast<Years*>(dialog)->grid);
        Press(WXK_RIGHT);
        Press(WXK_RETURN);
    });
    AimKeys(frame->listCtrlMouvements);
    Press(MnemonicOf(frame->GetMenuBar()->GetMenuLabel(0)), wxMOD_ALT);
    EXPECT_TRUE(RunEventLoopUntil([&] { return frame->exerciseLabel == next; }, 20000));
    SettleKeys();
    boxes.Stop();
    EXPECT_EQ(script.seen(ID_YEARS), 1) << "the chooser once";
    EXPECT_EQ(gtk_grab_get_current(), nullptr) << "no menu left open to take the keys";
    EXPECT_EQ(script.seen(ID_YEARS), 1) << "the menu did not open again";
    EXPECT_GT(DrawnHeight(frame->staticAccountName), plain + 4) << "the heading drawn in its own font";
    for (wxStaticText* balance : {frame->staticSoldeToDate, frame->staticSoldeProjected, frame->staticSoldeReconciled})
    {
        EXPECT_FALSE(balance->GetLabel().empty());
        EXPECT_TRUE(balance->IsShownOnScreen());
        EXPECT_GT(balance->GetSize().x, 0);
    }
    // The opening balances are those of the open year.
    EXPECT_NE(frame->menuGestion->GetLabelText(ID_MENUITEM_NOUVELLE_ANNEE_GENERATION).Find(next), wxNOT_FOUND);

    // The restart: the frame made afresh over the same folders.
    apptest::DisposeFrame(frame);
    frame = nullptr;
    boxes.Start(300);
    frame = apptest::MakeFrame(home.Path(), true);
    ShowMainWindow(frame);
    EXPECT_TRUE(RunEventLoopUntil([&] { return frame->listFilled || !frame->currentAccounts.IsEmpty(); }, 60000));
    EXPECT_TRUE(RunEventLoopUntil([&] { return frame->IsShownOnScreen(); }, 10000));
    SettleKeys();
    boxes.Stop();
    EXPECT_EQ(warnings.Take(), std::vector<std::string>()) << "GTK's complaints from the first start on";
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstStart, ::testing::Values("en", "fr"));

} // namespace
