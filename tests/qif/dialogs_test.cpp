// The code question and the import dialog under Xvfb, over real bases.

#include "fixture.h"
#include "messages.h"

#include "database/globaldb.h"
#include "database/yearfiles.h"
#include "foundation/uihelpers.h"
#include "qif/importquickenfile.h"
#include "qif/translatetransactioncodes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <memory>
#include <unistd.h>

using namespace qiftest;
using namespace testsupport;

namespace
{

// wxListBox sends no event when its selection is set from code, so the event a user's click would
// cause is built and sent by hand. Passing wxEVT_LISTBOX_DCLICK imitates a double click.
void Select(wxListBox* list, int index, wxEventType type = wxEVT_LISTBOX)
{
    list->SetSelection(index);
    wxCommandEvent event(type, list->GetId());
    event.SetInt(index);
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

// SetStringSelection sends no event either, and without one the dialog's reaction to a new account
// would not run.
void Choose(wxChoice* choice, const wxString& name)
{
    choice->SetStringSelection(name);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(choice->GetSelection());
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

// Answers the code question with what act does to the dialog.
class AnswerCode : public wxExpectModalBase<TranslateTransactionCodes, AnswerCode>
{
public:
    explicit AnswerCode(std::function<int(TranslateTransactionCodes*)> act) : act(std::move(act)) {}

protected:
    // The value returned here becomes the result of ShowModal, and the dialog never appears on
    // screen.
    int OnInvoked(TranslateTransactionCodes* dialog) const override
    {
        // Filling the controls is normally part of showing a dialog. As this one is not shown, it
        // has to be done here before act touches them.
        dialog->TransferDataToWindow();
        return act(dialog);
    }

private:
    std::function<int(TranslateTransactionCodes*)> act;
};

// Returning wxID_OK stands for the press on OK, so no click on that button is needed after the
// code is kept.
int KeepCode(TranslateTransactionCodes* dialog)
{
    ClickButton(dialog, ID_BUTTON_SAME);
    return wxID_OK;
}

// The question shown, driven by steps, as a user answers it.
struct Question
{
    int result = 0;
    wxString answer;
    // Starts as true so that a test expecting false also fails when the queued steps never ran.
    bool okEnabledAtFirst = true;
};
// ShowModal blocks until the dialog closes, so the steps are queued first and run inside its event
// loop. They have to end by closing the dialog, or the test would hang. The captured references
// stay valid because ShowModal returns before the locals go away.
Question Ask(const wxArrayString& instruments, const std::function<void(TranslateTransactionCodes&)>& steps)
{
    // The dialog takes a pointer to a list it may modify, so it gets a copy. Declared before the
    // dialog, the copy also outlives it.
    wxArrayString list = instruments;
    Question question;
    TranslateTransactionCodes dialog(nullptr);
    dialog.dtx.QuickenCode = "101";
    dialog.dtx.InstrumentList = &list;
    dialog.CallAfter([&] {
        question.okEnabledAtFirst = dialog.buttonOk->IsEnabled();
        ExpectNothingCutOff(&dialog);
        EXPECT_EQ(dialog.staticQuickenCode->GetLabel(), "101");
        steps(dialog);
    });
    question.result = dialog.ShowModal();
    question.answer = dialog.dtx.TranslatedCode;
    return question;
}

} // namespace

// The answer given last wins: selecting and then keeping gives "101", keeping and then selecting
// gives "Transfer".
TEST(CodeQuestion, EveryWayOfAnswering)
{
    const wxArrayString instruments = Names({"Card", "Check", "Transfer"});
    auto ok = [](TranslateTransactionCodes& d) { ClickButton(&d, wxID_OK); };

    Question keep = Ask(instruments, [&](TranslateTransactionCodes& d) {
        ClickButton(&d, ID_BUTTON_SAME);
        ok(d);
    });
    // OK stays off until some answer has been given.
    EXPECT_FALSE(keep.okEnabledAtFirst);
    EXPECT_EQ(keep.result, wxID_OK);
    EXPECT_EQ(keep.answer, "101");

    Question selectThenKeep = Ask(instruments, [&](TranslateTransactionCodes& d) {
        Select(d.listBoxTtcCodes, 1);
        ClickButton(&d, ID_BUTTON_SAME);
        ok(d);
    });
    EXPECT_EQ(selectThenKeep.answer, "101");

    Question keepThenSelect = Ask(instruments, [&](TranslateTransactionCodes& d) {
        ClickButton(&d, ID_BUTTON_SAME);
        Select(d.listBoxTtcCodes, 2);
        ok(d);
    });
    EXPECT_EQ(keepThenSelect.answer, "Transfer");

    // There is no call to ok here: the double click has to both choose the entry and close the
    // dialog.
    Question doubleClick =
        Ask(instruments, [&](TranslateTransactionCodes& d) { Select(d.listBoxTtcCodes, 0, wxEVT_LISTBOX_DCLICK); });
    EXPECT_EQ(doubleClick.result, wxID_OK);
    EXPECT_EQ(doubleClick.answer, "Card");

    // With no instrument to pick, keeping the code is the one answer left. No plain click comes
    // before the double click on the button, so the double click alone must set the answer.
    Question empty = Ask(wxArrayString(), [&](TranslateTransactionCodes& d) {
        EXPECT_EQ(d.listBoxTtcCodes->GetCount(), 0u);
        wxMouseEvent twice(wxEVT_LEFT_DCLICK);
        twice.SetEventObject(d.buttonSame);
        d.buttonSame->GetEventHandler()->ProcessEvent(twice);
        ok(d);
    });
    EXPECT_EQ(empty.answer, "101");

    Question cancel = Ask(instruments, [&](TranslateTransactionCodes& d) {
        Select(d.listBoxTtcCodes, 0);
        ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(cancel.result, wxID_CANCEL);
}

namespace
{

class ImportDialog : public QifFolder
{
protected:
    // The accounts are written through the path before year opens the same base. Main starts with
    // 500.00, stored as 50000 cents, and Savings with nothing; neither has any rows until a test
    // adds them.
    void SetUp() override
    {
        QifFolder::SetUp();
        open = MakeYear("2025");
        AddAccount(open, "Main", "500.00");
        AddAccount(open, "Savings", "0");
        year.Open(open);
    }

    // The order matters: the dialog holds a pointer to year, so it goes first, then the base is
    // closed, and only then does the parent fixture clean up.
    void TearDown() override
    {
        dialog.reset();
        // A test may have closed the base itself, or failed before opening it.
        if (year.IsOpen())
            year.Close();
        QifFolder::TearDown();
    }

    // Builds the dialog as the program would hand it over: the dtx fields are filled first, and
    // TransferDataToWindow then carries them into the controls. It is called by hand because most
    // tests never show the dialog. The reference returned is valid until the next Make or until
    // dialog is reset.
    ImportQuickenFile& Make(const wxString& openLabel = "2025")
    {
        dialog = std::make_unique<ImportQuickenFile>(nullptr);
        dialog->dtx.Database = &year;
        dialog->dtx.GlobalDatabase = &global;
        dialog->dtx.DataFolder = Folder();
        dialog->dtx.AppName = "Tallora";
        dialog->dtx.OpenYearLabel = openLabel;
        dialog->dtx.NextYearLabel = FollowingYearLabel(openLabel);
        dialog->dtx.PrincipalCurrency = "EUR";
        dialog->dtx.Font = *wxNORMAL_FONT;
        // A fixed year keeps the results the same whenever the tests are run.
        dialog->todayYear = 2025;
        dialog->TransferDataToWindow();
        return *dialog;
    }

    // Writes the text as UTF-8 and returns the full path. The name matters too, since the dialog
    // derives the Quicken account name from it.
    wxString QifFile(const wxString& text, const wxString& name = "bank.qif")
    {
        WriteFile(Folder() + name, text.utf8_string());
        return Folder() + name;
    }

    // Runs the import, answering the closing message; gives what it said.
    wxString Process()
    {
        // wxTEST_DIALOG fails when the expected message does not come, so each call also checks
        // that the run ends with one.
        SeenMessage seen;
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        wxTEST_DIALOG(dialog->OnProcessClick(click), AnswerMessage(wxOK, &seen));
        return seen.text;
    }

    // Path of the base that year has open. The checks read the base through this path, while the
    // dialog works through the year connection.
    wxString open;
    wxSQLite3Database year;
    // Held by pointer so that it can be destroyed before year closes and rebuilt within one test.
    std::unique_ptr<ImportQuickenFile> dialog;
};

// Checks the file chooser's filter, then cancels it.
class FileChoice : public wxExpectModalBase<wxFileDialog, FileChoice>
{
protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        // A wildcard alternates descriptions and patterns, separated by bars. This keeps the first
        // pair only, so the patterns must be found in the filter selected by default and not in a
        // later one such as all files.
        const wxString filter = dialog->GetWildcard().BeforeFirst('|', nullptr) + "|" +
                                dialog->GetWildcard().AfterFirst('|').BeforeFirst('|');
        for (const char* pattern : {"*.qif", "*.QIF", "*.Qif", "*.qIF"})
            EXPECT_TRUE(filter.Contains(pattern)) << pattern;
        EXPECT_TRUE(dialog->HasFdFlag(wxFD_FILE_MUST_EXIST));
        // Cancelling leaves the path field alone, so browsing loads no file.
        return wxID_CANCEL;
    }
};

// Dates are month first: 1, 2 and 3 March 2025, with 10.00 out each time, so an import of all
// three adds up to -3000 cents.
const char* const threeDebits = "!Type:Bank\nD3/1/25\nT-10.00\nPShop\n^\nD3/2/25\nT-10.00\nPShop\n^\n"
                                "D3/3/25\nT-10.00\nPShop\n^\n";

} // namespace

// Follows one dialog through its states: nothing loaded, a useless file, a good file, a year being
// typed, an account with rows, the run, and the cleared form afterwards. Each part relies on the
// state the previous one left, so their order cannot be changed freely.
TEST_F(ImportDialog, StatesFromFileToRunAndLayout)
{
    ImportQuickenFile& d = Make();
    d.Show();
    ExpectNothingCutOff(&d);
    EXPECT_FALSE(d.buttonProcess->IsEnabled());
    EXPECT_FALSE(d.choiceQifAccount->IsEnabled());

    // A file without a bank section.
    wxTEST_DIALOG(d.textCtrlQifFile->SetValue(QifFile("!Type:Invst\nD1/2/25\nT-1\n^\n", "shares.qif")),
                  ExpectMessage("No transactions data to import"));
    // The refused file leaves the year empty, so nothing can be chosen from it.
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "");

    // Browsing shows ".qif" files in any case (GTK filters tell case apart).
    wxTEST_DIALOG(ClickButton(&d, ID_BUTTON_BROWSE_QIF), FileChoice());
    const wxString path = QifFile(threeDebits, "BANK.QIF");
    d.textCtrlQifFile->SetValue(path);
    // The account name comes from the file name without its extension, whatever the case of that
    // extension.
    EXPECT_EQ(d.textCtrlQuickenAccountName->GetValue(), "BANK");
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "2025");
    EXPECT_TRUE(d.choiceQifAccount->IsEnabled());
    EXPECT_EQ(d.choiceQifAccount->GetStrings(), Names({"Main", "Savings"}));
    Refit(&d);
    ExpectNothingCutOff(&d);

    // Typing a year makes no base: only a whole label is prepared.
    for (const char* typed : {"2", "20", "202", "../x", "2026"})
    {
        d.textCtrlQifYear->SetValue(typed);
        EXPECT_FALSE(d.buttonProcess->IsEnabled()) << typed;
    }
    // The count would be higher if one of the typed texts had created a base, and the next line
    // checks that "../x" did not create one outside the folder.
    EXPECT_EQ(ListBaseFiles(Folder()).GetCount(), 2u);
    EXPECT_FALSE(wxFileExists(Folder() + "../x.db"));
    // Puts back the year of the file before going on, as the loop ended on "2026".
    d.textCtrlQifYear->SetValue("2025");

    // No to the existing transactions question leaves Import off.
    AddRow(open, 1, "Main", "2025-01-05", "C", 700);
    const wxString question =
        "The account already contains transactions.\n\nSure you want to add the transactions in this file?";
    SeenMessage asked;
    wxTEST_DIALOG(Choose(d.choiceQifAccount, "Main"), AnswerMessage(wxNO, &asked));
    EXPECT_EQ(asked.text, question);
    // Comparing with the whole wxYES_NO mask requires both buttons, not just one of them.
    EXPECT_EQ(asked.style & wxYES_NO, wxYES_NO);
    EXPECT_FALSE(d.buttonProcess->IsEnabled());
    Choose(d.choiceQifAccount, "Savings"); // no rows: no question
    EXPECT_TRUE(d.buttonProcess->IsEnabled());
    wxTEST_DIALOG(Choose(d.choiceQifAccount, "Main"), AnswerMessage(wxYES, &asked));
    EXPECT_EQ(asked.text, question);
    EXPECT_TRUE(d.buttonProcess->IsEnabled());

    // The run: one at a time, nothing closed under it.
    int reentered = 0;
    // Called from inside the run. It tries what a user could do meanwhile: start a second import,
    // press Quit, and close the window. OnProcessClick is called directly so that the guard
    // against a second run is tested even if the button is disabled.
    d.duringRun = [&] {
        ++reentered;
        EXPECT_TRUE(d.IsRunning());
        EXPECT_FALSE(d.buttonQuit->IsEnabled());
        EXPECT_FALSE(d.buttonBrowse->IsEnabled());
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        d.OnProcessClick(click);
        ClickButton(&d, wxID_CANCEL);
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, d.GetId());
        // Only an event that may be vetoed lets the dialog refuse to close; GetVeto below tells
        // whether it did.
        close.SetCanVeto(true);
        d.GetEventHandler()->ProcessEvent(close);
        EXPECT_TRUE(close.GetVeto());
    };
    EXPECT_EQ(Process(), "Processing terminated.\n\n3 transactions were recorded in account 'Main' of year 2025");
    // Without this check the test would pass even if the callback was never called.
    EXPECT_GE(reentered, 1);
    // The row that was there plus the three imported ones.
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM Mouvements WHERE Compte='Main'"), 4);
    // The closing balance of an account with rows must not move, so the opening one absorbs the
    // import. Before: 50000 + 700 = 50700. After: 53000 + 700 - 3000 = 50700.
    EXPECT_EQ(Scalar(open, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "53000");
    EXPECT_EQ(d.dtx.ImportedTotal, -3000);
    EXPECT_EQ(d.dtx.ImportYear, "2025");
    EXPECT_EQ(d.dtx.ImportAccount, "Main");
    EXPECT_TRUE(year.IsOpen());
    // Auto-commit being on again means that the run left no transaction open on the shared
    // connection.
    EXPECT_TRUE(year.GetAutoCommit());

    // Ready for another file.
    EXPECT_EQ(d.textCtrlQifFile->GetValue(), "");
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "");
    EXPECT_FALSE(d.buttonProcess->IsEnabled());
    EXPECT_TRUE(d.buttonQuit->IsEnabled());
    ExpectNothingCutOff(&d);
}

