// The program on a French system: the real start-up with a real fr_FR.UTF-8
// locale (made for the test with localedef, since the machine may have
// none), then the main window's menus, a dialog of each subsystem and the
// message boxes in French, and the data folder found again at the next start.

#include "../app/app_support.h"
#include "../startup/fixture.h"

#include "reconciliation/rapprochement.h"

#include <wx/checkbox.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <clocale>
#include <set>

using namespace apptest;
using testsupport::TempDir;

namespace
{

// The texts a window shows that are English texts of the catalogue left
// untranslated: its title and the labels, captions and headings of every
// control inside it.
std::set<std::string> EnglishTexts(wxWindow* window)
{
    // A set keeps one copy of a text that several controls share, and lets the tests compare the
    // whole result with an empty set, so that a failure prints the texts at fault.
    std::set<std::string> found;
    const auto check = [&](wxString text) {
        text = wxStripMenuCodes(text).Trim().Trim(false);
        // wxGetTranslation gives its argument back when the catalogue has no entry for it, so a
        // French text, a number or a name passes. A text is kept when it has a translation that
        // differs: "Cancel" is recorded if the catalogue holds "Annuler" for it. A word spelt
        // alike in both languages is not.
        if (!text.empty() && wxGetTranslation(text) != text)
            found.insert(text.utf8_string());
    };
    // A std::function and not auto, because the lambda calls itself for the children. Nothing here
    // asks whether a control is shown, so hidden ones are checked too.
    const std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        // Controls that hold the user's data, such as text fields, are left out: their contents
        // are not captions. For a top-level window GetLabel is its title.
        if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
            dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxStaticBox*>(w) || w->IsTopLevel())
            check(w->GetLabel());
        // The choices belong to the box and are not child windows, so the walk over the children
        // would miss them.
        if (auto* box = dynamic_cast<wxRadioBox*>(w))
            for (unsigned i = 0; i < box->GetCount(); ++i)
                check(box->GetString(i));
        // The tabs' texts are held by the notebook; the pages themselves are children and are
        // walked below.
        if (auto* book = dynamic_cast<wxNotebook*>(w))
            for (size_t i = 0; i < book->GetPageCount(); ++i)
                check(book->GetPageText(i));
        if (auto* list = dynamic_cast<wxListCtrl*>(w); list != nullptr && list->InReportView())
            for (int i = 0; i < list->GetColumnCount(); ++i)
            {
                if (list->GetColumnWidth(i) == 0)
                    continue; // a hidden column
                wxListItem column;
                column.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(i, column);
                check(column.GetText());
            }
        for (wxWindow* child : w->GetChildren())
            walk(child);
    };
    walk(window);
    return found;
}

// Menus and their items are not windows, so EnglishTexts does not reach them. An item that opens a
// submenu has its own label checked before the submenu's items.
std::set<std::string> EnglishMenuTexts(wxMenuBar* bar)
{
    std::set<std::string> found;
    const std::function<void(wxMenu*)> walk = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            // The label without its mnemonic and accelerator. A separator has no text and is
            // passed over by the test for an empty one.
            const wxString text = item->GetItemLabelText();
            if (!text.empty() && wxGetTranslation(text) != text)
                found.insert(text.utf8_string());
            if (item->GetSubMenu() != nullptr)
                walk(item->GetSubMenu());
        }
    };
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        const wxString title = bar->GetMenuLabelText(i);
        if (wxGetTranslation(title) != title)
            found.insert(title.utf8_string());
        walk(bar->GetMenu(i));
    }
    return found;
}

// While alive, each modal dialog and message box is looked at and closed
// unshown with Cancel, its title and English texts recorded.
class DialogInspector : public wxModalDialogHook
{
public:
    // Once registered, the hook is called by wx for each modal dialog about to be shown. It must
    // be unregistered before it dies, or wx would keep a pointer to a dead object.
    DialogInspector() { Register(); }
    ~DialogInspector() override { Unregister(); }

