// The preferences dialog driven through its controls.

#include "harness.h"

#include "fixtures.h"

#include "app/preferences.h"
#include "database/startupsteps.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include <wx/treectrl.h>

using namespace testsupport;
using namespace appdialogs;

namespace
{

// Runs the dialog against a new global base and compares three outcomes: the dtx handed back, the
// row in Preferences and the lines of the settings file. SetUp fills dtx, Run lends it to a dialog
// and copies it back, and Stored and IniLines read what was written. Because dtx survives a Run, a
// second Run in the same test opens on the result of the first. The free helpers set a control and
// then send the event a user's action would send, so that the dialog's handlers run.
class PreferencesDialogTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        OpenNewGlobalBase(global, temp.File("Tallora.db"));
        categories.push_back("Food");
        // A sub-category is written after its main one and a colon. "Dons" has no entry of its
        // own, yet the tree offers it as the parent of two.
        categories.push_back(wxString::FromUTF8("Dons:Cotisation d'adhérent"));
        categories.push_back("Dons:Gifts");
        // The dtx holds pointers to the database and the category list; both are members of the
        // fixture and so outlive every dialog that Run creates.
        dtx.GlobalDatabase = &global;
        dtx.DaysInAdvance = "15";
        dtx.DisplayPageSetupDialog = true;
        // The 11 points show up again in the spin control and, after OK, in the
        // ListControlFontSize column.
        dtx.Font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        dtx.PrincipalCurrency = "EUR";
        dtx.SeparatorComma = true;
        dtx.CardPaymentSystem = "";
        dtx.CategoryList = &categories;
        // Nothing creates this file here, so any line found in it later was written by the dialog.
        dtx.IniFile = temp.File("config/tallora.ini");
        dtx.DataFolder = Folder();
        dtx.FolderPrompt = "Select the folder";
        dtx.FolderHint = "If necessary create it";
        // The format is a number: 1 opens with the DDMMYYYY button set, and choosing MMDDYYYY
        // brings back 2.
        dtx.DateYYYYMMDD = 1;
    }

    // Shows the dialog, runs the steps inside it and gives its result; the
    // dialog's data come back in dtx.
    int Run(const std::function<void(Preferences&)>& steps)
    {
        Preferences dialog(nullptr);
        dialog.dtx = dtx;
        dialog.CallAfter([&] {
            // A failed ASSERT in the steps returns from their lambda only, so control still
            // reaches the check below. The abort code is neither OK nor Cancel, so a test
            // comparing the result sees the failure.
            steps(dialog);
            if (dialog.IsModal()) // a failed step must not leave the dialog open
                dialog.EndModal(wxID_ABORT);
        });
        const int result = dialog.ShowModal();
        // Copied back whatever the result was, so after Cancel too dtx shows what the dialog left
        // in it.
        dtx = dialog.dtx;
        return result;
    }

    // The column name is pasted into the statement, so pass literals only. There is no WHERE
    // because the table is expected to hold a single row.
    wxString Stored(const char* column)
    {
        return Value(global, wxString("SELECT ") + column + " FROM Preferences");
    }

    // A missing file and an empty one both give no lines.
    wxArrayString IniLines() { return FileLines(dtx.IniFile); }

    wxSQLite3Database global;
    wxArrayString categories;
    PreferencesDTX dtx;
};

// SetValue alone sends no event. Use this helper for boxes whose handler acts at once, and plain
// SetValue for those whose state is read on OK.
void Click(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(click);
}

// The control is passed twice because wxTextEntry, which holds the text, is not a window and
// cannot receive events. Text controls and combo boxes are both.
void Type(wxTextEntry* entry, wxWindow* window, const wxString& text)
{
    // ChangeValue, unlike SetValue, sends no text event, so the handler runs exactly once, for the
    // event sent below.
    entry->ChangeValue(text);
    wxCommandEvent changed(wxEVT_TEXT, window->GetId());
    changed.SetEventObject(window);
    changed.SetString(text);
    window->GetEventHandler()->ProcessEvent(changed);
}

void TypeDays(Preferences& dialog, const wxString& text)
{
    Type(dialog.textCtrlDays, dialog.textCtrlDays, text);
}


} // namespace

