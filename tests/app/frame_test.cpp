// The main frame as it stands after construction and Create: initial
// values, menus, command zone, screen classes, the event table and the
// small services.

#include "app_support.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/translation.h>

using namespace apptest;
using testsupport::TempDir;

namespace
{

// Fixture for the tests that need a finished frame. GoogleTest builds a new fixture object for
// each TEST_F, so each one gets its own folder and its own frame, and may change either without
// touching the next test. Tests that must set a field, the environment or a hook before the frame
// is built use plain TEST and dispose of the frame themselves.
class FrameTest : public ::testing::Test
{
protected:
    // The folder is a member of the fixture, so it is destroyed only after TearDown has run: the
    // home folder still exists while the frame is being disposed of.
    TempDir home;
    Accounts* frame = nullptr;

    void SetUp() override { frame = MakeFrame(home.Path()); }
    // GoogleTest calls this even when an ASSERT has ended the test body early, so the frame does
    // not stay behind as a top-level window for the following tests.
    void TearDown() override { DisposeFrame(frame); }
};

} // namespace

// Only the constructor runs here. Create is never called, which is why the window handle and the
// control pointers must still be null while both database objects already exist, closed.
TEST(FrameInit, StartingValuesWithoutWindow)
{
    Accounts* frame = new Accounts();
    EXPECT_EQ(frame->GetHandle(), nullptr);
    EXPECT_EQ(frame->menuBar, nullptr);
    EXPECT_EQ(frame->buttonComptes, nullptr);
    EXPECT_EQ(frame->sizerList, nullptr);
    EXPECT_EQ(frame->listCtrlMouvements, nullptr);
    // These two must stop the test on failure, because the lines after them dereference the
    // pointers.
    ASSERT_NE(frame->db, nullptr);
    ASSERT_NE(frame->globalDb, nullptr);
    EXPECT_FALSE(frame->db->IsOpen());
    EXPECT_FALSE(frame->globalDb->IsOpen());

    EXPECT_EQ(frame->totalsToDateOrdinal, -1);
    EXPECT_TRUE(frame->purgeAllowed);
    EXPECT_FALSE(frame->firstRun);
    EXPECT_FALSE(frame->listFilled);
    EXPECT_FALSE(frame->presentationReleve);
    EXPECT_EQ(frame->nbRapprochesNonValides, 0);
    EXPECT_EQ(frame->appName, "Tallora");
    EXPECT_EQ(frame->appNameLength, 7);
    EXPECT_EQ(frame->version, "2.2122");
    EXPECT_EQ(frame->releveCheckBoxLabel, "Bank statement (=> *)");
    EXPECT_EQ(frame->driveLetters, "CDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(frame->blanks, "   ");
    EXPECT_TRUE(frame->deletedMouvement.ordinal.empty());
    EXPECT_EQ(frame->deletedCounterpart.montantCents, 0);

    // An English system: no catalogue is needed.
    EXPECT_EQ(frame->language, "en");
    EXPECT_TRUE(frame->catalogLoaded);
    EXPECT_TRUE(frame->localeShortName.empty());
    // Thirteen entries, not twelve: index 0 holds "All", so a month number from 1 to 12 serves
    // directly as the index, with December at 12. The ASSERT guards the indexing below.
    ASSERT_EQ(frame->monthLabels.size(), 13u);
    EXPECT_EQ(frame->monthLabels[0], "All");
    EXPECT_EQ(frame->monthLabels[12], "December");
    EXPECT_EQ(frame->groupCaptions[3], "Consolidated accounts");

    // The column table stays parallel; a look-up by caption takes the first row.
    ASSERT_EQ(frame->listColumnsCaption.size(), 20u);
    // The three arrays describe the same columns row by row, so a position found in one is used in
    // the others. Adding or removing a column means changing all three, and the count of 20 here.
    ASSERT_EQ(frame->listColumnsTranslated.size(), 20u);
    ASSERT_EQ(frame->listColumnsSql.size(), 20u);
    // The row is found through the shown caption and then read in the SQL array. Index returns the
    // first match, so when two rows share a caption the earlier one decides the SQL name.
    EXPECT_EQ(frame->listColumnsSql[frame->listColumnsTranslated.Index("Operation")], "Instrument");
    EXPECT_EQ(frame->listColumnsSql[frame->listColumnsTranslated.Index("Transaction date")],
              "DateOperation");
    EXPECT_EQ(frame->listColumnsSql[19], "");

    // The catalogue size is the one of the catalogue built with the program.
    const wxString shipped = BuildFolder() + "fr/fr_FR.mo";
    ASSERT_TRUE(wxFileName::FileExists(shipped));
    // The expected size is read from the built catalogue at run time, so a changed translation
    // does not break the test. The value held by the frame must follow that file, though, or this
    // comparison fails.
    EXPECT_EQ(frame->catalogSize, static_cast<int>(wxFileName::GetSize(shipped).ToULong()));

    // No native window was created, so the frame is deleted directly instead of going through
    // DisposeFrame. The tests that never call Create all release the resources first, then delete.
    frame->ReleaseResources();
    delete frame;
}

// One call to SetToday must refresh the ISO text, the date thirty days back, and the year and
// month numbers together. The month is counted from 1, unlike wxDateTime::Month where Mar has the
// value 2.
TEST(FrameInit, TodayAndTheDatesDerivedFromIt)
{
    struct Case
    {
        wxDateTime today;
        const char* iso;
        const char* back;
        long year;
        long month;
    };
    // The cases cover the awkward subtractions. From 15 March 2025, 15 days lead to 28 February
    // and 15 more to 13 February. From 10 January the result falls in the previous year. From 1
    // March 2024, a leap year, 29 days lead to 1 February and one more to 31 January.
    const Case cases[] = {
        {wxDateTime(15, wxDateTime::Mar, 2025), "2025-03-15", "2025-02-13", 2025, 3},
        {wxDateTime(10, wxDateTime::Jan, 2025), "2025-01-10", "2024-12-11", 2025, 1},
        {wxDateTime(1, wxDateTime::Mar, 2024), "2024-03-01", "2024-01-31", 2024, 3},
    };
    // The same frame serves all cases, and the last date lies before the others, so a value left
    // over from an earlier call would show up.
    Accounts* frame = new Accounts();
    for (const Case& c : cases)
    {
        frame->SetToday(c.today);
        EXPECT_EQ(frame->todayIso, c.iso);
        EXPECT_EQ(frame->thirtyDaysBack, c.back) << c.iso;
        EXPECT_EQ(frame->currentYearText, wxString(c.iso).Left(4));
        EXPECT_EQ(frame->currentYear, c.year);
        EXPECT_EQ(frame->currentMonth, c.month);
    }
    frame->ReleaseResources();
    delete frame;
}

// Goes through construction, Create and the start-up step under a French locale. Lookup keys stay
// in English while the shown texts are French, and accented text is compared through FromUTF8 so
// that the source bytes are read correctly.
TEST(FrameInit, FrenchSystemTranslatesCaptionsAndFolders)
{
    // The catalogue is built next to the program, one folder above the tests.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(BuildFolder());
    TempDir home;
    Accounts* frame = nullptr;
    // Lives until the end of the test, unlike LC_ALL below, because the user name is still needed
    // when TimerStart works out the data folder.
    ScopedEnv user("USER", "marie");
    {
        // The inner block limits the French setting to the making of the frame. The pointer is
        // declared outside it so that the checks can run afterwards, against the language the
        // frame has kept.
        ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
        frame = MakeFrame(home.Path());
    }
    EXPECT_EQ(frame->language, "fr");
    EXPECT_EQ(frame->localeShortName, "fr_FR");
    EXPECT_TRUE(frame->catalogLoaded);
    EXPECT_EQ(frame->appName, "Tallora");
    EXPECT_EQ(frame->monthLabels[1], "janvier");
    EXPECT_EQ(frame->groupCaptions[0], wxString::FromUTF8("Catégories groupées"));
    // Row 4 shows the split between the two arrays: the caption array keeps the English key, the
    // translated one holds what the user reads.
    EXPECT_EQ(frame->listColumnsCaption[4], "Third party");
    EXPECT_EQ(frame->listColumnsTranslated[4], "Tiers");
    EXPECT_EQ(frame->menuBar->GetMenuLabelText(1), "Gestion");
    // wxMenuBar::GetLabel returns the label with its mnemonic and accelerator marks. GetLabelText
    // strips them, so the comparison is on the plain caption.
    EXPECT_EQ(wxMenuItem::GetLabelText(frame->menuBar->GetLabel(ID_MENUITEM_GESTION_COMPTES)), "Comptes");
    EXPECT_EQ(frame->buttonInterro->GetLabelText(), "Interroger");
    EXPECT_EQ(frame->comboBoxSearch->GetValue(), "Rechercher...");

    // The data folder follows the language.
    frame->startDataBaseHook = [](const wxString&) { return false; };
    // TimerStart shows a message that would otherwise block the test, and wxTEST_DIALOG answers
    // it. The hook set above stands in for opening the database and reports failure, so only the
    // folder choice matters here.
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK));
    // The path is made of the home root, the user name, the translated name of the desktop folder
    // and the program name. With an English system the third part is "Desktop".
    EXPECT_EQ(frame->dataFolder, home.Path() + "marie/Bureau/Tallora/");
    DisposeFrame(frame);
}

