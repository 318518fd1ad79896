// The reference-list dialogs as a user meets them: real controls under
// Xvfb, message boxes answered, nothing cut off.

#include "fixture.h"
#include "keys.h"
#include "messages.h"

#include "foundation/lettres.h"
#include "foundation/text.h"
#include "thirdparties/bank.h"
#include "thirdparties/bank_edits.h"
#include "thirdparties/gestionprototypes.h"
#include "thirdparties/gestiontiers.h"
#include "thirdparties/instruments.h"
#include "thirdparties/mostfrequentthirdparties.h"
#include "thirdparties/prototype.h"
#include "thirdparties/thirdparty_edits.h"
#include "view/transactionlist.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdio>

using namespace testsupport;
using namespace thirdpartiestest;

namespace
{

// Drives the real reference-list dialogs with synthetic events and checks that controls, dialog
// fields, shared lists and the year's tables agree after each action. Small helpers reach controls
// by id, and DialogTest adds a visible owner frame to the databases of YearsTest. Tables and lists
// are filled first, then handed to a dialog as pointers in its dtx, which must be complete before
// TransferDataToWindow reads it. Modeless dialogs are driven straight from the test body, while
// the prototype editor runs modally and is driven by a callback queued beforehand. A click that
// opens a message box or the letter picker is wrapped in wxTEST_DIALOG, which supplies the answer.
bool Enabled(wxWindow* dialog, int id)
{
    return dialog->FindWindow(id)->IsEnabled();
}

// Builds the list event by hand and gives it to the dialog's handler, so no pointer position or
// visible row is needed. ProcessEvent returns once the handler has run, so the caller can check
// the result on the next line.
void RightClick(wxDialog* dialog, int listId, long row)
{
    wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, listId);
    event.SetEventObject(dialog->FindWindow(listId));
    event.SetIndex(row);
    dialog->GetEventHandler()->ProcessEvent(event);
}

void Type(wxDialog* dialog, int id, const wxString& text)
{
    // SetValue sends a text event, which ChangeValue would not, so the dialog's own text handler
    // runs as it does for a user. The id must belong to a wxTextCtrl of this dialog.
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id))->SetValue(text);
}

// Reads what the box shows after the dialog's handler may have rewritten it: typing "new shop"
// reads back as "New Shop".
wxString Text(wxDialog* dialog, int id)
{
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id))->GetValue();
}

// Answers the letter picker with a letter.
class PickLetter : public wxExpectModalBase<Lettres, PickLetter>
{
public:
    explicit PickLetter(int letter) : letter(letter) {}

protected:
    // The modal hook of wxWidgets hands this value back as the result of ShowModal without the
    // picker appearing, so the letter travels as the return code, 'Z' as 90.
    int OnInvoked(Lettres*) const override { return letter; }

private:
    int letter;
};

// Base for the dialog tests: every dialog is created as a child of one frame, so a fixture that
// makes its dialog on the heap must destroy it before this TearDown destroys the frame.
class DialogTest : public YearsTest
{
protected:
    void SetUp() override
    {
        YearsTest::SetUp();
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(400, 300));
        owner->Show();
    }
    void TearDown() override
    {
        owner->Destroy();
        // Destroy only marks a top-level window for deletion. The pending events are run here so
        // that the frame, and a dialog destroyed just before it, can go before the base fixture is
        // torn down.
        RunPendingEvents();
        YearsTest::TearDown();
    }

    template <class Dialog>
    void ShowDialog(Dialog& dialog)
    {
        // Fills the controls from dtx, so the caller must have set every field it needs by now.
        dialog.TransferDataToWindow();
        // Shown without a modal loop: control comes back at once and the test itself sends the
        // next events.
        dialog.Show();
        RunPendingEvents();
    }

    // Released through Destroy, never with delete, as wxWidgets requires of a top-level window.
    wxFrame* owner = nullptr;
};

} // namespace

// The five names each serve a case: "bakery" is stored in a form the name box would capitalise,
// "Edf " ends in a blank, and Garage alone has infos, on two lines, and a transaction.
class ThirdPartyDialog : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* name : {"Apple", "bakery", "Edf ", "Garage", "Zoo"})
            AddThirdParty(year, name, wxString(name) == "Garage" ? "line one\nline two" : "", &tiers);
        // One transaction is enough to make Garage undeletable, which the delete test relies on.
        AddMovements(year, {{"Garage"}});
        dialog = new GestionTiers(owner);
        // The dialog gets addresses of the fixture's own objects, so whatever it changes in the
        // tables or in tiers can be read here without asking the dialog.
        dialog->dtx.Database = &year;
        dialog->dtx.GlobalDatabase = &global;
        dialog->dtx.YearDatabases = &files;
        dialog->dtx.ThirdPartyList = &tiers;
        dialog->dtx.Font = *wxNORMAL_FONT;
        dialog->dtx.OddRowColour = wxColour(220, 255, 255);
        dialog->dtx.EvenRowColour = wxColour(255, 220, 220);
        ShowDialog(*dialog);
    }
    void TearDown() override
    {
        // The dialog is a child of the owner frame, so it has to go first; destroying the frame
        // would take it along.
        dialog->Destroy();
        DialogTest::TearDown();
    }
    // Column 0 holds the stored name and column 1 its infos.
    wxString Cell(long row, long column) { return dialog->listTiers->Cell(row, column); }

    // The tests use a name's index in this array as its row in the list control, so both must keep
    // the same order.
    wxArrayString tiers;
    GestionTiers* dialog = nullptr;
};