// Three records carry two different codes, so there are two questions. The first run answers one
// and cancels the other, the second run answers both.
TEST_F(ImportDialog, CodesAskedDuringTheRunAndARefusalRecordsNothing)
{
    ImportQuickenFile& d = Make();
    d.textCtrlQifFile->SetValue(
        QifFile("!Type:Bank\nD3/1/25\nT-1\nN101\n^\nD3/2/25\nT-2\nNATM\n^\nD3/3/25\nT-3\nN101\n^\n"));
    Choose(d.choiceQifAccount, "Savings");
    const std::vector<std::string> before = Dump(open);

    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    // The dialogs are expected in this order: 101 is kept, ATM is cancelled, and the run then
    // reports that it stops. The third record is never reached by a question.
    wxTEST_DIALOG(d.OnProcessClick(click), AnswerCode(KeepCode),
                  AnswerCode([](TranslateTransactionCodes*) { return wxID_CANCEL; }),
                  ExpectMessage("Aborting the import of the Quicken file"));
    std::vector<std::string> after = Dump(open);
    // 101 is a cheque number, kept: every cheque keeps its own number.
    EXPECT_EQ(Rows(open, "SELECT CodeQuicken,CodeTL FROM QuickenTransactionCodes"),
              (std::vector<std::string>{"#|#"}));
    // Removing that remembered answer serves two purposes: the rest of the base can be compared
    // with its earlier state, and the second run has to ask about 101 again.
    Exec(open, "DELETE FROM QuickenTransactionCodes");
    EXPECT_EQ(Dump(open), before);

    // Answered: the codes become the rows' instruments.
    d.textCtrlQifFile->SetValue(
        QifFile("!Type:Bank\nD3/1/25\nT-1\nN101\n^\nD3/2/25\nT-2\nNATM\n^\nD3/3/25\nT-3\nN101\n^\n", "b.qif"));
    Choose(d.choiceQifAccount, "Savings");
    SeenMessage seen;
    // Two answers are enough for three records, because the second 101 reuses the first answer.
    wxTEST_DIALOG(d.OnProcessClick(click), AnswerCode(KeepCode), AnswerCode([](TranslateTransactionCodes* q) {
                      Select(q->listBoxTtcCodes, static_cast<int>(q->listBoxTtcCodes->FindString("Card debit")));
                      return wxID_OK;
                  }),
                  AnswerMessage(wxOK, &seen));
    EXPECT_EQ(Rows(open, "SELECT Instrument FROM Mouvements ORDER BY Ordinal"),
              (std::vector<std::string>{"101", "Card debit", "101"}));
}

