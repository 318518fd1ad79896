// The month chooser as a user meets it, and the print and export commands of
// the real main frame over real year files.

#include "dbhelpers.h"
#include "messages.h"
#include "printfixture.h"

#include "app/accounts.h"
#include "foundation/ordinal.h"
#include "printing/exportfiles.h"
#include "printing/printsetup.h"
#include "printing/selectmonthtoprint.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

using namespace printtest;
using testsupport::AnswerMessage;
using testsupport::ClickButton;
using testsupport::ExpectMessage;
using testsupport::SeenMessage;

namespace
{

// The position of each label is its month number, with "All" at 0, so the tests can look up a
// SelectedMonth directly: labels[12] is "December". The frame in CommandsTest gets the same array.
wxArrayString MonthLabels()
{
    wxArrayString labels;
    for (const char* name : {"All", "January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        labels.push_back(name);
    return labels;
}

// Reads the entries in display order, so a comparison with an expected vector checks the order of
// the months as well as which ones are there.
std::vector<wxString> Items(const wxListBox* list)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i));
    return items;
}

// Chooses an entry the way a click does. index is the row in the list, not the month number; the
// two agree only when the year starts in January.
void Select(SelectMonthToPrint* dialog, int index)
{
    dialog->listBoxMonth->SetSelection(index);
    // SetSelection sends no event in wxWidgets, so the dialog would not hear of the new choice.
    // The event is built by hand and processed at once, and its handler has run by the time Select
    // returns.
    wxCommandEvent chosen(wxEVT_LISTBOX, ID_LISTBOX_MONTH);
    chosen.SetInt(index);
    dialog->GetEventHandler()->ProcessEvent(chosen);
}

// What the chooser showed, then the answer: the entry chosen (-1 none) and the button.
struct ChooserSeen
{
    wxString title;
    std::vector<wxString> items;
    // Read before Select runs, so it tells whether OK was already available with the dialog's own
    // first choice.
    bool okEnabledBefore = true;
    bool pageSetupShown = false, pageSetupEnabled = false, hintShown = false;
};

// Answers the chooser in place of a user when a command opens it inside wxTEST_DIALOG. OnInvoked
// is const, so what it sees goes out through the seen pointer; the ChooserSeen must outlive the
// expectation, and null means nothing is recorded.
class AnswerChooser : public wxExpectModalBase<SelectMonthToPrint, AnswerChooser>
{
public:
    AnswerChooser(int index, int button, ChooserSeen* seen = nullptr) : index(index), button(button), seen(seen) {}

protected:
    // The returned value is what the command gets back from ShowModal.
    int OnInvoked(SelectMonthToPrint* dialog) const override
    {
        // The expectation replaces the modal loop, so the dialog is not shown and the usual
        // initialisation does not fill its controls. Without this call the list and the button
        // states read below would not reflect dtx.
        dialog->TransferDataToWindow();
        if (seen != nullptr)
        {
            seen->title = dialog->GetTitle();
            seen->items = Items(dialog->listBoxMonth);
            seen->okEnabledBefore = dialog->buttonOk->IsEnabled();
            seen->pageSetupShown = dialog->buttonPageSetup->IsShown();
            seen->pageSetupEnabled = dialog->buttonPageSetup->IsEnabled();
            seen->hintShown = dialog->staticPageSetupHint->IsShown();
        }
        if (index >= 0)
            Select(dialog, index);
        // No button is really pressed here, so the flags are set by hand and the answer becomes
        // wxID_OK. The real button also ends the dialog with wxID_OK and PageSetup true, as
        // PageSetupStatesAndAnEmptyYear checks.
        if (button == ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG)
            dialog->dtx.PageSetup = dialog->dtx.PageSetupPressed = true;
        return button == ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG ? wxID_OK : button;
    }

private:
    int index, button;
    ChooserSeen* seen;
};

// A file that cannot be opened or read gives "<missing>" and not an empty string, so a failed
// comparison tells an absent file from an empty one.
std::string ReadFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return "<missing>";
    return text.utf8_string();
}

} // namespace

