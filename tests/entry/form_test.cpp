// The transaction form as a user meets it, in the real main frame over real
// files: a day, a third party typed ahead, an instrument, a sub-category and
// an amount, then OK; what the files and the list show afterwards.

#include "fixture.h"
#include "keyboard.h"

#include "categories/category_edits.h"
#include "entry/entry_recording.h"
#include "entry/cavcredittransaction.h"
#include "entry/futuretransaction.h"
#include "entry/mouvementcc.h"
#include "foundation/dates.h"
#include "pending/repetition.h"
#include "view/transactionlist.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace entrytest;
using namespace testsupport;

namespace
{

// Gives each test two accounts, a main category with one sub-category, and two transactions, so
// that Main starts at 40,00: 50,00 received from Employer less 10,00 paid to Leclerc. The helpers
// drive the form's controls from inside a dialog step and send by hand the events that wxWidgets
// raises only for a user's own action.
class EntryFormTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        wxSQLite3Database& db = *frame->db;
        RecordAccount(db, "Main", "Checking", "15", "5");
        RecordAccount(db, "Savings", "Savings");
        wxArrayString none;
        categories::AddCategory(&db, wxString(), "Food", none);
        wxArrayString food;
        food.Add("Food");
        categories::AddCategory(&db, "Food", "Groceries", food);
        // A known third party with its defaults, recorded by the program.
        entry::NewTransaction t = CheckDebit("01-01", "Leclerc", "1000", "Food:Groceries");
        t.rememberDefaults = true;
        ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, t).outcome,
                  entry::CreationOutcome::Recorded);
        // The same record is reused, so this credit of 50,00 keeps the day, the category and
        // rememberDefaults of the debit above.
        t.instrument = "Deposit Check or Cash";
        t.tier = "Employer";
        t.debitCredit = "C";
        t.montant = "5000";
        ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, t).outcome,
                  entry::CreationOutcome::Recorded);
        // Show reads the reference lists again, so it has to follow the recordings; before them,
        // the lists would lack the categories and third parties just added.
        Show("Main");
    }

    // The cast is unchecked. It holds because the steps that use it are registered for
    // ID_MOUVEMENTCC.
    static MouvementCC* Form(wxDialog* dialog) { return static_cast<MouvementCC*>(dialog); }

    static void PickDay(MouvementCC* form, const wxString& iso)
    {
        wxDateTime date;
        date.ParseISODate(iso);
        form->calendarCtrl->SetDate(date);
        // Setting the date from code does not tell the form that a day was picked, so the
        // selection event is built and sent here. The handlers have run when ProcessEvent returns,
        // and a message they raise appears during this call.
        wxCalendarEvent event(form->calendarCtrl, date, wxEVT_CALENDAR_SEL_CHANGED);
        form->calendarCtrl->GetEventHandler()->ProcessEvent(event);
    }

    // Typed on the keyboard at the end of the field.
    static void TypeTier(MouvementCC* form, const wxString& text)
    {
        AimKeys(form->textCtrlMVTiers);
        // New text goes after whatever the field already holds; nothing is cleared first.
        form->textCtrlMVTiers->SetInsertionPointEnd();
        Type(text);
    }

    // The name the instrument list shows for a stored instrument.
    wxString Shown(const wxString& stored) const
    {
        // The two term lists run in parallel: the position of the English term gives its
        // translation. A term that is not listed is shown as stored.
        const int at = frame->dbTermsEnglish.Index(stored);
        return at == wxNOT_FOUND ? stored : frame->dbTermsTranslated[static_cast<size_t>(at)];
    }

    static void Choose(wxListBox* list, const wxString& text)
    {
        // The search is case-sensitive. A missing row ends only this helper, so the calling step
        // goes on after the failure is noted.
        const int row = list->FindString(text, true);
        ASSERT_NE(row, wxNOT_FOUND) << text.utf8_string();
        list->SetSelection(row);
        // SetSelection raises no event, so the form would not notice the choice without this one,
        // which carries the row as a click would.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        list->GetEventHandler()->ProcessEvent(event);
    }

    static void ChooseCategory(MouvementCC* form, const wxString& main, const wxString& sub)
    {
        wxTreeCtrl* tree = form->treeCtrlCategoriesMv;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(form->categoryRoot, cookie); item.IsOk();
             item = tree->GetNextChild(form->categoryRoot, cookie))
        {
            if (tree->GetItemText(item) != main)
                continue;
            // The inner walk runs while the outer one is still under way, so each level needs its
            // own cookie.
            wxTreeItemIdValue inner;
            for (wxTreeItemId leaf = tree->GetFirstChild(item, inner); leaf.IsOk();
                 leaf = tree->GetNextChild(item, inner))
                if (tree->GetItemText(leaf) == sub)
                {
                    tree->SelectItem(leaf); // raises the selection event
                    return;
                }
        }
        // Reached when the main category is missing, and also when it exists without that
        // sub-category.
        FAIL() << "no category " << sub.utf8_string();
    }

    // The account chooser of a transfer: "Savings", then OK.
    static void ChooseSavings(wxDialog* chooser)
    {
        // The list box is found by its type among the chooser's direct children.
        for (wxWindow* child : chooser->GetChildren())
            if (auto* box = dynamic_cast<wxListBox*>(child))
                Choose(box, "Savings");
        ClickButton(chooser, wxID_OK);
    }

    wxString Soldes() const
    {
        return frame->staticSoldeToDate->GetLabel() + "/" + frame->staticSoldeProjected->GetLabel();
    }
};

} // namespace