// The first checks confirm that the dialog opened on the values of dtx. The steps then change
// nearly all of them, and the rest compares the stored row with the dtx returned.
TEST_F(PreferencesDialogTest, OkWritesTheRowAndTheSettingsFile)
{
    const wxString fee = wxString::FromUTF8("Cotisation d'adhérent");
    const int result = Run([&](Preferences& dialog) {
        EXPECT_EQ(dialog.staticCurrentFolder->GetLabel(), Folder());
        EXPECT_EQ(dialog.staticFolderPrompt->GetLabel(), "Select the folder");
        EXPECT_TRUE(dialog.radioComma->GetValue());
        EXPECT_TRUE(dialog.radioDDMMYYYY->GetValue());
        EXPECT_EQ(dialog.textCtrlDays->GetValue(), "15");
        EXPECT_EQ(dialog.textCtrlPrincipalCurrency->GetValue(), "EUR");
        EXPECT_EQ(dialog.spinCtrlPref->GetValue(), 11);

        dialog.radioPoint->SetValue(true);
        dialog.radioMMDDYYYY->SetValue(true);
        TypeDays(dialog, "30");
        dialog.checkBoxPageSetup->SetValue(false);
        dialog.checkBoxTotalsToDate->SetValue(true);
        // Two presses bring the print size to the 10 checked below.
        ClickButton(&dialog, ID_BITMAPBUTTON_PLUS);
        ClickButton(&dialog, ID_BITMAPBUTTON_PLUS);
        // The blanks at both ends are dropped before storing; the apostrophe has to survive the
        // SQL.
        dialog.textCtrlCardPaymentSystem->SetValue(" Carte d'Or ");
        // The tree shows a sub-category under its short label, so the search uses that, while the
        // text box must show it with its main category.
        const wxTreeItemId item = testsupport::FindTreeItem(dialog.treeCtrlAssocCategories,
                                           dialog.treeCtrlAssocCategories->GetRootItem(), fee);
        ASSERT_TRUE(item.IsOk());
        // Selecting a tree item from code does send the selection event, so none is made by hand
        // here.
        dialog.treeCtrlAssocCategories->SelectItem(item);
        EXPECT_EQ(dialog.textCtrlFeeCategory->GetValue(), "Dons:" + fee);
        ClickButton(&dialog, wxID_OK);
    });
    ASSERT_EQ(result, wxID_OK);

    // OK must update the existing row; a second one would leave it open which of them is read.
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Preferences"), 1);
    EXPECT_EQ(Stored("SeparatorComma"), "N");
    EXPECT_EQ(Stored("DateYYYYMMDD"), "2");
    EXPECT_EQ(Stored("DaysInAdvance"), "30");
    EXPECT_EQ(Stored("DisplayPageSetupDialog"), "N");
    EXPECT_EQ(Stored("DisplayTotalsToDate"), "Y");
    EXPECT_EQ(Stored("PrintFontSize"), "10");
    EXPECT_EQ(Stored("ListControlFontSize"), "11");
    EXPECT_EQ(Stored("PrincipalCurrency"), "EUR");
    EXPECT_EQ(Stored("CardPaymentSystem"), "Carte d'Or");
    // The name a transaction of that sub-category stores, so that its fees are found.
    EXPECT_EQ(Stored("CategorieCotisation"), "Dons:" + fee);

    EXPECT_FALSE(dtx.SeparatorComma);
    EXPECT_EQ(dtx.DateYYYYMMDD, 2);
    EXPECT_EQ(dtx.DaysInAdvance, "30");
    EXPECT_EQ(dtx.PrintFontSize, 10);
    EXPECT_TRUE(dtx.DisplayTotalsToDate);
    EXPECT_EQ(dtx.CardPaymentSystem, "Carte d'Or");
    // The folder went in filled and comes back empty, which is how the caller learns that no move
    // was asked for.
    EXPECT_EQ(dtx.DataFolder, "") << "no folder was picked";
    EXPECT_TRUE(IniLines().empty()) << "only a move changes the settings file";
}