TEST_F(FrameTest, MenusWithTheirIdsCaptionsAndStates)
{
    // The titles are the English keys. They go through wxGetTranslation at the comparison, so the
    // expectation uses the same catalogue as the menu bar.
    const char* const titles[] = {"Year", "Management", "Reports", "Association", "About", "Help"};
    ASSERT_EQ(frame->menuBar->GetMenuCount(), 6u);
    EXPECT_EQ(frame->GetMenuBar(), frame->menuBar);
    for (size_t position = 0; position < 6; ++position)
    {
        EXPECT_EQ(frame->menuBar->GetMenuLabelText(position), wxGetTranslation(titles[position]));
        // Only Help is usable before an account is shown.
        EXPECT_EQ(frame->menuBar->IsEnabledTop(position), position == 5) << titles[position];
    }
    EXPECT_EQ(frame->menuBar->GetMenu(0), frame->menuAnnee);
    EXPECT_EQ(frame->menuBar->GetMenu(3), frame->menuAssociation);
    EXPECT_EQ(frame->menuBar->GetMenu(5), frame->menuAide);

    struct Item
    {
        int id;
        const char* label;
        // A pointer to member, so that the table can name a top-level menu without a frame at
        // hand. It is resolved further down with frame->*item.menu.
        wxMenu* Accounts::*menu;
        bool enabled;
        bool submenu;
    };
    // The enabled column is the state of the item itself, not of the menu above it: "Reconcile" is
    // enabled here although the whole Management menu is disabled at this point. Entries that open
    // a submenu are listed with their own id, followed by the items they hold.
    const Item items[] = {
        {10001, "Choose a year", &Accounts::menuAnnee, true, true},
        {10002, "Reconcile", &Accounts::menuGestion, true, false},
        {10003, "Accounts", &Accounts::menuGestion, true, false},
        {10004, "Credit cards", &Accounts::menuGestion, false, false},
        {10005, "Third parties", &Accounts::menuGestion, true, false},
        {10006, "Most frequent third parties", &Accounts::menuGestion, true, false},
        {10007, "Categories", &Accounts::menuGestion, true, false},
        {10008, "Pending future transactions", &Accounts::menuGestion, true, false},
        {10009, "Shares", &Accounts::menuGestion, true, false},
        {10010, "Transaction prototypes", &Accounts::menuGestion, true, false},
        {10011, "Accounts groups", &Accounts::menuGestion, true, false},
        {10012, "Categories groups", &Accounts::menuGestion, true, false},
        {10013, "Third parties groups", &Accounts::menuGestion, true, false},
        {10014, "Consolidated checking accounts", &Accounts::menuGestion, true, false},
        {10015, "Preferences", &Accounts::menuGestion, true, false},
        {10016, "Instruments", &Accounts::menuGestion, true, false},
        {10017, "Import QIF file", &Accounts::menuGestion, false, false},
        {10018, "Banks", &Accounts::menuGestion, true, false},
        {10019, "Import base", &Accounts::menuGestion, true, false},
        {10020, "Export transactions (Excel)", &Accounts::menuGestion, true, false},
        {10021, "Update loan limit", &Accounts::menuGestion, false, false},
        {10022, "Budget", &Accounts::menuGestion, true, true},
        {10023, "Modify a budget", &Accounts::menuGestion, true, false},
        {10024, "Create with manual entry of amounts", &Accounts::menuGestion, true, false},
        {10025, "Create from last year's results", &Accounts::menuGestion, true, false},
        {10026, "New year", &Accounts::menuGestion, true, true},
        {10027, "Generation", &Accounts::menuGestion, true, false},
        {10028, "Creation", &Accounts::menuGestion, true, false},
        {10029, "Update", &Accounts::menuGestion, true, false},
        {10030, "Close books", &Accounts::menuGestion, true, false},
        {10031, "Other base", &Accounts::menuGestion, true, true},
        {10032, "Open a different base", &Accounts::menuGestion, true, false},
        {10033, "Create a new base", &Accounts::menuGestion, true, false},
        {10034, "By Category", &Accounts::menuRapports, true, false},
        {10035, "By Third party", &Accounts::menuRapports, true, false},
        {10036, "Budget report", &Accounts::menuRapports, true, false},
        {10037, "Former account statement", &Accounts::menuRapports, true, false},
        {10038, "Shares history", &Accounts::menuRapports, true, false},
        {10039, "Shares portfolio", &Accounts::menuRapports, true, false},
        {10040, "Global", &Accounts::menuRapports, true, false},
        {10041, "General ledger", &Accounts::menuAssociation, true, false},
        {10042, "Members", &Accounts::menuAssociation, true, false},
        {10043, "Version", &Accounts::menuAPropos, true, false},
        {10044, "Database location", &Accounts::menuAPropos, true, false},
        {10045, "Check for updates", &Accounts::menuAPropos, false, false},
        {10046, "Help", &Accounts::menuAide, true, false},
    };
    for (const Item& item : items)
    {
        wxMenu* owner = nullptr;
        // FindItem also searches submenus and stores in owner the menu that directly holds the
        // item. For "Modify a budget" this is the Budget submenu, not Management, hence the climb
        // through GetParent below.
        wxMenuItem* found = frame->menuBar->FindItem(item.id, &owner);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(found->GetItemLabelText(), wxGetTranslation(item.label)) << item.id;
        EXPECT_EQ(frame->menuBar->IsEnabled(item.id), item.enabled) << item.id;
        EXPECT_EQ(found->IsSubMenu(), item.submenu) << item.id;
        EXPECT_TRUE(found->GetHelp().empty()) << item.id;
        // Submenu items belong to a submenu of their top-level menu.
        wxMenu* top = owner;
        while (top->GetParent() != nullptr)
            top = top->GetParent();
        EXPECT_EQ(top, frame->*item.menu) << item.id;
    }
    // Nothing else: 46 ids, no separators.
    size_t total = 0;
    // The lambda calls itself, so it needs a named std::function captured by reference; a plain
    // auto variable could not be used inside its own initialiser.
    std::function<void(wxMenu*)> count = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            EXPECT_FALSE(item->IsSeparator());
            ++total;
            // An item that opens a submenu is counted itself, then its contents are. The submenu
            // of 10001 is left out, since its entries are not among the ids 10001 to 10046 that
            // make up the total of 46.
            if (item->IsSubMenu() && item->GetId() != 10001)
                count(item->GetSubMenu());
        }
    };
    for (size_t position = 0; position < 6; ++position)
        count(frame->menuBar->GetMenu(position));
    EXPECT_EQ(total, 46u);
}