TEST_F(EntryFormTest, ANewUserEntersACardPurchaseOfAKnownThirdParty)
{
    frame->separatorComma = true;
    const wxString day = PastDate("03-20");
    const long listed = frame->listCtrlMouvements->RowCount();
    DialogScript script;
    // The step runs while PressNew is still blocked in the dialog, so the locals captured by
    // reference are alive, and the code after PressNew sees the result of the closed form.
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        ASSERT_GT(form->listBoxMVTiers->GetCount(), 0u);
        EXPECT_FALSE(form->buttonOk->IsEnabled());
        ExpectNothingCutOff(form);
        PickDay(form, day);
        TypeTier(form, "le");
        EXPECT_EQ(form->textCtrlMVTiers->GetValue(), "leclerc") << "the typed part and the proposal";
        EXPECT_EQ(form->TierText(), "Leclerc");
        EXPECT_EQ(form->textCtrlMVInstrument->GetValue(), wxGetTranslation("Check")); // remembered
        EXPECT_EQ(form->textCtrlMVCategorie->GetValue(), "Food:Groceries");
        // The remembered instrument was only a proposal; choosing another one replaces it, and the
        // row checked below must hold the card debit.
        Choose(form->listBoxMVInstrument, Shown("Card debit"));
        ChooseCategory(form, "Food", "Groceries");
        TypeInto(form->textCtrlMVMontant, "12,50");
        EXPECT_TRUE(form->buttonOk->IsEnabled());
        ClickButton(form, wxID_OK);
    });
    PressNew();
    ASSERT_EQ(frame->answer, wxID_OK);

    // These must match the cut-off and debit days given to Main in SetUp, or the expected booking
    // date would belong to another card.
    const entry::CardDays days{15, 5};
    const wxString debit = entry::CardDebitDate(day, days);
    const std::vector<std::string> rows =
        Rows(*frame->db, "SELECT DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                         "Categorie FROM Mouvements WHERE Montant = 1250");
    EXPECT_EQ(rows, std::vector<std::string>{(debit + "|" + day + "|Card debit|Leclerc|D|1250|Food:Groceries")
                                                 .utf8_string()});
    // The new line stands last, below no summary line, and the balances count it.
    EXPECT_EQ(listed, 4); // two rows, "Totals" and "Net"
    // The two summary lines are gone and one row is added: 4 - 2 + 1 = 3. This stops the test on
    // failure because Line(2) below reads the third row.
    ASSERT_EQ(frame->listCtrlMouvements->RowCount(), 3);
    // Line joins eleven cells, so empty ones show as adjoining bars. If dtxMouvementCC were still
    // set, the expected text would be empty and the comparison would fail, so this also checks
    // that the frame has let go of the form's data.
    EXPECT_EQ(Line(2), frame->dtxMouvementCC == nullptr
                           ? Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Montant = 1250") + "|" + day + "|" +
                                 debit + "||Card debit|Leclerc|12,50|||Food:Groceries|"
                           : wxString());
    // 50,00 - 10,00 - 12,50 = 27,50, both to date and projected.
    EXPECT_EQ(Soldes(), "27,50/27,50");
}