// The fee category is compared with the category column of the transactions:
// it is kept under the name they store, a sub-category with its main one.
TEST_F(PreferencesDialogTest, TheFeeCategoryIsKeptUnderTheNameTransactionsStore)
{
    const struct
    {
        const char* chosen; // label of the chosen item
        const char* kept;
    } cases[] = {{"Food", "Food"}, {"Gifts", "Dons:Gifts"}, {"Dons", "Dons"}};
    for (const auto& c : cases)
    {
        // Run copied the previous choice back into dtx, so it is overwritten with a name no case
        // expects; a stale value cannot pass.
        dtx.CategorieCotisation = "Before";
        const int result = Run([&](Preferences& dialog) {
            wxTreeCtrl* tree = dialog.treeCtrlAssocCategories;
            const wxTreeItemId item = FindTreeItem(tree, tree->GetRootItem(), c.chosen);
            ASSERT_TRUE(item.IsOk()) << c.chosen;
            tree->SelectItem(item);
            EXPECT_EQ(dialog.textCtrlFeeCategory->GetValue(), c.kept) << c.chosen;
            ClickButton(&dialog, wxID_OK);
        });
        ASSERT_EQ(result, wxID_OK) << c.chosen;
        EXPECT_EQ(Stored("CategorieCotisation"), c.kept) << c.chosen;
    }
}

// A sign needs digits after it, while negative numbers and an empty box are accepted. The last
// case follows three refused ones, to see OK come back once the text is good again.
TEST_F(PreferencesDialogTest, DaysBoxEnablesOkOnlyForNumbersOrNothing)
{
    struct Case
    {
        const char* text;
        bool okEnabled;
    };
    const Case cases[] = {{"10", true}, {"-3", true}, {"", true},   {"+", false},
                          {"-", false}, {"ab", false}, {"1x", false}, {"7", true}};
    Run([&](Preferences& dialog) {
        for (const Case& c : cases)
        {
            TypeDays(dialog, c.text);
            EXPECT_EQ(dialog.buttonOk->IsEnabled(), c.okEnabled) << "'" << c.text << "'";
        }
        ClickButton(&dialog, wxID_CANCEL);
    });
}

// An empty box is no request for zero days: OK stores the 15 the dialog was opened with.
TEST_F(PreferencesDialogTest, EmptyDaysBoxKeepsTheHorizonItOpenedWith)
{
    ASSERT_EQ(Run([&](Preferences& dialog) {
                  TypeDays(dialog, "");
                  ClickButton(&dialog, wxID_OK);
              }),
              wxID_OK);
    EXPECT_EQ(Stored("DaysInAdvance"), "15");
    EXPECT_EQ(dtx.DaysInAdvance, "15");
}

TEST_F(PreferencesDialogTest, EndOfMonthIsStoredAsMinusOne)
{
    // Ticked while the box held a lone sign: the box empties and OK comes back.
    ASSERT_EQ(Run([&](Preferences& dialog) {
                  TypeDays(dialog, "-");
                  Click(dialog.checkBoxEndOfMonth, true);
                  EXPECT_EQ(dialog.textCtrlDays->GetValue(), "");
                  EXPECT_TRUE(dialog.buttonOk->IsEnabled());
                  // Unticking does not bring the 15 back. With the box unticked and empty, OK
                  // still stores -1, as the checks below require.
                  Click(dialog.checkBoxEndOfMonth, false);
                  ClickButton(&dialog, wxID_OK);
              }),
              wxID_OK);
    EXPECT_EQ(Stored("DaysInAdvance"), "-1");
    EXPECT_EQ(dtx.DaysInAdvance, "-1");

    // Opened on "-1": ticked, days box empty, OK stores "-1" again.
    ASSERT_EQ(Run([&](Preferences& dialog) {
                  // This dialog opens on the "-1" that the first Run copied back into dtx.
                  EXPECT_TRUE(dialog.checkBoxEndOfMonth->GetValue());
                  EXPECT_EQ(dialog.textCtrlDays->GetValue(), "");
                  EXPECT_TRUE(dialog.buttonOk->IsEnabled());
                  ClickButton(&dialog, wxID_OK);
              }),
              wxID_OK);
    EXPECT_EQ(Stored("DaysInAdvance"), "-1");
}