TEST_F(FrameTest, CommandZoneControlsWithTheirCaptionsAndStates)
{
    enum Kind
    {
        Text,
        Check,
        Button,
        Picture,
        Combo
    };
    // One row per control, checked by id. The kind selects which class the window must have and
    // how its caption is read; shown and enabled are the control's own flags just after creation.
    struct Control
    {
        int id;
        Kind kind;
        const char* caption; // null: empty
        bool shown;
        bool enabled;
    };
    const Control controls[] = {
        {10047, Text, nullptr, false, true},
        {10048, Text, nullptr, true, true},
        {10049, Text, nullptr, false, true},
        {10050, Text, nullptr, true, true},
        {10051, Text, nullptr, false, true},
        {10052, Text, nullptr, false, true},
        {10053, Check, "Operations of previous month", false, true},
        {10054, Button, "Query", false, true},
        {10055, Button, "Reorder", false, false},
        {10056, Button, "Undo", false, false},
        {10057, Button, "Accounts", false, false},
        {10058, Check, "Bank statement (=> *)", false, true},
        {10059, Picture, nullptr, false, true},
        {10060, Button, "Validate Recon.", false, false},
        {10061, Text, nullptr, false, true},
        {10062, Text, nullptr, false, true},
        // Hidden until an account with a card shows its use.
        {10063, Text, "Current card use (last 30 days, all cards): ", false, true},
        {10064, Button, "0", false, true},
        {10065, Combo, "Search...", true, true},
        {10066, Button, "Search", false, false},
        {10067, Picture, nullptr, false, true},
        {10068, Picture, nullptr, false, true},
        {10069, Picture, nullptr, false, true},
        {10070, Picture, nullptr, false, true},
        {10071, Picture, nullptr, false, true},
        {10072, Picture, nullptr, false, true},
    };
    for (const Control& c : controls)
    {
        // FindWindow searches all descendants, so controls whose parent is a static box are found
        // from the frame as well.
        wxWindow* window = frame->FindWindow(c.id);
        ASSERT_NE(window, nullptr) << c.id;
        // The null test comes first because wxGetTranslation must not be handed a null caption; a
        // null row expects an empty text instead.
        const wxString expected = c.caption ? wxGetTranslation(c.caption) : wxString();
        switch (c.kind)
        {
        case Text:
            EXPECT_NE(dynamic_cast<wxStaticText*>(window), nullptr) << c.id;
            EXPECT_EQ(window->GetLabel(), expected) << c.id;
            break;
        case Check:
            // Checked with ASSERT because the static_cast on the next lines is only valid for this
            // class. The Text and Button cases need no such guard, as they call nothing beyond
            // wxWindow and wxControl.
            ASSERT_NE(dynamic_cast<wxCheckBox*>(window), nullptr) << c.id;
            EXPECT_FALSE(static_cast<wxCheckBox*>(window)->GetValue()) << c.id;
            EXPECT_EQ(static_cast<wxControl*>(window)->GetLabelText(), expected) << c.id;
            break;
        case Button:
            EXPECT_NE(dynamic_cast<wxButton*>(window), nullptr) << c.id;
            EXPECT_EQ(static_cast<wxControl*>(window)->GetLabelText(), expected) << c.id;
            break;
        case Picture:
            ASSERT_NE(dynamic_cast<wxBitmapButton*>(window), nullptr) << c.id;
            EXPECT_TRUE(static_cast<wxBitmapButton*>(window)->GetBitmapLabel().IsOk()) << c.id;
            break;
        case Combo:
            ASSERT_NE(dynamic_cast<wxComboBox*>(window), nullptr) << c.id;
            EXPECT_EQ(static_cast<wxComboBox*>(window)->GetValue(), expected);
            EXPECT_EQ(static_cast<wxComboBox*>(window)->GetCount(), 0u);
            // Without this style wxWidgets does not send wxEVT_TEXT_ENTER, and pressing Enter in
            // the box would not start a search.
            EXPECT_TRUE(window->HasFlag(wxTE_PROCESS_ENTER));
            break;
        }
        EXPECT_EQ(window->IsShown(), c.shown) << c.id;
        // IsThisEnabled ignores the parents, and IsShown likewise reports only the control's own
        // flag. The table therefore holds even if a containing box or the frame is hidden or
        // disabled.
        EXPECT_EQ(window->IsThisEnabled(), c.enabled) << c.id;
    }

    // The members point at these controls.
    EXPECT_EQ(frame->buttonComptes, frame->FindWindow(10057));
    EXPECT_EQ(frame->staticSoldeToDate, frame->FindWindow(10062));
    EXPECT_EQ(frame->bitmapButtonTransactionsPlus, frame->FindWindow(10072));
    // Children of the search box have the box as parent.
    EXPECT_EQ(frame->comboBoxSearch->GetParent(), frame->staticBoxSearch);
    EXPECT_EQ(frame->staticSoldeEngage->GetParent(), frame->staticBoxBalances);

    // Balance captions and tooltips.
    EXPECT_EQ(frame->staticCaptionToCome->GetLabel(), wxGetTranslation("To come"));
    EXPECT_EQ(frame->staticCaptionReconciled->GetLabel(), wxGetTranslation("Reconciled"));
    // This caption carries the stock id wxID_STATIC instead of one of its own, so it cannot stand
    // in the table above and is reached through its member.
    EXPECT_EQ(frame->staticCaptionToCome->GetId(), wxID_STATIC);
    EXPECT_EQ(frame->staticCCAssocie->GetToolTipText(),
              wxGetTranslation("Click this line to display this account"));
    EXPECT_EQ(frame->buttonEncoursCarte->GetToolTipText(), wxGetTranslation("Click for details"));
    EXPECT_EQ(frame->bitmapButtonExcel->GetToolTipText(), wxGetTranslation("Create an Excel file"));
    EXPECT_EQ(frame->buttonEncoursCarte->GetSize().GetWidth(), 100);

    // Nothing is in the list box yet; the list arrives at start-up.
    EXPECT_EQ(frame->sizerList->GetItemCount(), 0u);
    EXPECT_EQ(frame->sizerEntryGrid->GetItemCount(), 0u);
    EXPECT_EQ(frame->GetSizer(), frame->sizerFrame);
    EXPECT_EQ(frame->sizerFrame->GetItemCount(), 3u);
}