TEST_F(ThirdPartyDialog, ListsNamesWithInfosOnOneLine)
{
    EXPECT_EQ(dialog->labelCount->GetLabel(), "5 items");
    ASSERT_EQ(dialog->listTiers->RowCount(), 5);
    const long garage = tiers.Index("Garage");
    EXPECT_EQ(Cell(garage, 0), "Garage");
    // The stored line break appears as a blank, since a list row has a single line.
    EXPECT_EQ(Cell(garage, 1), "line one line two");
    // Rows count from zero, so the first visible row takes EvenRowColour and the second
    // OddRowColour.
    EXPECT_EQ(dialog->listTiers->GetItemBackgroundColour(0), wxColour(255, 220, 220));
    EXPECT_EQ(dialog->listTiers->GetItemBackgroundColour(1), wxColour(220, 255, 255));
    EXPECT_FALSE(dialog->buttonHarmonize->IsShown());
    ExpectNothingCutOff(dialog);
}

TEST_F(ThirdPartyDialog, ButtonRulesFollowTheChoiceAndTheBoxes)
{
    // Nothing is chosen and both boxes are empty at this point, so there is nothing to add, modify
    // or delete.
    for (int id : {ID_BUTTON_ADD_TIERS, ID_BUTTON_MODIFY_TIERS, ID_BUTTON_DELETE_TIERS})
        EXPECT_FALSE(Enabled(dialog, id));
    Type(dialog, ID_TEXTCTRL_TIERS_TR, "new shop");
    // The text handler has already capitalised the name while it was being typed.
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_TIERS_TR), "New Shop");
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_ADD_TIERS));
    Type(dialog, ID_TEXTCTRL_TIERS_TR, "");

    // A name stored in another form is shown written and can be renamed.
    RightClick(dialog, ID_LISTCTRL_TIERS, tiers.Index("bakery"));
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_TIERS_TR), "Bakery");
    // The box shows "Bakery" while the table holds "bakery", so the choice alone counts as a
    // changed name: Modify is on before anything is typed, and Delete is off because the box no
    // longer matches the stored name.
    EXPECT_TRUE(dialog->nameChanged);
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_MODIFY_TIERS));
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_DELETE_TIERS));

    // Looked up once for the whole test, which holds because no row is added or removed in it.
    const long garage = tiers.Index("Garage");
    RightClick(dialog, ID_LISTCTRL_TIERS, garage); // written as stored
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_MODIFY_TIERS));
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_DELETE_TIERS));
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_INFO_TR), "line one\nline two");
    // A change of infos alone is enough to turn Modify on; the name still matches the stored one.
    Type(dialog, ID_TEXTCTRL_INFO_TR, "new info");
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_MODIFY_TIERS));
    ExpectNothingCutOff(dialog);

    // Emptied name: the row loses its highlight, Delete and Modify are off.
    Type(dialog, ID_TEXTCTRL_TIERS_TR, "");
    EXPECT_EQ(dialog->listTiers->SelectedRows().size(), 0u);
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_DELETE_TIERS));
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_MODIFY_TIERS));
    // Blanks do not count as a name, so Modify stays off just as for an empty box.
    Type(dialog, ID_TEXTCTRL_TIERS_TR, "   ");
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_MODIFY_TIERS));

    // The row clicked last, clicked again, is unchosen; once more, chosen.
    RightClick(dialog, ID_LISTCTRL_TIERS, garage);
    // Emptying the box took the highlight away, but Garage remained the row clicked last. The
    // click therefore releases it instead of choosing it, and selectedRow goes to -1.
    EXPECT_EQ(dialog->selectedRow, -1);
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_TIERS_TR), "");
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_MODIFY_TIERS));
    RightClick(dialog, ID_LISTCTRL_TIERS, garage);
    EXPECT_EQ(dialog->selectedRow, garage);
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_TIERS_TR), "Garage");
}