    std::vector<wxString> titles;
    std::vector<wxString> messages;
    std::set<std::string> english;

protected:
    // ShowModal returns at once with what Enter returns, unless that is wxID_NONE. The controls
    // built before ShowModal can be read here, though the dialog never appears.
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        const std::set<std::string> texts = EnglishTexts(dialog);
        english.insert(texts.begin(), texts.end());
        // A message box keeps its message itself and not in a child control, so the walk in
        // EnglishTexts finds its title but not its message.
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            messages.push_back(box->GetMessage());
            if (wxGetTranslation(box->GetMessage()) != box->GetMessage())
                english.insert(box->GetMessage().utf8_string());
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The members are made before SetUp and destroyed after TearDown, so the frame is disposed of
// while its home folder and environment still stand.
class FrenchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty string means the locale is there; otherwise the string is the reason, and the
        // test is skipped, not failed.
        const wxString failure = MakeFrenchLocale();
        if (!failure.empty())
            GTEST_SKIP() << "No French locale to run under: " << failure.utf8_string();
        // The catalogue is built next to the program, one folder above the tests.
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(BuildFolder());
    }
    void TearDown() override
    {
        // The frame is null when SetUp skipped the test: TearDown runs even then.
        if (frame != nullptr)
            DisposeFrame(frame);
    }
    bool AccountShown() const { return frame->listFilled || !frame->currentAccounts.IsEmpty(); }

    TempDir home;
    // Made by each test and disposed of by TearDown. A test that disposes of it earlier has to
    // store a new frame here, or it would be disposed of twice.
    Accounts* frame = nullptr;
    ScopedEnv user{"USER", "marie"};
    // LC_ALL outranks LANG and the other LC_ variables, so a setting of the machine cannot bring
    // another language in.
    ScopedEnv all{"LC_ALL", "fr_FR.UTF-8"};
    ScopedEnv lang{"LANG", "fr_FR.UTF-8"};
};

} // namespace

TEST_F(FrenchTest, FirstStartMenusDialogsAndMessagesInFrench)
{
    frame = MakeFrame(home.Path(), true);
    SeenMessage welcome, firstAccount;
    // The dialogs take these answers in turn, so their order is the order in which a first start
    // asks: a message, the fiscal year, a second message, the first account. An expected dialog
    // that does not come fails the test as well.
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return AccountShown(); }, 20000)),
                  AnswerMessage(wxOK, &welcome), startup::FiscalYearAnswer(1), AnswerMessage(wxOK, &firstAccount),
                  startup::AccountAnswer("Courant"));

    // The system's own locale is in force: numbers are written the French way.
    ASSERT_NE(frame->locale, nullptr);
    EXPECT_TRUE(frame->locale->IsOk());
    EXPECT_EQ(wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER), ",");
    // Needed for the checks below to mean anything: without a catalogue wxGetTranslation returns
    // every text unchanged, and the searches for English texts would find none.
    EXPECT_TRUE(frame->catalogLoaded);

    EXPECT_TRUE(welcome.text.StartsWith("Tallora en bref.\n\n")) << welcome.text;
    EXPECT_EQ(wxGetTranslation(firstAccount.text), firstAccount.text) << "English: " << firstAccount.text;
    // The path carries the name set in USER, "marie", and "Bureau", the French word for the
    // desktop.
    EXPECT_EQ(frame->dataFolder, home.Path() + "marie/Bureau/Tallora/");
    EXPECT_TRUE(wxFileExists(frame->dataFolder + "Tallora.db"));

    EXPECT_EQ(frame->menuBar->GetMenuLabelText(1), "Gestion");
    EXPECT_EQ(EnglishMenuTexts(frame->menuBar), std::set<std::string>());
    EXPECT_EQ(CommandsWithoutHelpPage(frame->menuBar, BuiltHelpBook("fr/fr_FR.zip")), std::vector<std::string>());
    EXPECT_EQ(EnglishTexts(frame), std::set<std::string>());
    // The matching window, made when first asked for.
    wxCommandEvent reconcile(wxEVT_MENU, ID_MENUITEM_GESTION_RECONCILE);
    // The handler runs before this call returns, so the window can be looked at on the next line.
    frame->ProcessWindowEvent(reconcile);
    ASSERT_NE(frame->dialogRapprochement, nullptr);
    EXPECT_EQ(EnglishTexts(frame->dialogRapprochement), std::set<std::string>());
    frame->dialogRapprochement->Hide();

    // A dialog of each subsystem, and the boxes they raise, opened from the
    // main window as a user opens them.
    const struct
    {
        int id;
        const char* what;
    } commands[] = {
        {ID_MENUITEM_GESTION_COMPTES, "accounts"},
        {ID_MENUITEM_GESTION_TIERS, "third parties"},
        {ID_MENUITEM_GESTION_CATEGORIES, "categories"},
        {ID_MENUITEM_GESTION_TRANSACTIONS_FUTURES, "pending transactions"},
        {ID_MENUITEM_GESTION_PREFERENCES, "preferences"},
        {ID_MENUITEM_GESTION_INSTRUMENTS, "instruments"},
        {ID_MENUITEM_GESTION_BANKS, "banks"},
        {ID_MENUITEM_GESTION_ACCOUNTS_GROUPS, "account groups"},
        {ID_MENUITEM_APROPOS, "about box"},
        {ID_MENUITEM_DB_LOCATION, "data folder message"},
        {ID_BUTTON_INTERRO, "query"},
        {ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT, "transaction form"},
    };
    for (const auto& command : commands)
    {
        SCOPED_TRACE(command.what);
        DialogInspector inspector;
        // Handlers are bound to an event type as well as an id, so the two buttons need a button
        // event where the other commands need a menu event.
        wxCommandEvent event(command.id == ID_BUTTON_INTERRO || command.id == ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT
                                 ? wxEVT_BUTTON
                                 : wxEVT_MENU,
                             command.id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        // Runs what the handler left queued while the inspector is still registered, so that a
        // dialog opened late is caught too.
        testsupport::RunPendingEvents();
        // A command that opened nothing would pass the next check with its empty set.
        EXPECT_FALSE(inspector.titles.empty()) << "no dialog";
        EXPECT_EQ(inspector.english, std::set<std::string>());
    }
}