// Each Unbind must repeat the event type, handler, sink and id used at binding; a difference in
// one of them makes it return false. A successful call also removes the binding, and the last
// check relies on that: the second Unbind for staticSoldeEngage must find nothing left.
TEST_F(FrameTest, SixHandlersAreBoundOnTheirControls)
{
    // Unbind answers whether exactly this binding existed.
    EXPECT_TRUE(frame->staticCCAssocie->Unbind(wxEVT_LEFT_UP, &Accounts::OnCCAssocieLeftUp, frame,
                                               ID_STATIC_CC_ASSOCIE));
    EXPECT_TRUE(frame->buttonValiderSolde->Unbind(wxEVT_LEFT_DOWN, &Accounts::OnBUTTONValiderSoldeLeftDown,
                                                  frame, ID_BUTTON_VALIDER_SOLDE));
    EXPECT_TRUE(frame->buttonValiderSolde->Unbind(wxEVT_RIGHT_UP, &Accounts::OnBUTTONValiderSoldeRightUp,
                                                  frame, ID_BUTTON_VALIDER_SOLDE));
    EXPECT_TRUE(frame->staticSoldeEngage->Unbind(wxEVT_LEFT_UP, &Accounts::OnSoldeEngageLeftUp, frame,
                                                 ID_STATIC_SOLDE_ENGAGE));
    EXPECT_TRUE(frame->comboBoxSearch->Unbind(wxEVT_ENTER_WINDOW, &Accounts::OnComboSearchEnterWindow,
                                              frame, ID_COMBOBOX_SEARCH));
    EXPECT_TRUE(frame->comboBoxSearch->Unbind(wxEVT_SET_FOCUS, &Accounts::OnTEXTCTRLSearchSetFocus, frame,
                                              ID_COMBOBOX_SEARCH));
    // The static table holds none of them.
    EXPECT_FALSE(frame->staticSoldeEngage->Unbind(wxEVT_LEFT_UP, &Accounts::OnSoldeEngageLeftUp, frame,
                                                  ID_STATIC_SOLDE_ENGAGE));
}