TEST_F(ThirdPartyDialog, AddDeleteAndModifyThroughTheButtons)
{
    Type(dialog, ID_TEXTCTRL_TIERS_TR, "l'atelier");
    Type(dialog, ID_TEXTCTRL_INFO_TR, "a\nb");
    ClickButton(dialog, ID_BUTTON_ADD_TIERS);
    // The doubled apostrophe is SQL's way to write one, so this looks for L'Atelier, the
    // capitalised form of what was typed. The line break in the infos is stored as it is.
    EXPECT_EQ(Scalar(year, "SELECT InfoDivers FROM Tiers WHERE Tier='L''Atelier'"), "a\nb");
    EXPECT_NE(tiers.Index("L'Atelier"), wxNOT_FOUND);
    // Five names from SetUp and the new one.
    EXPECT_EQ(dialog->listTiers->RowCount(), 6);

    Type(dialog, ID_TEXTCTRL_TIERS_TR, "Zoo");
    // ExpectMessage checks the text and closes the box; without the wrapper the message would wait
    // for a user.
    wxTEST_DIALOG(ClickButton(dialog, ID_BUTTON_ADD_TIERS), ExpectMessage("Third party already in the list"));
    Type(dialog, ID_TEXTCTRL_TIERS_TR, "");

    // Delete acts on the chosen stored name, never on the box's text.
    const long edf = tiers.Index("Edf ");
    RightClick(dialog, ID_LISTCTRL_TIERS, edf);
    // Capitalising leaves the trailing blank alone, so the box equals the stored name and Delete
    // is allowed, unlike for "bakery".
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_TIERS_TR), "Edf ");
    ClickButton(dialog, ID_BUTTON_DELETE_TIERS);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Tiers WHERE Tier='Edf '"), 0);
    EXPECT_EQ(tiers.Index("Edf "), wxNOT_FOUND);
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_DELETE_TIERS));

    // The index is looked up after the deletion because "Edf " stood before Garage, and its
    // removal moved Garage up by one row.
    const long garage = tiers.Index("Garage");
    RightClick(dialog, ID_LISTCTRL_TIERS, garage);
    wxTEST_DIALOG(ClickButton(dialog, ID_BUTTON_DELETE_TIERS),
                  ExpectMessage("'Garage' cannot be removed since it is used in transactions"));
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Tiers WHERE Tier='Garage'"), 1);

    // Rename in every year; the list follows.
    Type(dialog, ID_TEXTCTRL_TIERS_TR, "Garage du Port");
    ClickButton(dialog, ID_BUTTON_MODIFY_TIERS);
    EXPECT_TRUE(dialog->dtx.ReloadAccount);
    // The caller learns of the rename through dtx: ReloadAccount asks for fresh transactions and
    // RenamedTo lists the new names.
    EXPECT_EQ(Strings(dialog->dtx.RenamedTo), std::vector<std::string>{"Garage du Port"});
    EXPECT_EQ(Scalar(year, "SELECT Tier FROM Mouvements"), "Garage du Port");
    EXPECT_NE(tiers.Index("Garage du Port"), wxNOT_FOUND);
    // The choice is dropped after a change, so a second press of Modify cannot act on the renamed
    // row.
    EXPECT_EQ(dialog->selectedRow, -1);
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_MODIFY_TIERS));
}

// The keyboard chooses a row as the right click does: the arrows choose the
// row they reach, Enter keeps it chosen, and Modify and Delete follow.
TEST_F(ThirdPartyDialog, TheArrowsAndEnterChooseARow)
{
    // Key presses only reach the window that has the keyboard, so the test stops here if the
    // dialog cannot get it.
    ASSERT_TRUE(GiveKeyboard(dialog));
    dialog->listTiers->SetFocus();
    RunPendingEvents();
    for (int key : {WXK_DOWN, WXK_DOWN, WXK_RETURN, WXK_SPACE})
        PressKey(key);
    // Keys come in through the event loop, so the result is waited for, for at most three seconds,
    // rather than read at once.
    RunEventLoopUntil([&] { return dialog->selectedRow >= 0; }, 3000);
    // The row reached is read back instead of being fixed in the test, and the later checks are
    // relative to it.
    const int row = dialog->selectedRow;
    ASSERT_GE(row, 0);
    // The box shows the capitalised name, so the cell goes through the same function before the
    // comparison; for "bakery" the plain texts would differ.
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_TIERS_TR), Capitalisation(Cell(row, 0)));
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_DELETE_TIERS));
    PressKey(WXK_UP);
    RunEventLoopUntil([&] { return dialog->selectedRow == row - 1; }, 3000);
    EXPECT_EQ(dialog->selectedRow, row - 1);
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_TIERS_TR), Capitalisation(Cell(row - 1, 0)));
}