// Covers two degrees of trouble: a date that cannot be read refuses the whole file, while a record
// that merely lacks a date is skipped and the others are still imported.
TEST_F(ImportDialog, UnreadableLinesAndSkippedRecordsAreNamed)
{
    ImportQuickenFile& d = Make();
    wxTEST_DIALOG(d.textCtrlQifFile->SetValue(QifFile("!Type:Bank\nD3/1/25\nT-1\n^\nD2/30/25\nT-1\n^\n")),
                  ExpectMessage("Line 5 of the file cannot be read: its date or its amount is not understood.\n\n"
                                "Nothing was imported."));
    EXPECT_FALSE(d.choiceQifAccount->IsEnabled());

    // The skipped record has an amount but no date and is named by its first line, 5. The second
    // bank header starts another account, whose record is not imported, so just one transaction is
    // recorded.
    d.textCtrlQifFile->SetValue(QifFile("!Type:Bank\nD3/1/25\nT-1\n^\nMlost\nT-5\n^\n!Type:Bank\nD3/1/25\nT-1\n^\n",
                                        "two.qif"));
    Choose(d.choiceQifAccount, "Savings");
    EXPECT_EQ(Process(), "Processing terminated.\n\n1 transactions were recorded in account 'Savings' of year 2025"
                         "\n\nRecords without a date or an amount were not recorded (lines 5).\n\nThe file holds 1 "
                         "more account; only the first one was imported.");
}