TEST(FrameCreate, ScreenWidthClassesAndFonts)
{
    struct Case
    {
        int width;
        int baseFont;
        int buttonWidth;
    };
    // The widths sit on both sides of each limit: 1024 to 1366 gives font 9 and button width 50,
    // 1367 to 1919 gives 10 and 70, and 1920 gives 11 and 100. 1024 is also the narrowest screen
    // that Create accepts.
    const Case cases[] = {{1024, 9, 50}, {1366, 9, 50}, {1367, 10, 70}, {1919, 10, 70}, {1920, 11, 100}};
    TempDir home;
    for (const Case& c : cases)
    {
        Accounts* frame = new Accounts();
        frame->homeRoot = home.Path();
        // Must be set between construction and Create, since Create picks the width class from it.
        // This replaces the real screen of the machine running the test.
        frame->displaySize = wxSize(c.width, 900);
        ASSERT_TRUE(frame->Create(nullptr));
        // Stopped at once so that the start-up step, with its message, cannot run while the frame
        // is examined or disposed of.
        frame->timerStart.Stop();
        EXPECT_EQ(frame->textWidth, c.width);
        EXPECT_EQ(frame->baseFontSize, c.baseFont) << c.width;
        EXPECT_EQ(frame->buttonWidth, c.buttonWidth) << c.width;
        // All fonts are offsets from the base size: at 1920 the base is 11, so search is 12,
        // header 13 and large header 17.
        EXPECT_EQ(frame->searchFont.GetPointSize(), c.baseFont + 1);
        EXPECT_EQ(frame->headerFont.GetPointSize(), c.baseFont + 2);
        EXPECT_EQ(frame->headerFontLarge.GetPointSize(), c.baseFont + 6);
        EXPECT_EQ(frame->headerFontLarge.GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(frame->GetFont().GetPointSize(), c.baseFont + 1);
        // the screen's width is a floor, the caption is never cut
        frame->buttonUndo->InvalidateBestSize();
        // The best size is cached by wxWidgets, hence the invalidation before it is read. With a
        // class width of 50, a caption needing 64 pixels would give a minimum of 64, while one
        // needing 40 would stay at 50.
        EXPECT_EQ(frame->buttonUndo->GetMinSize().GetWidth(),
                  std::max(c.buttonWidth, frame->buttonUndo->GetBestSize().GetWidth()));
        EXPECT_FALSE(frame->stocksAccountShown);
        EXPECT_TRUE(frame->currentAccountShown);
        EXPECT_EQ(frame->GetId(), ID_ACCOUNTS);
        EXPECT_TRUE(frame->GetIcon().IsOk());
        DisposeFrame(frame);
    }
}

TEST(FrameCreate, StartUpTimerRunsOnceAfterCreate)
{
    TempDir home;
    Accounts* frame = new Accounts();
    frame->homeRoot = home.Path();
    int runs = 0;
    // Counts the start-ups and reports failure, so no database is opened. It captures runs by
    // reference, which is fine as the frame is disposed of before the variable goes out of scope.
    frame->startDataBaseHook = [&](const wxString&) {
        ++runs;
        return false;
    };
    ASSERT_TRUE(frame->Create(nullptr));
    // Create only arms the timer; the start-up work waits for the event loop, so nothing has run
    // yet at this point.
    EXPECT_TRUE(frame->timerStart.IsRunning());
    EXPECT_TRUE(frame->timerStart.IsOneShot());
    EXPECT_EQ(frame->timerStart.GetId(), ID_TIMER_START);
    EXPECT_EQ(frame->timerStart.GetInterval(), 100);
    // The first start greets the user, then opens the databases.
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return runs > 0; })),
                  AnswerMessage(wxOK));
    // The condition never holds, so this simply keeps the event loop going for a while longer. A
    // timer that fired again would raise the count above 1.
    testsupport::RunEventLoopUntil([] { return false; }, 300);
    EXPECT_EQ(runs, 1);
    DisposeFrame(frame);
}