TEST_F(ThirdPartyDialog, LetterJumpScrollsWithoutChoosing)
{
    // Mid 00 to Mid 79 bring the list to 85 rows, enough for it to scroll.
    for (int i = 0; i < 80; ++i)
        AddThirdParty(year, wxString::Format("Mid %02d", i), "", &tiers);
    // The names were added to the table and the array behind the dialog's back, so the list has to
    // be filled again before it can jump to them.
    dialog->TransferDataToWindow();
    RunPendingEvents();
    // A match among the last rows: the list ends on its last row.
    wxTEST_DIALOG(ClickButton(dialog, ID_BUTTON_TIERS_LETTRES), PickLetter('Z'));
    // The first visible row plus the rows of a page must reach the row count. With 85 rows and a
    // page of 20, for example, the top row has to be 65 or later.
    EXPECT_GE(dialog->listTiers->GetTopItem() + dialog->listTiers->GetCountPerPage(),
              dialog->listTiers->RowCount());
    EXPECT_EQ(dialog->selectedRow, -1);
    // Otherwise the first match is on top.
    wxTEST_DIALOG(ClickButton(dialog, ID_BUTTON_TIERS_LETTRES), PickLetter('M'));
    EXPECT_EQ(dialog->listTiers->GetTopItem(), tiers.Index("Mid 00"));
    // No name starts with Q, so the list stays where the previous jump left it.
    wxTEST_DIALOG(ClickButton(dialog, ID_BUTTON_TIERS_LETTRES), PickLetter('Q'));
    EXPECT_EQ(dialog->listTiers->GetTopItem(), tiers.Index("Mid 00"));
    EXPECT_EQ(dialog->selectedRow, -1);
}

// Uses the plain DialogTest fixture so that the list holds just these 3000 names and its rows can
// be foretold.
TEST_F(DialogTest, ThirdPartyDialogOpensOverThreeThousandNamesQuickly)
{
    wxArrayString tiers;
    // One transaction around the inserts; otherwise SQLite would commit each of the 3000
    // statements separately, which is slow on a disk.
    year.Begin();
    for (int i = 0; i < 3000; ++i)
        Exec(year, wxString::Format("INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Name %04d', 'info %d')", i, i));
    year.Commit();
    // The array is read in the table's sorted order. The numbers are padded to four digits, so
    // text order is also number order.
    wxSQLite3ResultSet rows = year.ExecuteQuery("SELECT Tier FROM Tiers ORDER BY Tier");
    while (rows.NextRow())
        tiers.Add(rows.GetAsString(0));
    // Ends the query so that its statement is not left open on the database while the dialog reads
    // it.
    rows.Finalize();
    GestionTiers dialog(owner);
    dialog.dtx.Database = &year;
    dialog.dtx.GlobalDatabase = &global;
    dialog.dtx.ThirdPartyList = &tiers;
    dialog.dtx.Font = *wxNORMAL_FONT;
    wxStopWatch watch;
    // Called directly and without showing the window, so the time covers the filling and not the
    // drawing.
    dialog.TransferDataToWindow();
    const long ms = watch.Time();
    // Goes into the XML report of GoogleTest, where the figure can be followed from run to run.
    RecordProperty("fill_ms", static_cast<int>(ms));
    std::printf("third-party dialog filled with 3000 names in %ld ms\n", ms);
    EXPECT_EQ(dialog.listTiers->RowCount(), 3000);
    // The last row must pair Name 2999 with its own infos, which would show a mismatch between
    // names and infos.
    EXPECT_EQ(dialog.listTiers->Cell(2999, 1), "info 2999");
    EXPECT_LT(ms, 1000) << "generous bound for a loaded machine; the benchmark gives the figure";
}

// Adds nothing to the base; it only gives its test a suite name of its own.
class ShortlistDialog : public DialogTest
{
};

TEST_F(ShortlistDialog, DeleteTwiceAndRegenerate)
{
    AddMovements(year, std::vector<TestMovement>(12, TestMovement{"Gym"}));
    AddMovements(year, std::vector<TestMovement>(4, TestMovement{"O'Neil"}));
    wxArrayString shortlist;
    shortlist.Add("Gym");
    shortlist.Add("O'Neil");
    // The table starts with Gym alone while the list in memory holds both names, so the two are
    // checked separately below.
    Exec(year, "INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Gym', 12)");
    MostFrequentThirdParties dialog(owner);
    dialog.dtx.Database = &year;
    dialog.dtx.GlobalDatabase = &global;
    dialog.dtx.ExerciseBaseFile = File(2025);
    dialog.dtx.CurrentMonth = 5;
    dialog.dtx.CurrentYear = 2025;
    // One array plays both parts, so a removal made through either pointer shows in the same
    // place.
    dialog.dtx.Shortlist = dialog.dtx.ShortlistToTrim = &shortlist;
    dialog.dtx.Font = *wxNORMAL_FONT;
    ShowDialog(dialog);
    ExpectNothingCutOff(&dialog);
    // Whether a row is chosen on opening is left open; the rule is that Delete is on exactly when
    // one is.
    EXPECT_EQ(dialog.buttonMFTDelete->IsEnabled(), dialog.listBoxMFTiers->GetSelection() != wxNOT_FOUND);

    dialog.listBoxMFTiers->SetSelection(1);
    // SetSelection sends no event of its own, so the one a click would send is built by hand with
    // the row it stands for.
    wxCommandEvent selected(wxEVT_LISTBOX, ID_LISTBOX_MF_TIERS);
    selected.SetInt(1);
    dialog.GetEventHandler()->ProcessEvent(selected);
    ClickButton(&dialog, ID_BUTTON_MFT_DELETE);
    EXPECT_EQ(Strings(shortlist), std::vector<std::string>{"Gym"});
    ClickButton(&dialog, ID_BUTTON_MFT_DELETE); // nothing chosen: nothing happens
    EXPECT_EQ(Strings(shortlist), std::vector<std::string>{"Gym"});
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MostUsedTiers"), 1);

    // Two rounds show that regenerating replaces the list: if it appended, the second round would
    // leave more than two names.
    for (int round = 0; round < 2; ++round)
    {
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_MFT_REGENERATE),
                      ExpectMessage("The list of most used third party was regenerated"));
        EXPECT_EQ(Strings(shortlist), (std::vector<std::string>{"Gym", "O'Neil"}));
        EXPECT_EQ(dialog.listBoxMFTiers->GetCount(), 2u);
    }
    // The table keeps Gym, with 12 transactions, but not O'Neil, with 4, although the list in
    // memory shows both.
    EXPECT_EQ(Rows(year, "SELECT Tier FROM MostUsedTiers"), std::vector<std::string>{"Gym"});
}