TEST_F(EntryFormTest, ANewThirdPartyIsRecordedWithItsDefaultsAndListedAfterward)
{
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        PickDay(form, PastDate("02-10"));
        TypeTier(form, "Jean Dupont");
        EXPECT_EQ(form->textCtrlMVTiers->GetValue(), "Jean Dupont");
        EXPECT_TRUE(form->newThirdParty);
        Choose(form->listBoxMVInstrument, Shown("Check"));
        ChooseCategory(form, "Food", "Groceries");
        TypeInto(form->textCtrlMVMontant, "3");
        ClickButton(form, wxID_OK);
    });
    PressNew();
    EXPECT_EQ(Scalar(*frame->db, "SELECT NCarte FROM Tiers WHERE Tier='Jean Dupont'"), "0");
    // The last column is empty, hence the closing bar.
    EXPECT_EQ(Rows(*frame->db, "SELECT * FROM MouvementsType WHERE Tier='Jean Dupont'"),
              std::vector<std::string>{"Jean Dupont|Check|Food:Groceries|"});
    // Nothing here calls Reload after the recording, so finding the name shows that the frame
    // brought its own lists up to date.
    EXPECT_NE(frame->tiers.Index("Jean Dupont"), wxNOT_FOUND);
    EXPECT_NE(frame->prototypeTiers.Index("Jean Dupont"), wxNOT_FOUND);
}

TEST_F(EntryFormTest, AListedNameTypedWithATrailingBlankIsThatThirdParty)
{
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        PickDay(form, PastDate("02-10"));
        // The text differs from the stored name in its capital as well as in the blank.
        TypeTier(form, "leclerc ");
        Choose(form->listBoxMVInstrument, Shown("Check"));
        ChooseCategory(form, "Food", "Groceries");
        TypeInto(form->textCtrlMVMontant, "4");
        ClickButton(form, wxID_OK);
    });
    PressNew();
    EXPECT_EQ(frame->answer, wxID_OK);
    // Still Leclerc and Employer: the typed variant must not add a third name. The two rows
    // counted next are the one from SetUp and the new one.
    EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM Tiers"), 2);
    EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Tier='Leclerc'"), 2);
}

TEST_F(EntryFormTest, ATransferWritesBothRows)
{
    DialogScript script;
    // The chooser opens inside the form's step. Its own step runs in the chooser's nested loop, so
    // the click on the transfer button returns only after the chooser has closed.
    script.On(10134, ChooseSavings);
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        PickDay(form, PastDate("02-11"));
        ClickButton(form, ID_BUTTON_ACCOUNT_TO_ACCOUNT);
        EXPECT_EQ(form->textCtrlMVTiers->GetValue(), "Savings");
        // No instrument or category is picked here: once the transfer is set up, the day and the
        // amount are enough to enable OK.
        TypeInto(form->textCtrlMVMontant, "100");
        EXPECT_TRUE(form->buttonOk->IsEnabled());
        ClickButton(form, wxID_OK);
    });
    PressNew();
    // The two rows mirror each other: each names the other account as its third party, with the
    // opposite sense and the same 100,00, stored as 10000.
    EXPECT_EQ(Rows(*frame->db, "SELECT Compte, Instrument, Tier, DebitCredit, Montant FROM Mouvements WHERE "
                               "Montant = 10000 ORDER BY Compte"),
              (std::vector<std::string>{"Main|Transfer sent|Savings|D|10000",
                                        "Savings|Transfer received|Main|C|10000"}));
}

TEST_F(EntryFormTest, AFailedRecordingChangesNeitherFileNorLists)
{
    // The trigger makes the insert of the transaction itself fail. A third party written in the
    // same recording must then be undone as well, which the count of Tiers checks below.
    frame->db->ExecuteUpdate("CREATE TRIGGER Injected BEFORE INSERT ON Mouvements BEGIN SELECT RAISE(ABORT, 'x'); END");
    // Both sizes are taken before the form opens, as the state that the failed recording must
    // leave untouched.
    const long listed = frame->listCtrlMouvements->RowCount();
    const size_t tiers = frame->tiers.size();
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        PickDay(form, PastDate("02-10"));
        TypeTier(form, "newcomer");
        Choose(form->listBoxMVInstrument, Shown("Check"));
        ChooseCategory(form, "Food", "Groceries");
        TypeInto(form->textCtrlMVMontant, "5");
        wxTEST_DIALOG(ClickButton(form, wxID_OK), ExpectMessage("Database Error\n\nTransaction not recorded"));
    });
    PressNew();
    // OK was clicked, yet the form must report a cancel, since nothing was recorded.
    EXPECT_EQ(frame->answer, wxID_CANCEL);
    EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM Tiers"), 2);
    EXPECT_EQ(frame->tiers.size(), tiers);
    EXPECT_EQ(frame->listCtrlMouvements->RowCount(), listed);
}