// Uses 1023, one pixel below the limit. Create must show the message, return false, release what
// the constructor had allocated and leave the frame to be destroyed by the event loop.
TEST(FrameCreate, NarrowScreenIsRefusedAndTheFrameGoes)
{
    TempDir home;
    Accounts* frame = new Accounts();
    frame->homeRoot = home.Path();
    frame->displaySize = wxSize(1023, 768);
    SeenMessage seen;
    // Starts as true, so that a false afterwards can only come from the call itself.
    bool created = true;
    wxTEST_DIALOG(created = frame->Create(nullptr), AnswerMessage(wxOK, &seen));
    EXPECT_FALSE(created);
    EXPECT_EQ(seen.text, "This program requires a screen with a width of at least 1024 pixels; your "
                         "screen is 1023 pixels wide");
    EXPECT_EQ(seen.caption, "Message");
    // Nothing runs after the refusal: no start-up, nothing left open.
    EXPECT_TRUE(frame->IsClosing());
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(frame->timerStart.IsRunning());
    // Null here means released: the constructor had already allocated both databases, as the first
    // test of this file shows.
    EXPECT_EQ(frame->db, nullptr);
    EXPECT_EQ(frame->globalDb, nullptr);
    EXPECT_EQ(frame->locale, nullptr);
    // The id is copied before the events run, because a closed top-level window is deleted while
    // they are processed and the frame pointer must not be used after that. The search by id then
    // proves that it is gone.
    wxWindowID id = frame->GetId();
    testsupport::RunPendingEvents();
    EXPECT_EQ(wxWindow::FindWindowById(id), nullptr);
    EXPECT_FALSE(wxFileName::DirExists(home.Path() + "Desktop"));
}