// Shared data for the editor of one remembered default and for the list of them: three defaults,
// of which Bar has no bank.
class PrototypeDialogs : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        AddBank(year, "Alpha", &banks);
        AddBank(year, "Poste", &banks);
        AddPrototype(year, "Bar", "Card debit", "Leisure", "");
        AddPrototype(year, "O'Neil", "Check", "Food:Market", "Poste");
        AddPrototype(year, "Zeta", "Direct debit", "Home", "Alpha");
        for (const char* category : {"Food", "Food:Market", "Home", "Leisure"})
            categories.Add(category);
        // Card debit is left out although Bar uses it, so the instruments on offer are fewer than
        // the terms that can be translated.
        instruments.Add("Check");
        instruments.Add("Direct debit");
        // english and local are matched by index: 0 is Check and Chèque, 1 Direct debit and
        // Prélèvement, 2 Card debit and Carte. Both must be filled in the same order.
        english.Add("Check");
        english.Add("Direct debit");
        english.Add("Card debit");
        local.Add(U("Chèque"));
        local.Add(U("Prélèvement"));
        local.Add("Carte");
    }
    // Prepares the editor's input for one row; shown is the instrument in the local language, as
    // the user sees it. The pointers refer to members of the fixture, which outlive the dialog.
    PrototypeDTX EditorData(const wxString& tier, const wxString& shown, const wxString& category, bool bank)
    {
        PrototypeDTX data;
        data.Database = &year;
        data.BankList = &banks;
        data.InstrumentList = &instruments;
        data.CategoryList = &categories;
        data.DbTermsEnglish = &english;
        data.DbTermsLocal = &local;
        data.Font = *wxNORMAL_FONT;
        data.ShowBank = bank;
        data.Tier = tier;
        data.Instrument = shown;
        data.Categorie = category;
        return data;
    }
    // The same data for the list dialog; the flag decides whether the bank column is there.
    GestionPrototypesDTX ListData(bool bank)
    {
        GestionPrototypesDTX data;
        data.Database = &year;
        data.BankList = &banks;
        data.ShowBankColumn = bank;
        data.DbTermsEnglish = &english;
        data.DbTermsLocal = &local;
        data.Font = *wxNORMAL_FONT;
        data.OddRowColour = wxColour(220, 255, 255);
        data.EvenRowColour = wxColour(255, 220, 220);
        data.CategoryList = &categories;
        data.InstrumentList = &instruments;
        return data;
    }
    wxArrayString banks, categories, instruments, english, local;
};

TEST_F(PrototypeDialogs, EditorOkWithoutAChoiceLeavesTheRowUnchanged)
{
    for (bool bank : {true, false})
    {
        SCOPED_TRACE(bank);
        // Reading in rowid order also reveals a row that was deleted and written again: O'Neil is
        // the middle row and would move to the end.
        const std::vector<std::string> before = Rows(year, "SELECT * FROM MouvementsType ORDER BY rowid");
        Prototype editor(owner);
        editor.dtx = EditorData("O'Neil", wxString::FromUTF8("Chèque"), "Food:Market", bank);
        // ShowModal does not return until the dialog ends, so the checks are queued first and run
        // inside its event loop. The click on OK at the end is what lets the test go on.
        editor.CallAfter([&] {
            ExpectNothingCutOff(&editor);
            EXPECT_EQ(editor.comboBanks->IsShown(), bank);
            if (bank)
            {
                EXPECT_EQ(editor.comboBanks->GetValue(), "Poste");
            }
            EXPECT_EQ(editor.choiceInstruments->GetCount(), 2u);
            // The current instrument is not preselected, so OK without a choice has to fall back
            // on the one passed in.
            EXPECT_EQ(editor.choiceInstruments->GetSelection(), wxNOT_FOUND);
            ClickButton(&editor, wxID_OK);
        });
        EXPECT_EQ(editor.ShowModal(), wxID_OK);
        EXPECT_EQ(Rows(year, "SELECT * FROM MouvementsType ORDER BY rowid"), before);
        // The local word passed in comes back as the stored term, Chèque as Check.
        EXPECT_EQ(editor.dtx.Instrument, "Check");
        // The bank survives even in the round where its control is hidden.
        EXPECT_EQ(editor.dtx.Banque, "Poste");
    }
}