class ChooserTest : public testsupport::DataFolderTest
{
protected:
    // Builds the input of one dialog. first and last are month numbers and may wrap over the new
    // year: 10 and 3 mean October to March. A last of 0 stands for a year without transactions.
    SelectMonthToPrintDTX Data(int first, int last, bool pageSetup, bool hide)
    {
        SelectMonthToPrintDTX data;
        // Only the address is handed over, so the labels live in the fixture, which outlasts the
        // dialogs of its tests.
        data.MonthList = &labels;
        data.FirstMonth = first;
        data.LastMonth = last;
        data.PageSetup = pageSetup;
        data.HidePageSetup = hide;
        data.Font = *wxNORMAL_FONT;
        return data;
    }
    wxArrayString labels = MonthLabels();
};

// The chooser starts on the last month that has ended, so that Enter takes
// it: today's month (0 outside the year shown) and the month proposed.
TEST_F(ChooserTest, StartsOnTheLastMonthEnded)
{
    // The year shown runs from October to March, so the order is 10, 11, 12, 1, 2, 3 and "the
    // month before" must follow that order: for January (1) it is December (12), not 0.
    const std::pair<int, const char*> cases[] = {
        {0, "March"},      // a year over: its latest month
        {1, "December"},   // January runs: December has ended
        {10, "October"},   // the year's first month runs: nothing has ended
        {5, "March"},      // later than the latest transaction
    };
    for (const auto& [current, proposed] : cases)
    {
        SCOPED_TRACE(current);
        SelectMonthToPrint dialog(nullptr, ID_SELECTMONTHTOPRINT, "Select month to export");
        dialog.dtx = Data(10, 3, false, true);
        dialog.dtx.CurrentMonth = current;
        // Queued before ShowModal, the lambda runs once the modal loop handles events, when the
        // dialog is up and filled. Its click on OK is what ends that loop; without it ShowModal
        // would not return.
        dialog.CallAfter([&] {
            EXPECT_EQ(dialog.listBoxMonth->GetStringSelection(), proposed);
            EXPECT_TRUE(dialog.buttonOk->IsEnabled());
            ClickButton(&dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        // SelectedMonth is the calendar month and not the row: with January running, December
        // stands in row 3 but the result is 12.
        EXPECT_EQ(labels[static_cast<size_t>(dialog.dtx.SelectedMonth)], proposed);
    }
    // No transaction yet: "All" alone, taken.
    SelectMonthToPrint dialog(nullptr, ID_SELECTMONTHTOPRINT, "Select month to export");
    // With a last month of 0 the current month has no effect: 6 is given, and the result is still
    // 0, the number of "All".
    dialog.dtx = Data(1, 0, false, true);
    dialog.dtx.CurrentMonth = 6;
    dialog.CallAfter([&] { ClickButton(&dialog, wxID_OK); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtx.SelectedMonth, 0);
}

TEST_F(ChooserTest, OffersTheFiscalYearsMonths)
{
    SelectMonthToPrint dialog(nullptr, ID_SELECTMONTHTOPRINT, "Select month to print");
    dialog.dtx = Data(10, 3, false, false);
    dialog.CallAfter([&] {
        EXPECT_EQ(Items(dialog.listBoxMonth),
                  (std::vector<wxString>{"All", "October", "November", "December", "January", "February", "March"}));
        EXPECT_FALSE(dialog.buttonPageSetup->IsEnabled());
        EXPECT_TRUE(dialog.staticPageSetupHint->IsShown());
        testsupport::ExpectNothingCutOff(&dialog);
        // Row 3 counts from "All" at 0: October 1, November 2, December 3. The result must
        // therefore be 12, which proves that the row is turned back into a month number.
        Select(&dialog, 3);
        EXPECT_TRUE(dialog.buttonOk->IsEnabled());
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtx.SelectedMonth, 12);
}

TEST_F(ChooserTest, PageSetupStatesAndAnEmptyYear)
{
    struct Case
    {
        bool pageSetup, hide, buttonShown, buttonEnabled, hintShown;
    };
    // The four combinations of pageSetup and hide. The button shows unless hide is set, it is
    // enabled when pageSetup is set, and the hint appears only when the button is shown but
    // disabled.
    for (const Case& c : {Case{true, false, true, true, false}, Case{false, false, true, false, true},
                          Case{true, true, false, true, false}, Case{false, true, false, false, false}})
    {
        SelectMonthToPrint dialog(nullptr, ID_SELECTMONTHTOPRINT, "Select month to print");
        dialog.dtx = Data(1, 0, c.pageSetup, c.hide);
        dialog.CallAfter([&] {
            EXPECT_EQ(Items(dialog.listBoxMonth), std::vector<wxString>{"All"});
            EXPECT_EQ(dialog.buttonPageSetup->IsShown(), c.buttonShown);
            // The enabled state of a hidden button means nothing to the user, so it is left
            // unchecked; the third case has pageSetup and hide both set.
            if (c.buttonShown)
            {
                EXPECT_EQ(dialog.buttonPageSetup->IsEnabled(), c.buttonEnabled);
            }
            EXPECT_EQ(dialog.staticPageSetupHint->IsShown(), c.hintShown);
            testsupport::ExpectNothingCutOff(&dialog);
            // Each case has to end the modal loop. Page Setup can be clicked only when it is shown
            // and enabled; the other cases leave through Cancel.
            if (c.buttonShown && c.buttonEnabled)
                ClickButton(&dialog, ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG);
            else
                ClickButton(&dialog, wxID_CANCEL);
        });
        const int result = dialog.ShowModal();
        if (c.buttonShown && c.buttonEnabled)
        {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_TRUE(dialog.dtx.PageSetup);
            // The page setup button also takes the month currently chosen, which here can only be
            // "All".
            EXPECT_EQ(dialog.dtx.SelectedMonth, 0);
        }
        else
            EXPECT_EQ(result, wxID_CANCEL);
    }
}

// The real frame with a shown account's list, over a year file and a global
// file made by the program.
class CommandsTest : public ListFixture
{
protected:
    // Makes the two databases, opens the frame on them, gives it the list to show, then replaces
    // the file, page setup and print dialogs with stubs, so that the commands run to their end
    // without a user.
    void SetUp() override
    {
        ListFixture::SetUp();
        yearFile = Folder() + "Tallora2025.db";
        globalFile = Folder() + "Tallora.db";
        {
            // Both connections live in this inner block and close at its end, before the frame
            // opens the same files.
            wxSQLite3Database year;
            testsupport::OpenNewYearBase(year, yearFile);
            // Amounts go in as cents: 1500 is 15,00. The two transactions are the ones put in the
            // displayed list further down, so the year file and the list agree.
            year.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", "1", "Home", "2025-01-05", "2025-01-05",
                                                  "Check", "Shop", "D", "1500", "Food", "", "", 0L, "", ""));
            year.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", "2", "Home", "2025-03-09", "2025-03-09",
                                                  "Transfer", "Work", "C", "4000", "", "", "", 0L, "", ""));
            wxSQLite3Database global;
            testsupport::OpenNewGlobalBase(global, globalFile);
        }
        accounts = new Accounts();
        accounts->homeRoot = temp.Path();
        accounts->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(1100, 600),
                         wxDEFAULT_FRAME_STYLE);
        // Stopped so that the timer's handler does not fire while a test processes events.
        accounts->timerStart.Stop();
        accounts->db->Open(yearFile);
        accounts->globalDb->Open(globalFile);
        accounts->baseFile = yearFile;
        accounts->exerciseStartMonth = 1;
        accounts->compte = "Home";
        accounts->excelDir = Folder() + "ExcelDir/";
        accounts->compteType = "Checking";
        accounts->monthLabels = MonthLabels();
        accounts->displayPageSetupDialog = false;
        accounts->separatorComma = true;
        // The list as the account view shows it.
        list->Reparent(accounts);
        // After Reparent the list is a child of the frame and is deleted with it, which is why
        // TearDown clears the fixture's own pointer.
        accounts->listCtrlMouvements = list;
        accounts->staticHeader3->SetLabel("Home");
        Fill({Tx(1, "2025-01-05", 1500, 0), Tx(2, "2025-03-09", 0, 4000), Summary("Totals", 1500, 4000),
              Summary("Net", 0, 2500)});
        // Files and Printer are shared by the whole program. Their values are copied before being
        // replaced, and TearDown puts them back, because the stubs capture this fixture.
        savedFiles = Files();
        // Checks the prompt and the starting folder on each call. answerFile is read when the stub
        // runs, so a test can change it between two exports.
        Files().saveFile = [this](wxWindow*, const wxString& message, const wxString& folder) {
            EXPECT_EQ(message, "Select a file");
            EXPECT_EQ(folder, Folder() + "ExcelDir/");
            return answerFile;
        };
        Files().folder = [this](wxWindow*, const wxString&) { return answerFolder; };
        saved = Printer();
        // Answers as if the page setup had been cancelled. Printing goes on all the same: the page
        // setup test still counts one printed page per command.
        Printer().pageSetup = [this](wxWindow*, wxPageSetupDialogData&) {
            ++pageSetups;
            return false;
        };
        // Draws page 1 and keeps its texts for the assertions. printerAnswer set to false plays a
        // print that was given up.
        Printer().print = [this](wxPrintout* printout, wxPrintDialogData&) {
            printed.push_back(DrawPage(*printout, 1, Folder()));
            return printerAnswer;
        };
    }
    // The seams go back first, while the objects their stubs refer to still exist. Destroy only
    // schedules the deletion of a top-level window, so the pending events must run before the base
    // class cleans up.
    void TearDown() override
    {
        Printer() = saved;
        Files() = savedFiles;
        list = nullptr;
        accounts->ReleaseResources();
        accounts->Destroy();
        testsupport::RunPendingEvents();
        ListFixture::TearDown();
    }
    // Calls the handler directly, so the whole command, dialogs included, is over when Print
    // returns.
    void Print()
    {
        wxCommandEvent click(wxEVT_BUTTON, ID_BITMAPBUTTON_IMPRIMER);
        accounts->OnBITMAPBUTTONImprimerClick(click);
    }
    void Export()
    {
        wxCommandEvent click(wxEVT_BUTTON, ID_BITMAPBUTTON_EXCEL);
        accounts->OnBITMAPBUTTONExcelClick(click);
    }

    wxString yearFile, globalFile;
    Accounts* accounts = nullptr;
    PrinterSeam saved;
    FileChooser savedFiles;
    wxString answerFile, answerFolder;
    int pageSetups = 0;
    bool printerAnswer = true;
    std::vector<DrawnPage> printed;
};