// Pictures and icons are looked up by name in two separate sets, and neither needs a window. A
// name outside the set, including one that belongs to the other, gives an object whose IsOk is
// false.
TEST(FrameCreate, PicturesAndIconByName)
{
    Accounts* frame = new Accounts();
    const struct
    {
        const char* name;
        int size;
    } pictures[] = {{"AddDoc48.xpm", 48}, {"printer_new.xpm", 48}, {"xls.xpm", 48},
                    {"minus.xpm", 16},    {"plus.xpm", 16}};
    for (const auto& picture : pictures)
    {
        const wxBitmap bitmap = frame->GetBitmapResource(picture.name);
        ASSERT_TRUE(bitmap.IsOk()) << picture.name;
        EXPECT_EQ(bitmap.GetWidth(), picture.size);
        EXPECT_EQ(bitmap.GetHeight(), picture.size);
    }
    EXPECT_FALSE(frame->GetBitmapResource("doz32.xpm").IsOk());
    EXPECT_FALSE(frame->GetBitmapResource("other.xpm").IsOk());
    const wxIcon icon = frame->GetIconResource("doz32.xpm");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_FALSE(frame->GetIconResource("AddDoc48.xpm").IsOk());
    frame->ReleaseResources();
    delete frame;
}

// The accounts button needs more than one account, and the validation button needs at least one
// reconciled entry not yet validated. With 1 and 0 both stay disabled; with 2 and 3 both open.
TEST_F(FrameTest, EnableControlsOpensTheMenusAndTheCommandZone)
{
    frame->nbAccounts = 1;
    frame->nbRapprochesNonValides = 0;
    frame->EnableControls();
    // Five menus are enough to check, as the sixth, Help, is already enabled after creation.
    for (size_t position = 0; position < 5; ++position)
        EXPECT_TRUE(frame->menuBar->IsEnabledTop(position));
    EXPECT_TRUE(frame->buttonInterro->IsEnabled());
    EXPECT_TRUE(frame->buttonOrdonner->IsEnabled());
    EXPECT_TRUE(frame->comboBoxSearch->IsEnabled());
    EXPECT_FALSE(frame->buttonComptes->IsEnabled());
    EXPECT_FALSE(frame->buttonValiderSolde->IsEnabled());

    frame->nbAccounts = 2;
    frame->nbRapprochesNonValides = 3;
    frame->EnableControls();
    EXPECT_TRUE(frame->buttonComptes->IsEnabled());
    EXPECT_TRUE(frame->buttonValiderSolde->IsEnabled());
    // It disables nothing.
    frame->nbAccounts = 0;
    frame->EnableControls();
    EXPECT_TRUE(frame->buttonComptes->IsEnabled());
}