TEST_F(PrototypeDialogs, EditorWritesWhatIsChosenAndAbandonWritesNothing)
{
    Prototype editor(owner);
    editor.dtx = EditorData("Zeta", wxString::FromUTF8("Prélèvement"), "Home", true);
    editor.CallAfter([&] {
        editor.choiceInstruments->SetSelection(0);
        // Choosing from code is silent, so the event that tells the editor is sent by hand; the
        // same goes for the bank below.
        wxCommandEvent chosen(wxEVT_CHOICE, ID_CHOICE_INSTRUMENTS);
        editor.GetEventHandler()->ProcessEvent(chosen);
        // A sub-category gives its main category and its name.
        wxTreeItemIdValue cookie;
        wxTreeItemId food = editor.treeCategories->GetFirstChild(editor.categoryRoot, cookie);
        // wxTreeCtrl needs a separate cookie for each level that is walked.
        wxTreeItemIdValue subCookie;
        // SelectItem sends the tree's own selection event, so none is built here. The first child
        // of Food is Market, which is written as Food:Market.
        editor.treeCategories->SelectItem(editor.treeCategories->GetFirstChild(food, subCookie));
        editor.comboBanks->SetSelection(1);
        wxCommandEvent bank(wxEVT_COMBOBOX, ID_COMBO_PT_BANKS);
        editor.GetEventHandler()->ProcessEvent(bank);
        ClickButton(&editor, wxID_OK);
    });
    ASSERT_EQ(editor.ShowModal(), wxID_OK);
    EXPECT_EQ(Rows(year, "SELECT * FROM MouvementsType WHERE Tier='Zeta'"),
              std::vector<std::string>{"Zeta|Check|Food:Market|Poste"});

    // Taken after the first edit, so that edit is part of the expected state.
    const std::vector<std::string> before = Rows(year, "SELECT * FROM MouvementsType ORDER BY rowid");
    Prototype again(owner);
    again.dtx = EditorData("Bar", "Carte", "Leisure", true);
    again.CallAfter([&] {
        // Would turn Bar's Card debit into Direct debit if Cancel wrote anything.
        again.choiceInstruments->SetSelection(1);
        wxCommandEvent chosen(wxEVT_CHOICE, ID_CHOICE_INSTRUMENTS);
        again.GetEventHandler()->ProcessEvent(chosen);
        ClickButton(&again, wxID_CANCEL);
    });
    EXPECT_EQ(again.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Rows(year, "SELECT * FROM MouvementsType ORDER BY rowid"), before);
}

TEST_F(PrototypeDialogs, ListColumnsAndDeleteTwice)
{
    for (bool bank : {true, false})
    {
        GestionPrototypes list(owner);
        list.dtx = ListData(bank);
        ShowDialog(list);
        // Hiding the bank takes the column away rather than leaving it empty.
        EXPECT_EQ(list.listPrototypes->GetColumnCount(), bank ? 4 : 3);
        // Row 1 is O'Neil, stored as Check and shown in the local language.
        EXPECT_EQ(list.listPrototypes->Cell(1, 1), wxString::FromUTF8("Chèque"));
        EXPECT_EQ(list.listPrototypes->GetItemBackgroundColour(0), wxColour(255, 220, 220));
        ExpectNothingCutOff(&list);
    }
    GestionPrototypes list(owner);
    list.dtx = ListData(false);
    ShowDialog(list);
    EXPECT_FALSE(list.buttonDelete->IsEnabled());
    list.listPrototypes->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, ID_LISTCTRL_PROTOTYPES);
    selected.SetIndex(0);
    list.GetEventHandler()->ProcessEvent(selected);
    EXPECT_TRUE(list.buttonDelete->IsEnabled());
    ClickButton(&list, ID_BUTTON_GP_DELETE);
    EXPECT_EQ(Rows(year, "SELECT Tier FROM MouvementsType ORDER BY Tier"),
              (std::vector<std::string>{"O'Neil", "Zeta"}));
    // Nothing is chosen any more: a second press deletes nothing.
    EXPECT_FALSE(list.buttonDelete->IsEnabled());
    EXPECT_FALSE(list.buttonModify->IsEnabled());
    ClickButton(&list, ID_BUTTON_GP_DELETE);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsType"), 2);

    // Right click asks first; No deletes nothing.
    wxTEST_DIALOG(RightClick(&list, ID_LISTCTRL_PROTOTYPES, 0), AnswerMessage(wxNO));
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsType"), 2);
    // Bar is gone, so row 0 is now O'Neil and only Zeta is left after the Yes.
    wxTEST_DIALOG(RightClick(&list, ID_LISTCTRL_PROTOTYPES, 0), AnswerMessage(wxYES));
    EXPECT_EQ(Rows(year, "SELECT Tier FROM MouvementsType"), std::vector<std::string>{"Zeta"});
    EXPECT_EQ(list.listPrototypes->RowCount(), 1);

    wxTEST_DIALOG(ClickButton(&list, ID_BITMAPBUTTON_ABC), PickLetter('Z'));
    // As in the other lists, the letter jump scrolls but chooses nothing.
    EXPECT_EQ(list.selectedRow, -1);
}

