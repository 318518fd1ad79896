// The dialogs of pending transactions as a user meets them: the
// modify-or-delete question, the new amount, and the repetition.

#include "fixture.h"
#include "messages.h"

#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "pending/modifyamount.h"
#include "pending/modifyordeletefuturetransactions.h"
#include "pending/repetition.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using testsupport::AnswerMessage;
using testsupport::ClickButton;
using testsupport::ExpectMessage;
using testsupport::ExpectNothingCutOff;
using testsupport::SeenMessage;
using testsupport::TypeInto;

namespace pending
{
namespace
{

using Strings = std::vector<std::string>;

// SetValue on a radio button changes its state without sending an event, so the dialog's handler
// would never run. The event is therefore built by hand and processed at once: when this returns,
// the handler has finished and its effects can be checked. The button must exist, as the pointer
// is used unchecked.
void Choose(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

// As with the radio buttons, setting a check box from code sends no event. The box is flipped
// first, so that both the control and the event's integer carry the new state when the handler
// reads them.
void Toggle(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// The second and third cases choose both radio buttons in opposite orders, so a dialog that kept
// the first choice would return the wrong ThisOnly. The first case chooses none and can only be
// cancelled.
TEST(ModifyOrDeleteDialog, NoActionUntilTheRowsAreChosenAndTheLastChoiceCounts)
{
    const struct
    {
        // Chosen one after the other, in this order; when empty, both action buttons must stay
        // disabled.
        std::vector<int> radios;
        int button;
        int result;
        bool thisOnly;
    } cases[] = {
        {{}, ID_BUTTON_MODFT_CANCEL, 5101, false},
        {{ID_RADIOBUTTON_MODFT_THIS_AND_OTHERS, ID_RADIOBUTTON_MODFT_THIS_ONLY}, ID_BUTTON_MODFT_DELETE, 5038, true},
        {{ID_RADIOBUTTON_MODFT_THIS_ONLY, ID_RADIOBUTTON_MODFT_THIS_AND_OTHERS}, ID_BUTTON_MODFT_MODIFY, 5100, false},
    };
    for (const auto& c : cases)
    {
        ModifyOrDeleteFutureTransactions dialog(nullptr);
        dialog.dtx.Instrument = "Transfer sent";
        dialog.dtx.ThirdParty = wxString::FromUTF8("Livret d'épargne");
        dialog.dtx.Amount = "1234,56";
        // Queued before ShowModal, this runs once the modal loop handles events, with the dialog
        // on screen. Capturing by reference works because ShowModal blocks until the last click
        // ends the loop, so the locals are still alive.
        dialog.CallAfter([&] {
            EXPECT_EQ(dialog.textThirdParty->GetValue(), wxString::FromUTF8("Livret d'épargne"));
            EXPECT_EQ(dialog.textAmount->GetValue(), "1234,56");
            EXPECT_FALSE(dialog.buttonDelete->IsEnabled());
            EXPECT_FALSE(dialog.buttonModify->IsEnabled());
            EXPECT_FALSE(dialog.radioThisOnly->GetValue());
            EXPECT_FALSE(dialog.radioThisAndOthers->GetValue());
            ExpectNothingCutOff(&dialog);
            for (int radio : c.radios)
                Choose(dynamic_cast<wxRadioButton*>(dialog.FindWindow(radio)));
            EXPECT_EQ(dialog.buttonDelete->IsEnabled(), !c.radios.empty());
            EXPECT_EQ(dialog.buttonModify->IsEnabled(), !c.radios.empty());
            ClickButton(&dialog, c.button);
        });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        // After a cancel ThisOnly has no meaning to the caller, so it is compared only when an
        // action was picked.
        if (c.result != 5101)
        {
            EXPECT_EQ(dialog.dtx.ThisOnly, c.thisOnly);
        }
    }
}

// Each case types a text and checks what the field keeps. With a comma as separator, "12a,5" loses
// its letter and becomes "12,5"; with a point, the typed comma of "12,5" turns into "12.5". Zero
// in either form, a lone sign or separator, and a negative amount leave OK disabled.
TEST(ModifyAmountDialog, OkOnlyForAnAmountAboveZero)
{
    const struct
    {
        bool comma;
        const char* typed;
        const char* field; // as the keystroke filter leaves it
        bool accepted;
    } cases[] = {
        {true, "", "", false},      {true, "-", "-", false},       {true, ",", ",", false},
        {true, "0", "0", false},    {true, "0,00", "0,00", false}, {true, "-12", "-12", false},
        {true, "12a,5", "12,5", true}, {false, "12,5", "12.5", true}, {true, "0,01", "0,01", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ModifyAmount dialog(nullptr);
        dialog.dtx.Amount = "650,00";
        dialog.dtx.SeparatorComma = c.comma;
        dialog.CallAfter([&] {
            EXPECT_EQ(dialog.textCurrentAmount->GetValue(), "650,00");
            EXPECT_TRUE(dialog.textNewAmount->GetValue().empty());
            TypeInto(dialog.textNewAmount, c.typed);
            EXPECT_EQ(dialog.textNewAmount->GetValue(), c.field);
            EXPECT_EQ(dialog.buttonOk->IsEnabled(), c.accepted);
            ExpectNothingCutOff(&dialog);
            // Enter reaches OK even while it is greyed.
            ClickButton(&dialog, wxID_OK);
            // A refused amount must leave the dialog open after the OK click, so a second click is
            // needed to end the modal loop. Had OK closed it, the result below would be 5100
            // instead of 5101.
            if (!c.accepted)
                ClickButton(&dialog, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), c.accepted ? 5100 : 5101);
        if (c.accepted)
        {
            // The amount comes back as the text of the field, separator included, not as a number
            // of cents.
            EXPECT_EQ(dialog.dtx.Amount, c.field);
        }
    }
}

class RepetitionDialog : public PendingTest
{
protected:
    // The two term lists are parallel: the same index holds a term in English and in the user's
    // language, here "Check" with "Chèque". An entry added to one needs its partner at the same
    // place in the other.
    void SetUp() override
    {
        PendingTest::SetUp();
        RecordAccount(db, "Main");
        english = wxSplit("Check,Transfer sent", ',');
        local = wxSplit(wxString::FromUTF8("Chèque,Virement émis"), ',');
    }
    // The result holds pointers to the fixture's databases and term lists, not copies, so a dialog
    // given this data must not outlive the test. Both dates start out equal.
    RepetitionDTX Data(const wxString& date, const wxString& instrument = "Check")
    {
        RepetitionDTX data;
        data.Database = &db;
        data.GlobalDatabase = &global;
        data.DbTermsEnglish = &english;
        data.DbTermsLocal = &local;
        data.Compte = "Main";
        data.DateOperation = data.DateComptabilisation = date;
        data.Tier = "Agency";
        data.Instrument = instrument;
        data.Montant = "650,00";
        data.DebitCredit = "D";
        data.Categorie = "Home:Rent";
        data.Note = "rent";
        return data;
    }
    // Amounts are stored as whole cents: the "650,00" of the dialog is read back here as 65000.
    Strings Pending()
    {
        return testsupport::Rows(db, "SELECT DateOperation, Instrument, Montant FROM MouvementsEnAttente ORDER BY "
                                     "DateOperation");
    }
    wxArrayString english, local;
};

// Monthly copies of 2028-09-15 are recorded against a limit of 2029-01-01. With "+5" they fall on
// the 15th of October to February: the first three are before the limit and share one message, the
// last two are written. "4" leaves one, told in the singular; "1" leaves none, so only the message
// about the past appears; "-2" is accepted as a number but produces nothing.
TEST_F(RepetitionDialog, TheCopiesChosenAreWrittenLaterWithOneMessageForThePast)
{
    const std::string past = "Cannot repeat transactions in the past. The transactions of these dates are ignored:";
    const struct
    {
        const char* count;
        Strings messages;
        Strings written;
    } cases[] = {
        {"+5",
         {past + "\n15-10-2028\n15-11-2028\n15-12-2028", "2 Pending future transactions recorded"},
         {"2029-01-15|Check|65000", "2029-02-15|Check|65000"}},
        {"4", {past + "\n15-10-2028\n15-11-2028\n15-12-2028", "1 Pending future transaction recorded"},
         {"2029-01-15|Check|65000"}},
        {"1", {past + "\n15-10-2028"}, {}},
        {"-2", {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        // The cases share one database, so rows written by the previous case must go before this
        // one is compared.
        db.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        Repetition dialog(nullptr);
        // The form hands the instrument as the user sees it.
        dialog.dtx = Data("2028-09-15", wxString::FromUTF8("Chèque"));
        dialog.CallAfter([&] {
            EXPECT_EQ(dialog.textDate->GetValue(), "15-09-2028") << "the user's date form";
            EXPECT_EQ(dialog.textSens->GetValue(), "Debit");
            EXPECT_EQ(dialog.textMontant->GetValue(), "650,00");
            EXPECT_FALSE(dialog.buttonOk->IsEnabled());
            EXPECT_TRUE(dialog.radioMonthly->GetValue());
            TypeInto(dialog.textRepeat, c.count);
            EXPECT_TRUE(dialog.buttonOk->IsEnabled());
            // A typed count and the end-of-year box exclude each other: filling in one disables
            // the other.
            EXPECT_FALSE(dialog.checkEndOfYear->IsEnabled());
            ExpectNothingCutOff(&dialog);
            ClickButton(&dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), 5100);
        // Closing with OK only stores the choice. The rows appear when RecordChosenRepetition is
        // given that choice below.
        EXPECT_TRUE(Pending().empty()) << "nothing is written before the transaction is";
        SeenMessage seen;
        // A case shows from zero to two messages, so both answers are optional. The texts gathered
        // in seen are then compared in order, which catches a missing or swapped message.
        wxTEST_DIALOG(RecordChosenRepetition(nullptr, &db, &global, dialog.Chosen(), "2029-01-01", 1),
                      AnswerMessage(wxOK, &seen).Optional(), AnswerMessage(wxOK, &seen).Optional());
        EXPECT_EQ(Strings(seen.texts.begin(), seen.texts.end()), c.messages);
        if (seen.count > 0)
        {
            EXPECT_EQ(seen.caption, "Message");
        }
        EXPECT_EQ(Pending(), c.written);
    }
}

// A leading space, a trailing letter and a decimal point are all refused as numbers. 601 is one
// above the limit, and the twenty-digit value does not fit a 64-bit integer, yet must get the same
// message as 601 and not wrap round to an accepted count.
TEST_F(RepetitionDialog, RefusedCountsAndAFailedRecording)
{
    Repetition dialog(nullptr);
    dialog.dtx = Data("2030-01-15");
    dialog.CallAfter([&] {
        for (const char* typed : {" 3", "3a", "2.5"})
        {
            // SetValue on a text control does send a text event, so the message opens inside this
            // call and has to be expected around it.
            wxTEST_DIALOG(dialog.textRepeat->SetValue(typed), ExpectMessage("Must be a number"));
            EXPECT_FALSE(dialog.buttonOk->IsEnabled()) << typed;
            EXPECT_TRUE(dialog.checkEndOfYear->IsEnabled()) << typed;
        }
        for (const char* typed : {"601", "99999999999999999999"})
        {
            wxTEST_DIALOG(dialog.textRepeat->SetValue(typed), ExpectMessage("At most 600 copies can be made at once"));
            EXPECT_FALSE(dialog.buttonOk->IsEnabled()) << typed;
        }
        TypeInto(dialog.textRepeat, "");
        dialog.textRepeat->SetValue("3");
        EXPECT_TRUE(dialog.buttonOk->IsEnabled());
        dialog.textRepeat->SetValue("");
        EXPECT_FALSE(dialog.buttonOk->IsEnabled()) << "emptied: back to the start";
        EXPECT_TRUE(dialog.checkEndOfYear->IsEnabled());

        dialog.textRepeat->SetValue("3");
        // The three copies fall on 15 February, March and April 2030, and the trigger refuses the
        // last. ABORT undoes only the failing insert, so the empty table checked at the end shows
        // that the recording itself took back the first two.
        db.ExecuteUpdate("CREATE TRIGGER forced BEFORE INSERT ON MouvementsEnAttente WHEN NEW.DateOperation = "
                         "'2030-04-15' BEGIN SELECT RAISE(ABORT, 'forced'); END");
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), 5100);
    wxTEST_DIALOG(RecordChosenRepetition(nullptr, &db, &global, dialog.Chosen(), "2029-01-01", 1),
                  ExpectMessage("Technical error; recording aborted"));
    EXPECT_TRUE(Pending().empty());
}

// The booked copies of 15 February and 15 March give a monthly interval and a starting point of 15
// March, although the transaction is dated the 20th. April to December makes the 9 copies
// expected.
TEST_F(RepetitionDialog, UpToDecemberFromTheBookedCopies)
{
    for (const char* date : {"2029-02-15", "2029-03-15"})
        RecordRow(db, global, "Mouvements", {"Main", date, "Check", "Agency", "D", 65000, "Home:Rent", "rent"});
    Repetition dialog(nullptr);
    dialog.dtx = Data("2029-03-20");
    dialog.CallAfter([&] {
        Toggle(dialog.checkEndOfYear);
        EXPECT_EQ(dialog.textRepeat->GetValue(), "9");
        EXPECT_FALSE(dialog.textRepeat->IsEnabled());
        EXPECT_TRUE(dialog.buttonOk->IsEnabled());
        EXPECT_FALSE(dialog.radioMonthly->IsEnabled()) << "the interval came from the booked copies";
        EXPECT_FALSE(dialog.radioQuarterly->IsEnabled());
        ExpectNothingCutOff(&dialog);
        // Unticking must undo everything the tick did: the computed count is removed and the field
        // can be typed in again.
        Toggle(dialog.checkEndOfYear);
        EXPECT_TRUE(dialog.textRepeat->GetValue().empty());
        EXPECT_TRUE(dialog.textRepeat->IsEnabled());
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        // A typed count starts from the newest booked copy too.
        dialog.textRepeat->SetValue("1");
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), 5100);
    wxTEST_DIALOG(RecordChosenRepetition(nullptr, &db, &global, dialog.Chosen(), "2029-01-01", 1),
                  ExpectMessage("1 Pending future transaction recorded"));
    // One month after the newest booked copy, 2029-03-15; counting from the transaction itself
    // would have given 2029-04-20.
    EXPECT_EQ(Pending(), Strings{"2029-04-15|Check|65000"});
}

TEST_F(RepetitionDialog, AFailedSearchIsToldAndLeavesTheCountToType)
{
    Repetition dialog(nullptr);
    dialog.dtx = Data("2029-03-20");
    dialog.CallAfter([&] {
        // With the table renamed, the search for booked copies fails on its query. The box must
        // then untick itself, or it would claim a count that was never found.
        db.ExecuteUpdate("ALTER TABLE Mouvements RENAME TO Gone");
        wxTEST_DIALOG(Toggle(dialog.checkEndOfYear), ExpectMessage(DatabaseErrorMessage()));
        EXPECT_FALSE(dialog.checkEndOfYear->GetValue());
        EXPECT_TRUE(dialog.textRepeat->IsEnabled());
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        ClickButton(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), kRepetitionCancelled);
}

TEST_F(RepetitionDialog, AbandonWritesNothing)
{
    // Next year's date keeps the transaction in the future whenever the test is run.
    const int year = wxDateTime::Today().GetYear() + 1;
    int result = 0;
    // OpenRepetition creates its dialog itself and blocks while it is shown, so the steps are
    // queued on the application beforehand and find the window by its id.
    wxTheApp->CallAfter([&] {
        auto* dialog = dynamic_cast<Repetition*>(wxWindow::FindWindowById(ID_REPETITION));
        ASSERT_NE(dialog, nullptr);
        dialog->textRepeat->SetValue("4");
        Choose(dialog->radioQuarterly);
        EXPECT_EQ(dialog->monthStep, 3);
        ClickButton(dialog, wxID_CANCEL);
    });
    RepeatedTransaction transaction{"Main", wxString::Format("%d-01-15", year), wxString::Format("%d-01-15", year),
                                    "Agency", "Check", "650,00", "D", "Home:Rent", "rent", {}, {}};
    PendingRepetition chosen;
    result = OpenRepetition(nullptr, &db, &global, transaction, *wxNORMAL_FONT, &english, &local, 1, &chosen);
    // The count typed before cancelling must not reach the caller: 4 was entered, but chosen still
    // holds 0, so there is nothing to record later.
    EXPECT_EQ(chosen.count, 0);
    EXPECT_EQ(result, kRepetitionCancelled);
    EXPECT_TRUE(Pending().empty());
}

} // namespace
} // namespace pending