TEST_F(EntryFormTest, AmountEmptiedOrRefusedDisablesOk)
{
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        PickDay(form, PastDate("02-10"));
        TypeTier(form, "le");
        // Leclerc's remembered defaults supply the instrument and the category, so the amount is
        // the last thing OK waits for.
        TypeInto(form->textCtrlMVMontant, "7");
        EXPECT_TRUE(form->buttonOk->IsEnabled());
        // Unlike the other controls driven here, a text field raises its change event on SetValue,
        // so the form checks the amount again with no event sent by hand.
        form->textCtrlMVMontant->SetValue("");
        EXPECT_FALSE(form->buttonOk->IsEnabled());
        form->textCtrlMVMontant->SetValue("abc");
        EXPECT_FALSE(form->buttonOk->IsEnabled());
        // The separator of the list box picks no third party.
        const int separator = form->listBoxMVTiers->FindString(form->separatorLine);
        // The separator is not always in the list, so this part runs only when it is found.
        // Choosing it must leave the third party as it was.
        if (separator != wxNOT_FOUND)
        {
            Choose(form->listBoxMVTiers, form->separatorLine);
            EXPECT_EQ(form->TierText(), "Leclerc");
        }
        wxMouseEvent rightUp(wxEVT_RIGHT_UP);
        // The right click arrives with no row selected; the handler has to cope with that, and the
        // form must still close on Cancel.
        form->listBoxMVTiers->SetSelection(wxNOT_FOUND);
        form->listBoxMVTiers->GetEventHandler()->ProcessEvent(rightUp);
        ClickButton(form, wxID_CANCEL);
    });
    PressNew();
    EXPECT_EQ(frame->answer, wxID_CANCEL);
    EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM Mouvements"), 2);
}

TEST_F(EntryFormTest, ADateBeforeTheYearIsRefused)
{
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        long year = 0;
        Year().ToLong(&year);
        // The last day of the previous year is the nearest one outside the exercise. The message
        // appears while PickDay is sending its event, so the expectation wraps that call.
        wxTEST_DIALOG(PickDay(form, wxString::Format("%ld-12-31", year - 1)),
                      ExpectMessage("To enter a transaction for a different exercise, open the base for that "
                                    "exercise (menu Years)"));
        // The refused day must reach neither the visible field nor the form's data.
        EXPECT_EQ(form->textCtrlMVDate->GetValue(), "");
        EXPECT_EQ(form->dtx.DateOperation, "");
        ClickButton(form, wxID_CANCEL);
    });
    PressNew();
}