// Two banks and one default that remembers Alpha, so that a rename or merge can be followed into
// MouvementsType.
class BankDialog : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        AddBank(year, "Alpha", &banks);
        AddBank(year, "Beta", &banks);
        AddPrototype(year, "Shop", "Client check", "Food", "Alpha");
        dialog = new Bank(owner);
        dialog->dtx.Database = &year;
        dialog->dtx.BankList = &banks;
        dialog->dtx.Font = *wxNORMAL_FONT;
        ShowDialog(*dialog);
    }
    void TearDown() override
    {
        dialog->Destroy();
        DialogTest::TearDown();
    }
    // Reads the rows in display order as UTF-8. Comparing this with the sorted table and with the
    // shared array checks the order as well as the names.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> rows;
        for (long row = 0; row < dialog->listBanks->RowCount(); ++row)
            rows.push_back(dialog->listBanks->Cell(row, 0).utf8_string());
        return rows;
    }
    wxArrayString banks;
    Bank* dialog = nullptr;
};

TEST_F(BankDialog, ButtonsAndWritesKeepListTableAndSharedListAlike)
{
    ExpectNothingCutOff(dialog);
    Type(dialog, ID_TEXTCTRL_BANK_TR, "c");
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_BANK_TR), "C");
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_ADD_BANK));
    // The blanks around the name are there to be trimmed; a list, table or array that kept them
    // would differ from the other two.
    Type(dialog, ID_TEXTCTRL_BANK_TR, U(" Crédit d'Ouest "));
    ClickButton(dialog, ID_BUTTON_ADD_BANK);
    EXPECT_EQ(Listed(), Rows(year, "SELECT Name FROM Banks ORDER BY Name"));
    EXPECT_EQ(Listed(), Strings(banks));

    RightClick(dialog, ID_LISTCTRL_BANK, 0); // Alpha
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_DELETE_BANK));
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_MODIFY_BANK));
    Type(dialog, ID_TEXTCTRL_BANK_TR, "");
    Type(dialog, ID_TEXTCTRL_BANK_TR, "  ");
    // A blank box gives no new name, so Modify stays off although a row is still chosen.
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_MODIFY_BANK));

    RightClick(dialog, ID_LISTCTRL_BANK, 0); // the row clicked last: unchosen
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_BANK_TR), "");
    EXPECT_FALSE(Enabled(dialog, ID_BUTTON_DELETE_BANK));
    RightClick(dialog, ID_LISTCTRL_BANK, 0);
    // Beta already exists, yet Modify is allowed: for banks a taken name means a merge, not a
    // refusal.
    Type(dialog, ID_TEXTCTRL_BANK_TR, "Beta");
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_MODIFY_BANK));
    ClickButton(dialog, ID_BUTTON_MODIFY_BANK); // a merge into Beta
    EXPECT_TRUE(dialog->dtx.BanksModified);
    EXPECT_EQ(Listed(), Rows(year, "SELECT Name FROM Banks ORDER BY Name"));
    EXPECT_EQ(Listed(), Strings(banks));
    // The default that remembered Alpha now names the bank that survived.
    EXPECT_EQ(Scalar(year, "SELECT Banque FROM MouvementsType"), "Beta");

    RightClick(dialog, ID_LISTCTRL_BANK, 0);
    ClickButton(dialog, ID_BUTTON_DELETE_BANK);
    EXPECT_EQ(Listed(), Strings(banks));
    EXPECT_EQ(Listed(), Rows(year, "SELECT Name FROM Banks ORDER BY Name"));
    // Three banks after the addition, two after the merge, one after this deletion.
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(BankDialog, TheArrowsAndEnterChooseARow)
{
    ASSERT_TRUE(GiveKeyboard(dialog));
    dialog->listBanks->SetFocus();
    RunPendingEvents();
    for (int key : {WXK_DOWN, WXK_RETURN})
        PressKey(key);
    RunEventLoopUntil([&] { return dialog->selectedRow >= 0; }, 3000);
    ASSERT_GE(dialog->selectedRow, 0);
    // Compared without capitalising, since both banks are stored just as the box writes them.
    EXPECT_EQ(Text(dialog, ID_TEXTCTRL_BANK_TR), dialog->listBanks->Cell(dialog->selectedRow, 0));
    EXPECT_TRUE(Enabled(dialog, ID_BUTTON_DELETE_BANK));
}