TEST_F(FrenchTest, DataFolderMadeInFrenchIsFoundAgain)
{
    frame = MakeFrame(home.Path(), true);
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return AccountShown(); }, 20000)),
                  AnswerMessage(wxOK), startup::FiscalYearAnswer(1), AnswerMessage(wxOK),
                  startup::AccountAnswer("Courant"));
    // Copied before the frame that holds it is disposed of.
    const wxString folder = frame->dataFolder;
    DisposeFrame(frame);

    frame = MakeFrame(home.Path(), true);
    // The second start has to ask nothing. Optional() keeps the expectation from failing for not
    // having been met.
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return AccountShown(); }, 20000)),
                  ExpectNoDialog().Optional());
    EXPECT_FALSE(frame->firstRun);
    EXPECT_EQ(frame->dataFolder, folder);
    EXPECT_NE(frame->currentAccounts.Index("Courant"), wxNOT_FOUND);
}

TEST_F(FrenchTest, HelpMenuOpensTheFrenchBook)
{
    // The books where the program looks: next to the test program.
    const wxString folder = ProgramFolder() + "fr/";
    // The destructor removes the folder even when an ASSERT leaves the test early, so no book
    // stays beside the program for later tests.
    struct Cleanup
    {
        wxString folder;
        ~Cleanup() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    } cleanup{folder};
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(wxCopyFile(BuiltHelpBook("fr/fr_FR.zip"), folder + "fr_FR.zip"));

    frame = MakeFrame(home.Path());
    // The hook takes the place of the database start and returns false, so the test needs no year
    // file.
    frame->startDataBaseHook = [](const wxString&) { return false; };
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK));
    wxCommandEvent help(wxEVT_MENU, ID_MENUITEM_AIDE);
    frame->ProcessWindowEvent(help);
    testsupport::RunPendingEvents();
    ASSERT_NE(frame->helpController->GetFrame(), nullptr);
    EXPECT_TRUE(frame->helpController->GetFrame()->IsShown());
    // The page's title shows that the French book was opened, not just that a help window came up.
    EXPECT_EQ(frame->helpController->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle(), "Aide de Tallora");
}

TEST_F(FrenchTest, MainWindowFitsItsFrenchTexts)
{
    frame = MakeFrame(home.Path(), true);
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return AccountShown(); }, 20000)),
                  AnswerMessage(wxOK), startup::FiscalYearAnswer(1), AnswerMessage(wxOK),
                  startup::AccountAnswer("Courant"));
    // Checked first with ASSERT, since with English texts the fit below would prove nothing about
    // the French ones. FromUTF8 reads the accented letter whatever the current encoding.
    ASSERT_EQ(frame->buttonOrdonner->GetLabelText(), wxString::FromUTF8("Réordonner"));
    startup::ExpectMainWindowFitsAtEveryFontSize(frame);
}