// The windows have no parent and are found by their ids alone. The lookups follow the call without
// running the event loop, so a destruction that was merely queued would fail here.
TEST_F(FrameTest, CloseOpenReportsDestroysReportAndDetailWindows)
{
    new wxFrame(nullptr, 10498, "Report");
    new wxDialog(nullptr, 10218, "List of transactions");
    new wxFrame(nullptr, 10400, "Other");
    frame->CloseOpenReports();
    EXPECT_EQ(wxWindow::FindWindowById(10498), nullptr);
    EXPECT_EQ(wxWindow::FindWindowById(10218), nullptr);
    wxWindow* other = wxWindow::FindWindowById(10400);
    ASSERT_NE(other, nullptr);
    // Nothing open: nothing happens.
    frame->CloseOpenReports();
    // The call must leave this window alone, so the test has to delete it itself.
    delete other;
}

TEST_F(FrameTest, PaintMeasuresCategoriesInTwoPartsAndThirdParties)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // The expected widths are measured on this same DC, so they match only while the font stays
    // the one the frame measures with.
    dc.SetFont(frame->applicationFont);
    const auto width = [&](const wxString& text) { return dc.GetTextExtent(text).GetWidth(); };

    // No categories, no third parties.
    frame->MeasureListTexts(dc);
    // With empty lists the category width is 0 rather than that of a default text, and the
    // third-party width is just its margin of 10. The full text width is then shared out by 17.
    EXPECT_EQ(frame->paintTextWidth, 0);
    EXPECT_EQ(frame->paintValue1, frame->textWidth / 17);
    EXPECT_EQ(frame->paintValue2, dc.GetTextExtent("December").GetHeight() + 5);
    EXPECT_EQ(frame->paintTextWidth2, 10);

    // A long path is measured as its main part with the colon and its
    // sub-category, never as a whole.
    const wxString main = "Maintenance and repairs of the house:";
    const wxString sub = "Plumbing";
    frame->categoryNames.Add(main + sub);
    frame->categoryNames.Add("Car");
    frame->tiers.Add("Shop");
    frame->tiers.Add("A much longer third party");
    frame->MeasureListTexts(dc);
    // "All accounts" competes too, although it is not in the list. If the widest were 200, the
    // result would be 240 with its extra fifth, and at a text width of 1024 the next line would
    // give (1024 - 240) / 17 = 46 in whole numbers.
    const int widest = std::max({width(main), width(sub), width("Car"), width("All accounts")});
    EXPECT_EQ(frame->paintTextWidth, widest + widest / 5);
    EXPECT_EQ(frame->paintValue1, (frame->textWidth - frame->paintTextWidth) / 17);
    EXPECT_EQ(frame->paintTextWidth2, width("A much longer third party") + 10);
}

// Every category and third party is measured when a report asks, never at
// a paint: a paint of the window measures nothing.
TEST_F(FrameTest, ListTextsAreMeasuredForTheReportsNotAtEachPaint)
{
    frame->categoryNames.Add("Food and drinks:Bakery");
    frame->tiers.Add("Shop");
    frame->Show();
    frame->firstPaint = true;
    frame->listFilled = true;
    // A measured width is never negative, so -1 survives only if no measurement has taken place.
    frame->paintTextWidth = -1;
    frame->Refresh();
    // Refresh only marks the window for painting; Update asks for the paint at once, and the event
    // loop afterwards lets late paints through.
    frame->Update();
    testsupport::RunEventLoopUntil([] { return false; }, 200);
    EXPECT_EQ(frame->paintTextWidth, -1);

    frame->MeasureListTexts();
    // Both results are copied because the second measurement overwrites the same fields. The
    // version without a DC must agree with one given a client DC of the frame, and
    // MeasureLineHeight must return the same height on its own.
    const int byReport = frame->paintTextWidth;
    const int lineHeight = frame->paintValue2;
    wxClientDC dc(frame);
    frame->MeasureListTexts(dc);
    EXPECT_EQ(byReport, frame->paintTextWidth);
    EXPECT_GT(byReport, 0);
    EXPECT_EQ(frame->MeasureLineHeight(), lineHeight);
}