// A file's opening balance is used for an account without rows; for one with
// rows, whose closing balance is kept, the user is told it was left aside.
TEST_F(ImportDialog, AFilesOpeningBalanceLeftAsideIsSaid)
{
    // The first record is an opening balance and not a transaction, which is why one transaction
    // is reported for two records. Its "[Main]" does not tie it to that account: below, it is used
    // for Savings.
    const char* const withBalance = "!Type:Bank\nD1/1/25\nT250.00\nPOpening balance\nL[Main]\n^\nD3/1/25\nT-10.00\nPShop\n^\n";
    ImportQuickenFile& d = Make();
    d.textCtrlQifFile->SetValue(QifFile(withBalance));
    Choose(d.choiceQifAccount, "Savings");
    EXPECT_EQ(Process(), "Processing terminated.\n\n1 transactions were recorded in account 'Savings' of year 2025");
    // Joins two columns into one text to check them together: 25000 is the opening balance of
    // 250.00 and Y the value of SoldeReel.
    EXPECT_EQ(Scalar(open, "SELECT SoldeInitial || SoldeReel FROM ComptesCourants WHERE Compte='Savings'"), "25000Y");

    AddRow(open, 900, "Main", "2025-01-05", "C", 700);
    d.textCtrlQifFile->SetValue(QifFile(withBalance, "again.qif"));
    wxTEST_DIALOG(Choose(d.choiceQifAccount, "Main"), AnswerMessage(wxYES));
    EXPECT_EQ(Process(), "Processing terminated.\n\n1 transactions were recorded in account 'Main' of year 2025\n\n"
                         "The opening balance in the file was not used: account 'Main' already had transactions in "
                         "year 2025, and keeps its closing balance.");
    // The 250.00 of the file plays no part. The opening balance becomes 50000 + 1000 = 51000,
    // which keeps the closing balance at 51000 + 700 - 1000 = 50700.
    EXPECT_EQ(Scalar(open, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "51000");
}

// With bases for 2023 and 2025, the three files cover the cases in turn: 2026 follows the open
// year, 2021 lies before the first one, and 2024 falls in between.
TEST_F(ImportDialog, YearsWithoutABase)
{
    // Makes 2023 the first year, so that 2024 becomes a gap and 2021 a year before them all.
    const wxString older = MakeYear("2023");
    ImportQuickenFile& d = Make();
    // Next year: made from the open year, as the "Creation" command makes it.
    d.textCtrlQifFile->SetValue(QifFile("!Type:Bank\nD1/5/26\nT-1\n^\n"));
    // The year is taken from the dates in the file, even though it has no base yet.
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "2026");
    EXPECT_FALSE(wxFileExists(YearFile("2026"))); // not before the run
    Choose(d.choiceQifAccount, "Main");
    Process();
    EXPECT_TRUE(d.dtx.NextYearCreated);
    EXPECT_EQ(Count(YearFile("2026"), "SELECT COUNT(*) FROM Mouvements"), 1);
    // Savings took no part in the import, so its presence shows that the new base received the
    // accounts of the open year and not just the chosen one.
    EXPECT_EQ(Count(YearFile("2026"), "SELECT COUNT(*) FROM ComptesCourants WHERE Compte='Savings'"), 1);
    // Main was there without rows and the file has no opening balance: its
    // balance stays, and no earlier year changes.
    EXPECT_EQ(d.dtx.ImportedTotal, 0);
    EXPECT_EQ(Scalar(YearFile("2026"), "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "0");
    EXPECT_EQ(Scalar(open, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "50000");
    EXPECT_EQ(Scalar(older, "SELECT COUNT(*) FROM ComptesCourants"), "0");

    // A year before the first one: an empty base.
    d.textCtrlQifFile->SetValue(QifFile("!Type:Bank\nD1/5/21\nT-1\n^\n", "old.qif"));
    Choose(d.choiceQifAccount, "Savings");
    Process();
    // Unlike next year's base, this one takes nothing over: it holds the chosen account alone,
    // created as a checking account.
    EXPECT_EQ(Rows(YearFile("2021"), "SELECT Compte,Type FROM TousLesComptes"),
              (std::vector<std::string>{"Savings|Checking"}));

    // A gap between years is not filled.
    d.textCtrlQifFile->SetValue(QifFile("!Type:Bank\nD1/5/24\nT-1\n^\n", "gap.qif"));
    // The account can be chosen although the year cannot be created; the refusal comes when the
    // run starts.
    Choose(d.choiceQifAccount, "Savings");
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    wxTEST_DIALOG(d.OnProcessClick(click),
                  ExpectMessage("There is no base for 2024.\n\nAn import can only create the base of the year "
                                "after the open one, or of a year before the first one."));
    EXPECT_FALSE(wxFileExists(YearFile("2024")));
}

// The setting for the start of the year comes before the base is made, and year is moved from the
// calendar base to the fiscal one before the dialog receives it.
TEST_F(ImportDialog, OctoberToSeptemberYears)
{
    OctoberToSeptember();
    year.Close();
    const wxString fiscal = MakeYear("2024-2025");
    AddAccount(fiscal, "Main", "0");
    year.Open(fiscal);
    ImportQuickenFile& d = Make("2024-2025");
    // 5 November 2024 and 30 September 2025 are in different calendar years but in the same fiscal
    // one, so the file is accepted as a single year and both rows are recorded.
    d.textCtrlQifFile->SetValue(QifFile("!Type:Bank\nD11/5/24\nT-1\n^\nD9/30/25\nT-1\n^\n"));
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "2024-2025");
    d.textCtrlQifYear->SetValue("2024"); // not a label of this folder
    EXPECT_FALSE(d.choiceQifAccount->IsEnabled());
    d.textCtrlQifYear->SetValue("2024-2025");
    Choose(d.choiceQifAccount, "Main");
    Process();
    EXPECT_EQ(Count(fiscal, "SELECT COUNT(*) FROM Mouvements"), 2);
    // The plain "2024" typed earlier must not have left a base behind.
    EXPECT_FALSE(wxFileExists(YearFile("2024")));
    EXPECT_FALSE(wxFileExists(Folder() + "Tallora0.db"));
}

namespace
{

// Answers every dialog of an import as a user would: a cheque-number
// question with "Check", any other code kept, every message with OK (Yes to
// a question), noting what each said.
class AnswerAll : public wxModalDialogHook
{
public:
    // The hook works from construction to destruction, so the scope of the object decides which
    // dialogs it answers.
    AnswerAll() { Register(); }
    ~AnswerAll() override { Unregister(); }
    wxArrayString questions;
    wxArrayString messages;

protected:
    // Any value other than wxID_NONE becomes the result of ShowModal and keeps the dialog from
    // being shown, so each path here answers at once and the run never waits for a user.
    int Enter(wxDialog* dialog) override
    {
        if (auto* question = dynamic_cast<TranslateTransactionCodes*>(dialog))
        {
            question->TransferDataToWindow();
            questions.Add(question->staticQuickenCode->GetLabel());
            // An empty caption marks the question about an ordinary code; one with a caption is
            // the question about cheque numbers.
            if (question->dtx.Caption.empty())
                ClickButton(question, ID_BUTTON_SAME);
            else
                Select(question->listBoxTtcCodes, question->listBoxTtcCodes->FindString("Check"));
            return wxID_OK;
        }
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog))
        {
            messages.Add(message->GetMessage());
            return (message->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
        }
        // An unforeseen dialog fails the test, and cancelling it lets the run go on instead of
        // blocking.
        ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Writes the byte order mark and then two bytes per character, so it suits characters up to U+FFFF
// only. An e acute, U+00E9, becomes E9 00 in little endian and 00 E9 in big endian.
std::string Utf16(const wxString& text, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (wxUniChar c : text)
    {
        const unsigned value = static_cast<unsigned>(c.GetValue());
        const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Gives one byte per character and no mark, so an e acute is the single byte E9, which is not
// valid UTF-8 on its own. The importer has to recognise such a file without help.
std::string Latin1(const wxString& text)
{
    const wxCharBuffer buffer = text.mb_str(wxConvISO8859_1);
    return std::string(buffer.data(), buffer.length());
}

// Expects plain "\n" line ends; text that already has "\r\n" would get a second "\r". It works on
// its own copy.
wxString Crlf(wxString text)
{
    text.Replace("\n", "\r\n");
    return text;
}

} // namespace

// An earlier year that cannot take the change of the opening balance: the
// import is undone with it, and the user is told.
TEST_F(ImportDialog, AnEarlierYearThatCannotChangeUndoesTheImport)
{
    const wxString earlier = MakeYear("2024");
    AddAccount(earlier, "Main", "400.00");
    // The trigger makes any update of an account in the 2024 base fail, while the 2025 base still
    // accepts everything. The import therefore gets as far as its own rows before the earlier year
    // refuses.
    ExecOne(earlier, "CREATE TRIGGER fail BEFORE UPDATE ON ComptesCourants BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The row matters: an account with rows keeps its closing balance, so its opening one has to
    // change, and with it the earlier year's.
    AddRow(open, 1, "Main", "2025-01-05", "C", 700);
    year.Close();
    // Both bases are recorded while year is closed, and compared below after closing it again.
    const std::vector<std::string> before = Dump(open), beforeEarlier = Dump(earlier);
    year.Open(open);

    ImportQuickenFile& d = Make();
    d.textCtrlQifFile->SetValue(QifFile(threeDebits));
    wxTEST_DIALOG(Choose(d.choiceQifAccount, "Main"), AnswerMessage(wxYES));
    EXPECT_EQ(Process(), "The opening balance of account 'Main' could not be changed in the earlier years.\n\n"
                         "Nothing was imported.");
    EXPECT_EQ(d.dtx.ImportedTotal, 0);
    year.Close();
    EXPECT_EQ(Dump(open), before);
    EXPECT_EQ(Dump(earlier), beforeEarlier);
    // The table may not exist at all, so this is tested first; counting in a missing table would
    // be an error. What matters is that no change of an opening balance stays waiting.
    EXPECT_FALSE(global.TableExists("PendingOpeningBalances") &&
                 Count(global, "SELECT COUNT(*) FROM PendingOpeningBalances") > 0);
    // Returns the fixture to the state it had before the test.
    year.Open(open);
}

// A file over the size an import reads is refused before it is read; a
// long read shows its progress, and Cancel stops it with nothing loaded.
TEST_F(ImportDialog, ALargeFileIsRefusedAndALongReadCanBeCancelled)
{
    ImportQuickenFile& d = Make();
    d.Show();
    // Sparse: only its size counts.
    const wxString huge = QifFile(threeDebits, "huge.qif");
    // Extends the small file to one byte over the limit. The added part is a hole, so the test
    // neither writes nor stores that much data.
    ASSERT_EQ(truncate(huge.fn_str(), kLargestImportedFile + 1), 0);
    wxTEST_DIALOG(d.textCtrlQifFile->SetValue(huge), ExpectMessage("This file is too large to import (101 MB)"));
    EXPECT_EQ(d.textCtrlQifFile->GetValue(), "");
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "");
    EXPECT_FALSE(d.choiceQifAccount->IsEnabled());

    wxString records = "!Type:Bank\n";
    // The remainders keep each record valid: days run from 1 to 28, amounts from 1.00 to 90.00,
    // and there are 50 shops. For i = 59999 this gives day 24, 60.00 and "Shop 49".
    for (int i = 0; i < 60000; ++i)
        records += wxString::Format("D3/%d/25\nT-%d.00\nPShop %d\nLFood\n^\n", i % 28 + 1, i % 90 + 1, i % 50);
    const wxString path = QifFile(records, "long.qif");
    // With no delay the progress box appears at once, so the test does not depend on how fast the
    // machine reads.
    d.readProgressDelayMs = 0;
    int shown = 0;
    // The box is null while no progress is shown, and such calls are not counted. The first call
    // with a box presses Cancel; any later one would only raise the count, which the check below
    // would then catch.
    d.duringRead = [&](wxWindow* box) {
        if (box == nullptr || shown++ > 0)
            return;
        EXPECT_TRUE(box->IsShown());
        ExpectNothingCutOff(box);
        ClickButton(box, wxID_CANCEL);
    };
    d.textCtrlQifFile->SetValue(path);
    EXPECT_EQ(shown, 1) << "the read stops at the Cancel";
    EXPECT_EQ(d.textCtrlQifFile->GetValue(), "");
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "");
    EXPECT_FALSE(d.choiceQifAccount->IsEnabled());
    // The dialog must accept input again once the read has been stopped.
    EXPECT_TRUE(d.IsEnabled());

    // Read whole when left to run.
    d.duringRead = nullptr;
    // The same file loads completely now, so the cancelled read left nothing that gets in the way.
    d.textCtrlQifFile->SetValue(path);
    EXPECT_EQ(d.textCtrlQifYear->GetValue(), "2025");
    EXPECT_TRUE(d.choiceQifAccount->IsEnabled());
}

// Each case writes real bytes to disk and imports them into an account of its own, then compares
// the rows in the base. After the last case, the whole year is checked for what the imports left
// in common.
TEST_F(ImportDialog, RealFilesThroughTheDialogsOwnRun)
{
    struct Case
    {
        const char* account;
        std::string bytes;
        int rows;
        long total;            // signed cents of the rows
        const char* first;     // first and last date
        const char* last;
        long opening;          // the account's SoldeInitial afterwards
        const char* tiers;     // the rows' third parties, in order, "|"-joined
        const char* categories;
        const char* instruments;
        // Number of questions about codes the run must ask, messages not included.
        int questions;
        // Empty when the run is expected to succeed; the usual closing text is then compared
        // instead.
        const char* said;      // the start of the last message
    };
    const wxString cafe = wxString::FromUTF8("Caf\xC3\xA9");
    const wxString done = "Processing terminated.";
    // The cases share one base, so their order counts. "List" brings in Shop, Work, Food and
    // Salary, and "Forms" later writes them in another case and must get the first spelling back.
    // Its two amounts, 1,234.56 and -1.234,56, use opposite separators and cancel out to 0. In
    // "Cheques", 0103 counts as a cheque number despite its leading zero, so the four numbers
    // cause one question and ATM the second.
    const std::vector<Case> cases = {
        // An account list, an empty bank section inside it, then the account's records.
        {"List", std::string("!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Type:Bank\n!Clear:AutoSwitch\n"
                             "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD1/2/25\nT-10.00\nPShop\nLFood\n^\n"
                             "D1/3/25\nT20.00\nPWork\nLSalary\n^\n"),
         2, 1000, "2025-01-02", "2025-01-03", 0, "Shop|Work", "Food|Salary", "Unspecified|Unspecified", 0, ""},
        // Encodings by their marks, and line ends of every platform.
        {"Utf16le", Utf16(Crlf("!Type:Bank\nD1/4/25\nT-1.50\nP" + cafe + "\n^\n"), true), 1, -150, "2025-01-04",
         "2025-01-04", 0, "Caf\xC3\xA9", "Unspecified", "Unspecified", 0, ""},
        {"Utf16be", Utf16("!Type:Bank\rD1/5/25\rT-2.50\rP" + cafe + "\r^\r", false), 1, -250, "2025-01-05",
         "2025-01-05", 0, "Caf\xC3\xA9", "Unspecified", "Unspecified", 0, ""},
        {"Utf8bom", "\xEF\xBB\xBF!Type:Bank\r\nD1/6/25\r\nT-3\r\nPCaf\xC3\xA9\r\n^\r\n", 1, -300, "2025-01-06",
         "2025-01-06", 0, "Caf\xC3\xA9", "Unspecified", "Unspecified", 0, ""},
        {"Latin1", Latin1("!Type:Bank\rD1/7/25\rT-4\rP" + cafe + "\r^\r"), 1, -400, "2025-01-07", "2025-01-07", 0,
         "Caf\xC3\xA9", "Unspecified", "Unspecified", 0, ""},
        // Dates and amounts as banks write them; names known in another case.
        {"Forms", std::string("!Type:Bank\nD1/ 8'25\nT1,234.56\nPSHOP\nLfood\n^\nD01/09/2025\nT-1.234,56\nPwork\n"
                              "LSALARY\n^\n"),
         2, 0, "2025-01-08", "2025-01-09", 0, "Shop|Work", "Food|Salary", "Unspecified|Unspecified", 0, ""},
        // An account without rows takes the file's opening balance.
        {"Fresh", std::string("!Type:Bank\nD1/1/25\nT1,000.00\nPOpening Balance\nL[Fresh]\n^\nD1/2/25\nT-100.00\n"
                              "PShop\n^\n"),
         1, -10000, "2025-01-02", "2025-01-02", 100000, "Shop", "Unspecified", "Unspecified", 0, ""},
        // Cheque numbers: one question for all of them, and one for another code.
        {"Cheques", std::string("!Type:Bank\nD2/1/25\nT-1\nN101\n^\nD2/2/25\nT-1\nN102\n^\nD2/3/25\nT-1\nN0103\n^\n"
                                "D2/4/25\nT-1\nNATM\n^\nD2/5/25\nT-1\nN104\n^\n"),
         5, -500, "2025-02-01", "2025-02-05", 0, "Unspecified|Unspecified|Unspecified|Unspecified|Unspecified",
         "Unspecified|Unspecified|Unspecified|Unspecified|Unspecified", "Check|Check|Check|ATM|Check", 2, ""},
        // A file over two years is refused, naming the first line outside.
        {"Years", std::string("!Type:Bank\nD12/30/25\nT-1\n^\nD1/2/26\nT-2\n^\nD1/3/26\nT-2\n^\n"), 0, 0, "", "", 0,
         "", "", "", 0, "Line 5 of the file is dated 2026-01-02, outside the year 2025."},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.account);
        // "Fresh" starts from 500.00 so that the 1,000.00 of the file is seen to replace it: 50000
        // becomes 100000.
        AddAccount(open, c.account, c.account == std::string("Fresh") ? "500.00" : "0");
        ImportQuickenFile& d = Make();
        const wxString path = Folder() + c.account + ".qif";
        WriteFile(path, c.bytes);
        // Created anew for each case, so the questions and messages of one file are not counted
        // for the next.
        AnswerAll answers;
        d.textCtrlQifFile->SetValue(path);
        EXPECT_EQ(d.textCtrlQifYear->GetValue(), "2025");
        Choose(d.choiceQifAccount, c.account);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        d.OnProcessClick(click);

        EXPECT_EQ(static_cast<int>(answers.questions.GetCount()), c.questions);
        // Stops here when nothing was said, since the next line reads the last message.
        ASSERT_FALSE(answers.messages.IsEmpty());
        EXPECT_TRUE(answers.messages.Last().StartsWith(*c.said ? wxString(c.said) : done)) << answers.messages.Last();
        const wxString where = wxString("FROM Mouvements WHERE Compte='") + c.account + "'";
        EXPECT_EQ(Count(open, "SELECT COUNT(*) " + where), c.rows);
        // Credits count as positive and debits as negative. SUM over no rows is NULL, so COALESCE
        // turns the refused file's total into 0.
        EXPECT_EQ(Count(open, "SELECT COALESCE(SUM(CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END), 0) " + where),
                  c.total);
        // For a refused file there are no rows, and these aggregates would give NULL instead of a
        // text to compare.
        if (c.rows > 0)
        {
            EXPECT_EQ(Scalar(open, "SELECT MIN(DateOperation) " + where), c.first);
            EXPECT_EQ(Scalar(open, "SELECT MAX(DateOperation) " + where), c.last);
            // The inner query orders the rows by Ordinal before they are joined, so the text also
            // checks the order of the records. The expected names are UTF-8 bytes and need an
            // explicit conversion for their accent.
            EXPECT_EQ(Scalar(open, "SELECT GROUP_CONCAT(Tier, '|') FROM (SELECT Tier " + where + " ORDER BY Ordinal)"),
                      wxString::FromUTF8(c.tiers));
            EXPECT_EQ(Scalar(open, "SELECT GROUP_CONCAT(Categorie, '|') FROM (SELECT Categorie " + where +
                                       " ORDER BY Ordinal)"),
                      c.categories);
            EXPECT_EQ(Scalar(open, "SELECT GROUP_CONCAT(Instrument, '|') FROM (SELECT Instrument " + where +
                                       " ORDER BY Ordinal)"),
                      c.instruments);
        }
        EXPECT_EQ(Count(open, wxString("SELECT SoldeInitial FROM ComptesCourants WHERE Compte='") + c.account + "'"),
                  c.opening);
        // Ends the dialog before the next case adds its account; d must not be used after this.
        dialog.reset();
    }

    // What the runs left in the year, over every row: each in the year, each
    // name in its list as written there, one spelling per name.
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM Mouvements WHERE DateOperation NOT LIKE '2025-%'"), 0);
    // "Unspecified" stands for a missing name and is left out of the check. For the others, NOT IN
    // compares the spelling exactly, so a row holding "SHOP" beside a listed "Shop" would be
    // counted.
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM Mouvements WHERE Tier NOT IN (SELECT Tier FROM Tiers) "
                          "AND Tier <> 'Unspecified'"),
              0);
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM Mouvements WHERE Categorie NOT IN (SELECT Categorie FROM Categories) "
                          "AND Categorie <> 'Unspecified'"),
              0);
    // Grouping by the lower-case name finds two entries that differ only in case, such as "SHOP"
    // and "Shop".
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM (SELECT 1 FROM Tiers GROUP BY lower(Tier) HAVING COUNT(*) > 1)"), 0);
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM (SELECT 1 FROM Categories GROUP BY lower(Categorie) "
                          "HAVING COUNT(*) > 1)"),
              0);
    // One entry under "#" covers all four cheque numbers, while ATM, which was kept, is stored as
    // its own translation.
    EXPECT_EQ(Rows(open, "SELECT CodeQuicken,CodeTL FROM QuickenTransactionCodes ORDER BY CodeQuicken"),
              (std::vector<std::string>{"#|Check", "ATM|ATM"}));
    // The file running over into 2026 was refused without creating a base for that year.
    EXPECT_FALSE(wxFileExists(YearFile("2026")));
}