TEST_F(CommandsTest, PrintWithNothingSelectedAsksForTheMonth)
{
    // Cancel in the chooser prints nothing and says nothing.
    ChooserSeen seen;
    wxTEST_DIALOG(Print(), AnswerChooser(-1, wxID_CANCEL, &seen));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(seen.items, (std::vector<wxString>{"All", "January", "February", "March"}));
    EXPECT_TRUE(seen.okEnabledBefore) << "a month chosen from the start";
    EXPECT_TRUE(seen.pageSetupShown);
    EXPECT_FALSE(seen.pageSetupEnabled);
    EXPECT_TRUE(seen.hintShown);
    EXPECT_EQ(seen.title, "Select month to print");
    // March holds the latest transaction, which is why the chooser offered nothing after it.
    EXPECT_EQ(accounts->latestTransactionMonth, 3);

    // This year starts in January, so row 3 is also month 3.
    wxTEST_DIALOG(Print(), AnswerChooser(3, wxID_OK));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].Has("Account Home March 2025")) << printed[0].svg;
    EXPECT_TRUE(printed[0].Has("40,00"));
    // January's debit must not appear as a row; it comes back only in the opening balance, 0 -
    // 15,00 = -15,00. The two checks agree because a search for "15,00" does not match "-15,00".
    EXPECT_FALSE(printed[0].Has("15,00"));
    EXPECT_EQ(printed[0].Find("-15,00").size(), 1u); // the opening balance

    // Selected rows print without asking.
    accounts->listCtrlMouvements->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Row 0 is the January transaction. The expectation is optional, so no dialog at all is a pass
    // and any dialog is a failure.
    wxTEST_DIALOG(Print(), testsupport::ExpectNoDialog().Optional());
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[1].Has("15,00"));
    EXPECT_FALSE(printed[1].Has("Totals to-date"));
}