TEST(FutureWarning, RememberWritesTheChoice)
{
    TempDir temp;
    wxSQLite3Database global;
    OpenNewGlobalBase(global, temp.File("Tallora.db"));
    // One toggle leaves the box ticked, which stores N; two leave it clear, which stores Y. The
    // order matters: a new base already holds Y, so the second pass proves a write only because
    // the first one left N in the same base.
    for (bool tickTwice : {false, true})
    {
        FutureTransaction dialog(nullptr, ID_FUTURETRANSACTION, "Future transaction");
        dialog.futureTransactionData.GlobalDatabase = &global;
        // Queued before ShowModal, this runs once the modal loop has started; the dialog outlives
        // it because ShowModal returns only after the click on OK.
        dialog.CallAfter([&dialog, tickTwice] {
            EXPECT_FALSE(dialog.buttonRemember->IsEnabled());
            ExpectNothingCutOff(&dialog);
            for (int i = 0; i < (tickTwice ? 2 : 1); ++i)
            {
                // Setting the box from code raises no event, so the dialog is told of each toggle
                // by the event below.
                dialog.checkBoxDisplay->SetValue(!dialog.checkBoxDisplay->GetValue());
                wxCommandEvent event(wxEVT_CHECKBOX, ID_CHECKBOX_DISPLAY);
                event.SetEventObject(dialog.checkBoxDisplay);
                dialog.GetEventHandler()->ProcessEvent(event);
            }
            ClickButton(&dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.futureTransactionData.DisplayWarning, tickTwice);
        EXPECT_EQ(Scalar(global, "SELECT DisplayFutureTransactionWarning FROM Preferences"), tickTwice ? "Y" : "N");
    }
}

TEST(FutureWarning, EnterAcknowledgesAndTicksNothing)
{
    TempDir temp;
    wxSQLite3Database global;
    OpenNewGlobalBase(global, temp.File("Tallora.db"));
    FutureTransaction dialog(nullptr, ID_FUTURETRANSACTION, "Future transaction");
    dialog.futureTransactionData.GlobalDatabase = &global;
    dialog.CallAfter([&dialog] {
        // The condition is never true, so this simply waits out the limit, giving the focus time
        // to settle before it is read.
        RunEventLoopUntil([] { return false; }, 100);
        // Enter where the focus starts, and on the box itself.
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        AimKeys(focus);
        Press(WXK_RETURN);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(dialog.checkBoxDisplay->GetValue());
    // The first dialog is closed by its own Enter, so the key on the check box needs a second one.
    FutureTransaction again(nullptr, ID_FUTURETRANSACTION, "Future transaction");
    again.futureTransactionData.GlobalDatabase = &global;
    again.CallAfter([&again] {
        RunEventLoopUntil([] { return false; }, 100);
        AimKeys(again.checkBoxDisplay);
        Press(WXK_RETURN);
    });
    EXPECT_EQ(again.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(again.checkBoxDisplay->GetValue());
    // Y is the value of a new base, so Enter has stored no choice in either dialog.
    EXPECT_EQ(Scalar(global, "SELECT DisplayFutureTransactionWarning FROM Preferences"), "Y");
}

TEST_F(EntryFormTest, TheDayIsChosenWithTheKeysAndTheDateFieldFollows)
{
    const int mode = frame->dateYYYYMMDD;
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        wxDateTime start;
        start.ParseISODate(PastDate("06-15"));
        form->calendarCtrl->SetDate(start);
        AimKeys(form->calendarCtrl);
        // Each span is the move expected from its key. Space moves nothing and picks the day
        // already shown.
        const struct
        {
            int key;
            wxDateSpan moved;
        } steps[] = {
            {WXK_SPACE, wxDateSpan()},         {WXK_LEFT, -wxDateSpan::Day()},  {WXK_RIGHT, wxDateSpan::Day()},
            {WXK_UP, -wxDateSpan::Week()},     {WXK_DOWN, wxDateSpan::Week()},  {WXK_PAGEUP, -wxDateSpan::Month()},
            {WXK_PAGEDOWN, wxDateSpan::Month()},
        };
        // The moves add up from key to key rather than starting over. From June 15 they give 15,
        // 14, 15, 8, 15, then May 15 and June 15 again.
        wxDateTime expected = start;
        for (const auto& step : steps)
        {
            SCOPED_TRACE(step.key);
            expected += step.moved;
            Press(step.key);
            // The key travels through the event loop, so the test waits for the form's data to
            // follow before it compares. If it never does, the checks below report the difference.
            RunEventLoopUntil([&] { return form->dtx.DateOperation == expected.FormatISODate(); });
            EXPECT_EQ(form->calendarCtrl->GetDate().FormatISODate(), expected.FormatISODate());
            EXPECT_EQ(form->dtx.DateOperation, expected.FormatISODate());
            EXPECT_EQ(form->textCtrlMVDate->GetValue(), ConvertFromYMD(expected.FormatISODate(), mode));
            EXPECT_EQ(wxWindow::FindFocus(), form->calendarCtrl) << "the focus stays in the calendar";
        }
        EXPECT_TRUE(form->textCtrlMVTiers->IsEnabled());
        ClickButton(form, wxID_CANCEL);
    });
    PressNew();
}

TEST_F(EntryFormTest, AModificationFromTheListWritesTheNewNote)
{
    const wxString ordinal = Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Tier = 'Leclerc'");
    // The form is built directly instead of through the frame, so the test fills in its data and
    // shows it itself, and no DialogScript is needed.
    MouvementCC form(frame, ID_MOUVEMENTCC, "Financial account operation");
    MouvementCCDTX& d = form.dtx;
    OpenStoredRow(d, ordinal);
    // These values repeat the row that SetUp recorded, with the amount as displayed: 10,00 for the
    // stored 1000.
    d.DateOperation = d.DateComptabilisation = PastDate("01-01");
    d.Instrument = Shown("Check");
    d.Tier = "Leclerc";
    d.DebitCredit = "D";
    d.Montant = "10,00";
    d.Categorie = "Food:Groceries";
    d.Note = "";
    form.CallAfter([&form] {
        // The lists are filled after the form opens; a filled third-party list is the sign that
        // the controls can be read.
        RunEventLoopUntil([&form] { return form.listBoxMVTiers->GetCount() > 0; });
        EXPECT_EQ(form.textCtrlMVTiers->GetValue(), "Leclerc");
        EXPECT_EQ(form.textCtrlMVMontant->GetValue(), "10,00");
        EXPECT_TRUE(form.buttonOk->IsEnabled());
        ExpectNothingCutOff(&form);
        // The quote and the SQL keyword check that the note is stored as plain text and does not
        // break or alter the update.
        TypeInto(form.textCtrlMVCCNote, "it's WHERE");
        ClickButton(&form, wxID_OK);
    });
    EXPECT_EQ(form.ShowModal(), wxID_OK);
    EXPECT_EQ(Rows(*frame->db, "SELECT Note, Montant, Tier, DateOperation FROM Mouvements WHERE Ordinal = " + ordinal),
              std::vector<std::string>{("it's WHERE|1000|Leclerc|" + PastDate("01-01")).utf8_string()});
    // Only the note has changed, and the flag must stay false for that.
    EXPECT_FALSE(form.dtx.RebuildList);
}

TEST_F(EntryFormTest, TheCompactLayoutBesideTheReconciliationWindow)
{
    MouvementCC form(frame, ID_MOUVEMENTCC, "Financial account operation");
    form.dtx.AccountType = "Checking";
    form.dtx.Database = frame->db;
    form.dtx.GlobalDatabase = frame->globalDb;
    form.dtx.Compte = "Main";
    form.dtx.NewTransaction = true;
    // This flag is what selects the layout under test: the form in the top left corner, with the
    // instruments below the third parties.
    form.dtx.ReconciliationShown = true;
    form.dtx.ThirdPartyList = &frame->tiers;
    form.dtx.InstrumentDisplayList = &frame->instrumentsDisplayed;
    form.CallAfter([&form] {
        RunEventLoopUntil([&form] { return form.listBoxMVTiers->GetCount() > 0; });
        EXPECT_EQ(form.GetPosition(), wxPoint(0, 0));
        // The margin of 100 tells lists placed one under the other from lists side by side with
        // slightly different tops.
        EXPECT_GT(form.listBoxMVInstrument->GetPosition().y, form.listBoxMVTiers->GetPosition().y + 100);
        ExpectNothingCutOff(&form);
        ClickButton(&form, wxID_CANCEL);
    });
    EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
}

TEST_F(EntryFormTest, ACancelledSecondTransferSetUpKeepsTheFirst)
{
    DialogScript script;
    script.On(10134, ChooseSavings);
    // Steps of one id run in turn, so this one answers the second opening of the chooser.
    script.On(10134, [](wxDialog* chooser) { ClickButton(chooser, wxID_CANCEL); });
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        PickDay(form, PastDate("02-12"));
        ClickButton(form, ID_BUTTON_ACCOUNT_TO_ACCOUNT);
        ClickButton(form, ID_BUTTON_ACCOUNT_TO_ACCOUNT);
        // The cancelled chooser must not undo the transfer already set up; both rows are still
        // written below.
        EXPECT_TRUE(form->isTransfer);
        TypeInto(form->textCtrlMVMontant, "20");
        ClickButton(form, wxID_OK);
    });
    PressNew();
    // Shows that the second click did open the chooser, without which the cancel would have gone
    // untested.
    EXPECT_EQ(script.seen(10134), 2);
    EXPECT_EQ(Rows(*frame->db, "SELECT Compte, Instrument FROM Mouvements WHERE Montant = 2000 ORDER BY Compte"),
              (std::vector<std::string>{"Main|Transfer sent", "Savings|Transfer received"}));
}

TEST(LifeInsuranceCredit, TheKindChosenIsItsLabel)
{
    // The first pass touches no button and so checks the preset kind; the second picks the other
    // one.
    for (bool reimbursement : {false, true})
    {
        CAVCreditTransaction dialog(nullptr, ID_CAVCREDITTRANSACTION, "Transaction object");
        dialog.CallAfter([&dialog, reimbursement] {
            ExpectNothingCutOff(&dialog);
            if (reimbursement)
                dialog.radioButtonReimbursement->SetValue(true);
            ClickButton(&dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.dtx.CreditKind,
                  reimbursement ? "Reimbursement of advanced funds" : "New funds deposited");
    }
}

TEST_F(EntryFormTest, ACardPurchaseOfTodayCountsInTheCardUse)
{
    const long before = frame->encoursCarte;
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        PickDay(form, Today());
        TypeTier(form, "le");
        Choose(form->listBoxMVInstrument, Shown("Card debit"));
        TypeInto(form->textCtrlMVMontant, "30");
        ClickButton(form, wxID_OK);
    });
    PressNew();
    ASSERT_EQ(frame->answer, wxID_OK);
    // The card use goes down by the purchase in cents: 30 typed is 3000. The figure is compared
    // with its value before, so its starting level does not matter.
    EXPECT_EQ(frame->encoursCarte, before - 3000);
    EXPECT_EQ(frame->enteredOrdinals.size(), 1u);
}

TEST_F(EntryFormTest, RepetitionCopiesAreWrittenWithTheTransactionOnly)
{
    const wxString day = PastDate("01-10");
    // Counted once for both passes. This works because the abandoned pass comes first and must
    // leave the table unchanged, so the recorded pass can expect booked + 1.
    const long booked = std::stol(Scalar(*frame->db, "SELECT COUNT(*) FROM Mouvements").ToStdString());
    const auto pending = [&] {
        return Rows(*frame->db, "SELECT DateOperation, Tier, Montant FROM MouvementsEnAttente WHERE Tier = "
                                "'Leclerc' ORDER BY DateOperation");
    };
    for (const bool recorded : {false, true})
    {
        SCOPED_TRACE(recorded ? "recorded" : "abandoned");
        // A new script for each pass starts its counts at zero and is unregistered at the end of
        // the pass, so steps never pile up on the same dialog.
        DialogScript script;
        bool repeated = false;
        script.On(ID_REPETITION, [&](wxDialog* dialog) {
            auto* repetition = static_cast<Repetition*>(dialog);
            EXPECT_EQ(repetition->textTier->GetValue(), "Leclerc");
            EXPECT_EQ(repetition->textMontant->GetValue(), "12,50");
            ExpectNothingCutOff(repetition);
            repetition->radioQuarterly->SetValue(true);
            // Setting the radio button from code raises no event, so the choice of the quarterly
            // period is announced by hand.
            wxCommandEvent quarterly(wxEVT_RADIOBUTTON, ID_RADIOBUTTON_QUARTERLY);
            quarterly.SetEventObject(repetition->radioQuarterly);
            repetition->radioQuarterly->GetEventHandler()->ProcessEvent(quarterly);
            TypeInto(repetition->textRepeat, "5");
            ClickButton(repetition, wxID_OK);
            // Without this flag the test could pass in the abandoned case even if the repetition
            // dialog had never opened.
            repeated = true;
        });
        SeenMessage seen;
        script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
            MouvementCC* form = Form(dialog);
            PickDay(form, day);
            TypeTier(form, "le");
            ChooseCategory(form, "Food", "Groceries");
            TypeInto(form->textCtrlMVMontant, "12,50");
            ASSERT_TRUE(form->buttonOk->IsEnabled());
            ClickButton(form, ID_BUTTON_MV_CC_REPETITION);
            EXPECT_TRUE(pending().empty()) << "nothing before the transaction is recorded";
            EXPECT_EQ(form->textCtrlMVMontant->GetValue(), "12,50");
            EXPECT_TRUE(form->buttonOk->IsEnabled());
            // Both messages are optional, because which of them appear depends on the day of the
            // run; the exact number is checked through seen.count below.
            if (!recorded)
                ClickButton(form, wxID_CANCEL);
            else
                wxTEST_DIALOG(ClickButton(form, wxID_OK), AnswerMessage(wxOK, &seen).Optional(),
                              AnswerMessage(wxOK, &seen).Optional());
        });
        PressNew();
        EXPECT_TRUE(repeated);
        if (!recorded)
        {
            EXPECT_TRUE(pending().empty());
            EXPECT_EQ(std::stol(Scalar(*frame->db, "SELECT COUNT(*) FROM Mouvements").ToStdString()), booked);
            continue;
        }
        // Every quarterly copy after today is pending; those before are told
        // in one message.
        std::vector<std::string> expected;
        int before = 0;
        wxDateTime date;
        date.ParseISODate(day);
        for (int i = 1; i <= 5; ++i)
        {
            // Each copy is counted from the first day, 3, 6, 9, 12 and 15 months on. For
            // 2025-01-10 that is April, July and October 10, then January and April 10 of 2026.
            const wxString copy = (wxDateTime(date) + wxDateSpan::Months(3 * i)).FormatISODate();
            // A copy that falls on today counts as pending. Run on 2025-08-01, two copies lie
            // before and three are pending.
            if (copy >= Today())
                expected.push_back((copy + "|Leclerc|1250").utf8_string());
            else
                ++before;
        }
        EXPECT_EQ(pending(), expected);
        // One message for the copies already past and one for those pending, each only if there
        // are such copies; two past and three pending make 2.
        EXPECT_EQ(seen.count, (before > 0 ? 1 : 0) + (expected.empty() ? 0 : 1));
        EXPECT_EQ(std::stol(Scalar(*frame->db, "SELECT COUNT(*) FROM Mouvements").ToStdString()), booked + 1);
    }
}