TEST_F(DialogTest, InstrumentDialogFlagsRenameAndBuiltInNames)
{
    // Withdrawal is used once, so the rename further down has a transaction to change.
    AddMovements(year, {{"Shop", "D", "2025-01-02", "Withdrawal"}});
    Instruments dialog(owner);
    dialog.dtx.Database = &year;
    dialog.dtx.Font = *wxNORMAL_FONT;
    ShowDialog(dialog);
    ExpectNothingCutOff(&dialog);
    EXPECT_EQ(dialog.accountTypeCheckBoxes.size(), 6u);
    // Chooses an entry by its exact name, with case, and sends the event that SetSelection leaves
    // out. The name must be in the list.
    const auto choose = [&](const wxString& name) {
        const int at = dialog.listInstruments->FindString(name, true);
        dialog.listInstruments->SetSelection(at);
        wxCommandEvent event(wxEVT_LISTBOX, ID_LISTBOX_INSTRUMENTS);
        event.SetInt(at);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
    // Check boxes and type words are matched by index, so the box is found through the position of
    // its word.
    const auto box = [&](const wxString& word) { return dialog.accountTypeCheckBoxes[dialog.accountTypeWords.Index(word)]; };

    choose("Check");
    EXPECT_TRUE(dialog.radioDebit->GetValue());
    EXPECT_TRUE(box("Checking")->GetValue());
    EXPECT_FALSE(dialog.buttonModify->IsEnabled());
    box("Savings")->SetValue(true);
    wxCommandEvent toggled(wxEVT_CHECKBOX, box("Savings")->GetId());
    // The handler can tell the boxes apart by the event's source, and the event is sent to the box
    // itself because command events climb to the parent.
    toggled.SetEventObject(box("Savings"));
    box("Savings")->GetEventHandler()->ProcessEvent(toggled);
    EXPECT_TRUE(dialog.buttonModify->IsEnabled());
    ClickButton(&dialog, ID_BUTTON_MODIFY_INSTRUMENT);
    EXPECT_EQ(Scalar(year, "SELECT Savings FROM Instruments WHERE Instrument='Check'"), "Y");
    // A change ends the choice and disables the boxes, so each following step chooses its
    // instrument again.
    EXPECT_EQ(dialog.listInstruments->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(box("Savings")->IsEnabled());

    choose("Withdrawal");
    Type(&dialog, ID_TEXTCTRL_INSTRUMENT, "Cash out");
    EXPECT_TRUE(dialog.buttonModify->IsEnabled());
    wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_MODIFY_INSTRUMENT), ExpectMessage("Data base updated"));
    EXPECT_TRUE(dialog.dtx.ReloadAccount);
    EXPECT_EQ(Scalar(year, "SELECT Instrument FROM Mouvements"), "Cash out");
    EXPECT_NE(dialog.listInstruments->FindString("Cash out", true), wxNOT_FOUND);
    // The names kept beside the list box must have one entry for each row, or a row would point at
    // the wrong instrument.
    EXPECT_EQ(dialog.instrumentNames.size(), dialog.listInstruments->GetCount());

    choose("Cash out");
    Type(&dialog, ID_TEXTCTRL_INSTRUMENT, "Check");
    wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_MODIFY_INSTRUMENT),
                  ExpectMessage("Another instrument already has this name. Nothing was changed."));
    // The transaction still says Cash out, so the refused name did not merge the two instruments.
    EXPECT_EQ(Scalar(year, "SELECT Instrument FROM Mouvements"), "Cash out");

    choose("Direct debit");
    Type(&dialog, ID_TEXTCTRL_INSTRUMENT, "Debit order");
    SeenMessage said;
    wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_MODIFY_INSTRUMENT), AnswerMessage(wxOK, &said));
    // A built-in instrument can have its flags changed, but its name stays; the message says so
    // and the table still holds it.
    EXPECT_TRUE(said.text.Contains("keeps its name"));
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Instruments WHERE Instrument='Direct debit'"), 1);
    // A later flag change keeps the reload asked for by the rename.
    EXPECT_TRUE(dialog.dtx.ReloadAccount);

    // Cleared so that the text of the previous message cannot satisfy the next check.
    said = SeenMessage();
    wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_ADD_INSTRUMENT), AnswerMessage(wxOK, &said));
    EXPECT_TRUE(said.text.Contains("maker"));
}