TEST_F(CommandsTest, PageSetupOfferedUntilDeactivatedAndAbandonedPrintSaysSo)
{
    accounts->displayPageSetupDialog = true;
    // The stored preference starts as 'Y', so the 'N' read at the end can only come from the
    // answer given to the question.
    accounts->globalDb->ExecuteUpdate("UPDATE Preferences SET DisplayPageSetupDialog='Y'");
    ChooserSeen seen;
    // The expectations are met in order: first the question about the button, then the chooser.
    wxTEST_DIALOG(Print(), ExpectMessage("Deactivate Page Setup button?", "Page Setup Dialog option", wxNO),
                  AnswerChooser(0, wxID_OK, &seen));
    EXPECT_EQ(pageSetups, 1);
    EXPECT_TRUE(seen.pageSetupEnabled);
    EXPECT_FALSE(seen.hintShown);
    EXPECT_TRUE(accounts->displayPageSetupDialog);

    // The chooser's own "Page Setup" button opens the page setup, then prints.
    wxTEST_DIALOG(Print(), ExpectMessage("Deactivate Page Setup button?", "Page Setup Dialog option", wxNO),
                  AnswerChooser(-1, ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG));
    // The second command adds two, one because the option is on and one for the chooser's button:
    // 1 + 2 = 3.
    EXPECT_EQ(pageSetups, 3);
    EXPECT_EQ(printed.size(), 2u);

    printerAnswer = false;
    wxTEST_DIALOG(Print(), ExpectMessage("Deactivate Page Setup button?", "Page Setup Dialog option", wxYES),
                  AnswerChooser(0, wxID_OK), ExpectMessage("Printing abandoned"));
    EXPECT_FALSE(accounts->displayPageSetupDialog);
    EXPECT_EQ(testsupport::Scalar(*accounts->globalDb, "SELECT DisplayPageSetupDialog FROM Preferences"), "N");
    // Answering Yes takes effect from the next command; this one still opens the page setup once,
    // 3 + 1 = 4.
    EXPECT_EQ(pageSetups, 4);
}