// The association names its own fee category in the preferences; choosing
// it, and no other, enables the card number and proposes the next one.
TEST_F(EntryFormTest, TheFeeCategoryOfThePreferencesProposesTheNextCardNumber)
{
    wxSQLite3Database& db = *frame->db;
    wxArrayString none;
    categories::AddCategory(&db, wxString(), "Dues", none);
    categories::AddCategory(&db, wxString(), "Cotisation", none);
    entry::NewTransaction alice = CheckDebit("01-02", "Alice", "2000", "Dues");
    alice.cardNumber = "14";
    ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, alice).outcome,
              entry::CreationOutcome::Recorded);
    // Shown again so that the two new categories and the new third party reach the lists the form
    // uses.
    Show("Main");
    // Written after Show, so the preference cannot come from what that call loaded.
    testsupport::Exec(*frame->globalDb, "UPDATE Preferences SET CategorieCotisation = 'Dues'");
    frame->accountNCarte = true;

    // ChooseCategory looks for a sub-category; this one selects an item of the top level, where
    // both fee categories stand.
    const auto chooseMain = [](MouvementCC* form, const wxString& name) {
        wxTreeCtrl* tree = form->treeCtrlCategoriesMv;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(form->categoryRoot, cookie); item.IsOk();
             item = tree->GetNextChild(form->categoryRoot, cookie))
            if (tree->GetItemText(item) == name)
            {
                tree->SelectItem(item); // raises the selection event
                return;
            }
        FAIL() << "no category " << name.utf8_string();
    };
    const wxString year = Year();
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        MouvementCC* form = Form(dialog);
        ASSERT_TRUE(form->textCtrlCCNumCarte->IsShown());
        PickDay(form, PastDate("02-10"));
        TypeTier(form, "Bob");
        Choose(form->listBoxMVInstrument, Shown("Deposit Check or Cash"));
        chooseMain(form, "Cotisation"); // a category of that name is no fee here
        EXPECT_FALSE(form->textCtrlCCNumCarte->IsEnabled());
        EXPECT_EQ(form->textCtrlCCNumCarte->GetValue(), "");
        chooseMain(form, "Dues");
        EXPECT_EQ(form->textCtrlMVCategorie->GetValue(), "Dues");
        EXPECT_TRUE(form->textCtrlCCNumCarte->IsEnabled());
        // The field holds the bare number, 14 + 1 = 15, while the base stores it with the year and
        // three digits, as the rows below show.
        EXPECT_EQ(form->textCtrlCCNumCarte->GetValue(), "15"); // after year-014
        TypeInto(form->textCtrlMVMontant, "20");
        ClickButton(form, wxID_OK);
    });
    PressNew();
    ASSERT_EQ(frame->answer, wxID_OK);
    EXPECT_EQ(Rows(db, "SELECT Tier, NCarte FROM Tiers WHERE Tier IN ('Alice', 'Bob') ORDER BY Tier"),
              (std::vector<std::string>{("Alice|" + year + "-014").utf8_string(),
                                        ("Bob|" + year + "-015").utf8_string()}));
    // The deposit instrument makes the row a credit, and 20 typed is stored as 2000.
    EXPECT_EQ(Rows(db, "SELECT Tier, DebitCredit, Montant, Categorie FROM Mouvements WHERE Tier = 'Bob'"),
              std::vector<std::string>{"Bob|C|2000|Dues"});
}