// Follows one combo box through its cases. The list opens with four codes: "usd" is matched
// without regard to case, "ch" adds nothing, and "chf" is added in capitals at the top, after
// which the box is emptied.
TEST_F(PreferencesDialogTest, CurrencyTypedOrChosen)
{
    const int result = Run([&](Preferences& dialog) {
        wxComboBox* combo = dialog.comboBoxCurrency;
        // A listed code typed is simply taken, as if chosen.
        Type(combo, combo, "usd");
        EXPECT_EQ(dialog.textCtrlPrincipalCurrency->GetValue(), "USD");
        Type(combo, combo, "ch");
        EXPECT_EQ(combo->GetCount(), 4u);
        Type(combo, combo, "chf");
        EXPECT_EQ(combo->GetCount(), 5u);
        EXPECT_EQ(combo->GetString(0), "CHF");
        EXPECT_EQ(combo->GetValue(), "");

        // Choosing from code sends no event, so the text event is sent by hand. It carries no
        // string, yet the choice must be taken, so the combo box itself has to be read.
        combo->SetSelection(combo->FindString("GBP"));
        wxCommandEvent chosen(wxEVT_TEXT, combo->GetId());
        chosen.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(dialog.textCtrlPrincipalCurrency->GetValue(), "GBP");
        ClickButton(&dialog, wxID_OK);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(Stored("PrincipalCurrency"), "GBP");
    // CHF was added to the table although GBP is the currency finally kept.
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Currencies WHERE Currency = 'CHF'"), 1);
}

// Two kinds of setting meet here. The warning box and a new currency are written as soon as they
// are changed, so Cancel does not undo them; the 40 days wait for OK and are lost.
TEST_F(PreferencesDialogTest, WarningAndCurrencyStayWrittenAfterAbandon)
{
    const int result = Run([&](Preferences& dialog) {
        EXPECT_TRUE(dialog.checkBoxFutureDateWarning->GetValue());
        Click(dialog.checkBoxFutureDateWarning, false);
        Type(dialog.comboBoxCurrency, dialog.comboBoxCurrency, "sek");
        TypeDays(dialog, "40");
        ClickButton(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(Stored("DisplayFutureTransactionWarning"), "N");
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Currencies WHERE Currency = 'SEK'"), 1);
    EXPECT_EQ(Stored("DaysInAdvance"), "15");
    EXPECT_TRUE(IniLines().empty()) << "Abandon writes no settings file";
}

TEST_F(PreferencesDialogTest, PickedFolderIsReturnedButNotYetRecorded)
{
    TempDir target;
    const int result = Run([&](Preferences& dialog) {
        // Removing the originals makes sense only for a move, so the choice stays disabled until a
        // folder has been picked.
        EXPECT_FALSE(dialog.radioRemove->IsEnabled());
        // The picker is given the path and then the event is sent, so the handler finds the same
        // folder in both places.
        dialog.dirPickerDefaultDir->SetPath(target.Path());
        wxFileDirPickerEvent picked(wxEVT_DIRPICKER_CHANGED, dialog.dirPickerDefaultDir,
                                    ID_DIRPICKERCTRL_DEFAULT_DIR, target.Path());
        dialog.dirPickerDefaultDir->GetEventHandler()->ProcessEvent(picked);
        EXPECT_TRUE(dialog.radioRemove->IsEnabled());
        EXPECT_EQ(dialog.staticCurrentFolder->GetLabel(), target.Path());
        dialog.radioRemove->SetValue(true);
        ClickButton(&dialog, wxID_OK);
    });
    ASSERT_EQ(result, wxID_OK);
    // Compared as folders and not as text, so a difference in the final slash does not matter.
    EXPECT_TRUE(SameFolder(dtx.DataFolder, target.Path()));
    EXPECT_TRUE(dtx.RemoveOriginalFiles);
    EXPECT_TRUE(IniLines().empty()) << "the new folder is recorded only once its files are there";
}

TEST_F(PreferencesDialogTest, CalendarYearHidesTheFeeCategoryAndKeepsIt)
{
    dtx.CalendarExercise = true;
    // This name is not in the category list and the tree is hidden, so OK must pass it through as
    // it came.
    dtx.CategorieCotisation = "Dues";
    ASSERT_EQ(Run([&](Preferences& dialog) {
                  EXPECT_FALSE(dialog.staticBoxAssociationFee->IsShown());
                  // IsShown looks at a control's own flag; this call also takes hidden parents
                  // into account.
                  EXPECT_FALSE(dialog.treeCtrlAssocCategories->IsShownOnScreen());
                  ClickButton(&dialog, wxID_OK);
              }),
              wxID_OK);
    EXPECT_EQ(Stored("CategorieCotisation"), "Dues");
}