TEST_F(CommandsTest, ExportAsksBeforeReplacingAndReportsFailures)
{
    const wxString chosen = Folder() + "report";
    const wxString path = chosen + ".csv";
    SeenMessage done;
    ChooserSeen seen;
    // The chosen name has no extension, so the file written is report.csv.
    answerFile = chosen;
    wxTEST_DIALOG(Export(), AnswerChooser(0, wxID_OK, &seen), AnswerMessage(wxOK, &done));
    EXPECT_EQ(seen.title, "Select month to export");
    EXPECT_EQ(done.text, "Excel file created: '" + path + "'");
    const std::string first = ReadFile(path);
    EXPECT_EQ(first.substr(0, first.find('\n')), "Home");
    // The opening balance is 0, so the year closes at 0 - 15,00 + 40,00 = 25,00, in the credit
    // column because it is positive.
    EXPECT_NE(first.find("Closing balance;;;;;;;25,00\n"), std::string::npos) << first;

    // No to the question: the file stays byte for byte, nothing more is said.
    accounts->listCtrlMouvements->ClearRows();
    wxTEST_DIALOG(Export(), AnswerChooser(0, wxID_OK),
                  ExpectMessage("The file '" + path + "' already exists.\n\nReplace it?", "Message", wxNO));
    EXPECT_EQ(ReadFile(path), first);

    // An unwritable place: the error, no success.
    answerFile = Folder() + "missing/report";
    wxTEST_DIALOG(Export(), AnswerChooser(3, wxID_OK),
                  ExpectMessage("The file '" + Folder() + "missing/report.csv' could not be written."));
}

TEST_F(CommandsTest, AllTransactionsOfTheYearToTheChosenFolder)
{
    const wxString path = Folder() + "MouvementsGestionComptes.txt";
    wxCommandEvent menu(wxEVT_MENU, ID_MENUITEM_GESTION_EXPORT_EXCEL);
    // The folder is given without its final separator, and the message must name it that way,
    // while the file still has to land inside it.
    const wxString folder = Folder().BeforeLast('/');
    answerFolder = folder;
    wxTEST_DIALOG(accounts->OnMENUITEMGestionExportExcelClick(menu),
                  ExpectMessage("'MouvementsGestionComptes.txt' was saved in '" + folder +
                                "', its fields separated by semicolons"));
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("1;Home;2025-01-05;2025-01-05;Check;Shop;D;15,00;Food;"), std::string::npos) << text;

    // The added line would vanish if the export wrote the file again. The temporary wxFFile closes
    // at the end of the statement, so the line is on disk before it is read.
    wxFFile(path, "ab").Write(wxString("kept\n"));
    const std::string before = ReadFile(path);
    wxTEST_DIALOG(accounts->OnMENUITEMGestionExportExcelClick(menu),
                  ExpectMessage("The file '" + path + "' already exists.\n\nReplace it?", "Message", wxNO));
    EXPECT_EQ(ReadFile(path), before);
}
