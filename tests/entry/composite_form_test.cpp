// The transaction form's composite button: a new composite recorded at the
// form's OK, a stored one changed from the form and the form abandoned, an
// ordinary row detailed. Bank line and elements stay whole on every path.

#include "elementdialog.h"
#include "fixture.h"
#include "keyboard.h"

#include "categories/category_edits.h"
#include "composite/compositeamount.h"
#include "composite/compositeamountitem.h"
#include "entry/entry_recording.h"
#include "entry/mouvementcc.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using namespace entrytest;
using namespace testsupport;

namespace
{

// Prepares an account with ordinary rows, then drives the real dialogs over it and judges the
// outcome mostly by the rows left in the Mouvements table. A DialogScript holds an answer for each
// expected opening of a dialog, and openings with the same id take their answers in the order they
// were added. Answers must therefore be queued before the click that opens the dialog. Dialogs
// nest: the form's button opens the composite dialog, whose own button or grid opens the element
// dialog, and each click returns once the inner dialog has closed.
class CompositeFormTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        wxSQLite3Database& db = *frame->db;
        RecordAccount(db, "Main", "Checking", "15", "5");
        wxArrayString none;
        categories::AddCategory(&db, wxString(), "Gifts", none);
        // The category has to exist by now, because Ordinary files each row under it. The three
        // names are those the tests later give to elements.
        for (const char* tier : {"Dupont", "Martin", "Durand"})
            Ordinary(tier, "100", "");
        // Comes last, so that the account is shown with its rows already recorded.
        Show("Main");
    }

    // Takes the amount in cents, so "700" is 7,00, and returns the ordinal by which a test can
    // open the row again.
    wxString Ordinary(const wxString& tier, const wxString& cents, const wxString& note)
    {
        entry::NewTransaction t = CheckDebit("01-02", tier, cents, "Gifts");
        t.note = note;
        return entry::RecordNewTransaction(frame->db, frame->globalDb, t).ordinal;
    }

    // The element dialog's next opening adds this element.
    void AddsElement(DialogScript& script, const wxString& tier, const wxString& amount)
    {
        // Captures by copy: the answer runs when the dialog opens, long after the references
        // passed to this method may have ended.
        script.On(ID_COMPOSITEAMOUNTITEM, [=](wxDialog* d) {
            auto* item = static_cast<CompositeAmountItem*>(d);
            FillElement(item, PastDate("01-03"), tier, amount);
            ClickButton(item, ID_BUTTON_CAI_OK);
        });
    }

    // A form opened on a listed row, as the list opens it.
    void OpenStored(MouvementCC& form, const wxString& ordinal)
    {
        // A reference, so that the assignments below fill the form's own data, which must be
        // complete before the form is shown.
        MouvementCCDTX& d = form.dtx;
        OpenStoredRow(d, ordinal);
        // The reads below go by position, so a column added or moved here shifts their indexes.
        wxSQLite3ResultSet row = frame->db->ExecuteQuery("SELECT DateOperation, Tier, DebitCredit, Montant, Categorie, "
                                                         "Note, Nature, Instrument FROM Mouvements WHERE Ordinal = " +
                                                         ordinal);
        // The result set must be stepped to its row before any column is read; the ordinal has to
        // name an existing row.
        row.NextRow();
        d.DateOperation = d.DateComptabilisation = row.GetAsString(0);
        d.Tier = row.GetAsString(1);
        d.DebitCredit = row.GetAsString(2);
        // The table keeps cents while the form works with a euro text, hence the conversion.
        d.Montant = MontantToEurosToString(row.GetAsString(3), true);
        d.Categorie = row.GetAsString(4);
        d.Note = row.GetAsString(5);
        d.Nature = row.GetAsString(6);
        d.Instrument = row.GetAsString(7);
    }

    // The note is what ties a group together: the bank line and its elements all carry the
    // reference there.
    std::vector<std::string> Group(const wxString& reference)
    {
        // The comparison yields 1 for the bank line and 0 for the others, so descending order puts
        // it first and the elements follow by ordinal. Each row reads like "Remise|3251|Global".
        return Rows(*frame->db, "SELECT Tier, Montant, Nature FROM Mouvements WHERE Note = '" + reference +
                                    "' ORDER BY Nature = 'Global' DESC, Ordinal");
    }

    static void ClickRow(CompositeAmount* dialog, int row)
    {
        // The event goes straight to the grid's handler and is processed before the call returns,
        // so an element dialog opened by the click is already closed when the next row is clicked.
        wxGridEvent event(dialog->grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog->grid, row, 1);
        dialog->grid->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(CompositeFormTest, ANewCompositeIsRecordedAtTheFormsOkAsOneBankLineAndItsElements)
{
    DialogScript script;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        auto* form = static_cast<MouvementCC*>(dialog);
        wxDateTime day;
        day.ParseISODate(PastDate("01-05"));
        form->calendarCtrl->SetDate(day);
        // Setting the date from code sends no event, so the selection is announced by hand for the
        // form to react to it.
        wxCalendarEvent picked(form->calendarCtrl, day, wxEVT_CALENDAR_SEL_CHANGED);
        form->calendarCtrl->GetEventHandler()->ProcessEvent(picked);
        TypeInto(form->textCtrlMVTiers, "Remise");
        ClickButton(form, ID_BUTTON_COMPOSITE_AMOUNT);
        // The composite dialog has run to its end inside the click above, so these checks see what
        // it handed back: 12,50 + 20,00 + 0,01 = 32,51.
        EXPECT_EQ(form->textCtrlMVMontant->GetValue(), "32,51");
        EXPECT_EQ(form->textCtrlMVCategorie->GetValue(), "Grouped Giftss");
        EXPECT_EQ(form->textCtrlMVCCNote->GetValue(), "REM-1");
        EXPECT_EQ(form->gridCompositeItems->GetNumberRows(), 3);
        EXPECT_TRUE(form->buttonOk->IsEnabled());
        ClickButton(form, wxID_OK);
    });
    script.On(ID_COMPOSITEAMOUNT, [&](wxDialog* dialog) {
        auto* composite = static_cast<CompositeAmount*>(dialog);
        EXPECT_EQ(composite->dtx.Mode, "New");
        ExpectNothingCutOff(composite);
        TypeInto(composite->textReference, "REM-1");
        composite->radioDebit->SetValue(true);
        // SetValue on a radio button sends no event either; this one tells the dialog that debit
        // was chosen.
        wxCommandEvent debit(wxEVT_RADIOBUTTON, ID_RADIOBUTTON_DEBIT_TRANSACTION);
        composite->GetEventHandler()->ProcessEvent(debit);
        // Each click takes the next queued element: Dupont, Martin, then Durand.
        ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
        ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
        ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
        EXPECT_EQ(composite->textTotal->GetValue(), "32,51");
        ClickButton(composite, ID_BUTTON_CA_OK);
    });
    AddsElement(script, "Dupont", "12,50");
    AddsElement(script, "Martin", "20,00");
    AddsElement(script, "Durand", "0,01");
    PressNew();
    ASSERT_EQ(frame->answer, wxID_OK);
    // In cents, 1250 + 2000 + 1 = 3251: the bank line carries the sum of its elements, down to a
    // single cent.
    EXPECT_EQ(Group("REM-1"), (std::vector<std::string>{"Remise|3251|Global", "Dupont|1250|Detail",
                                                        "Martin|2000|Detail", "Durand|1|Detail"}));
    ExpectLinkedRowsWhole(*frame->db);
}

TEST_F(CompositeFormTest, CancelChangesNothingAndTheElementOpensOnTheTransactionsDay)
{
    const wxString day = PastDate("01-05");
    DialogScript script;
    // Pairs a control with its text before the composite dialog opens. The pointers hold only
    // while the form lives, so they are used inside its answer alone.
    struct Field
    {
        wxTextCtrl* field;
        wxString text;
    };
    std::vector<Field> before;
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        auto* form = static_cast<MouvementCC*>(dialog);
        wxDateTime picked;
        picked.ParseISODate(day);
        form->calendarCtrl->SetDate(picked);
        wxCalendarEvent event(form->calendarCtrl, picked, wxEVT_CALENDAR_SEL_CHANGED);
        form->calendarCtrl->GetEventHandler()->ProcessEvent(event);
        AimKeys(form->textCtrlMVTiers);
        Type("Martin");
        Select(form->listBoxMVInstrument, wxGetTranslation("Check"));
        TypeInto(form->textCtrlMVMontant, "40");
        // Proves that the choice in the list reached the text field; otherwise the comparison
        // after the cancel could match two empty texts.
        ASSERT_FALSE(form->textCtrlMVInstrument->GetValue().empty());
        for (wxTextCtrl* field : {form->textCtrlMVTiers, form->textCtrlMVMontant, form->textCtrlMVInstrument,
                                  form->textCtrlMVCategorie, form->textCtrlMVCCNote})
            before.push_back({field, field->GetValue()});
        // Kept from before the opening, since the cancel must restore whichever state the button
        // had.
        const bool ok = form->buttonOk->IsEnabled();
        AimKeys(form->buttonCompositeAmount);
        Press(WXK_SPACE);
        for (const Field& f : before)
            EXPECT_EQ(f.field->GetValue(), f.text);
        EXPECT_TRUE(form->listBoxMVInstrument->IsEnabled());
        EXPECT_TRUE(form->treeCtrlCategoriesMv->IsEnabled());
        EXPECT_TRUE(form->textCtrlMVMontant->IsEnabled());
        EXPECT_EQ(form->buttonOk->IsEnabled(), ok);
        EXPECT_EQ(form->TierText(), "Martin");
        EXPECT_EQ(wxWindow::FindFocus(), form->buttonCompositeAmount) << "the focus back where it was";
        ClickButton(form, wxID_CANCEL);
    });
    script.On(ID_COMPOSITEAMOUNT, [&](wxDialog* dialog) {
        auto* composite = static_cast<CompositeAmount*>(dialog);
        TypeInto(composite->textReference, "REM-9");
        composite->radioDebit->SetValue(true);
        wxCommandEvent debit(wxEVT_RADIOBUTTON, ID_RADIOBUTTON_DEBIT_TRANSACTION);
        composite->GetEventHandler()->ProcessEvent(debit);
        ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
        // Escape goes to the control with the focus, so the focus is put back inside this dialog
        // once the element dialog has closed.
        AimKeys(composite->textReference);
        Press(WXK_ESCAPE);
    });
    script.On(ID_COMPOSITEAMOUNTITEM, [&](wxDialog* d) {
        auto* item = static_cast<CompositeAmountItem*>(d);
        // The day picked in the form must reach the element dialog two levels down, in its
        // calendar as well as in its text.
        EXPECT_EQ(item->calendar->GetDate().FormatISODate(), day);
        EXPECT_EQ(item->textDate->GetValue(), ConvertFromYMD(day, 1));
        ClickButton(item, ID_BUTTON_CAI_CANCEL);
    });
    PressNew();
    // Without these counts the test would also pass if no dialog had opened, as the fields would
    // then be unchanged anyway.
    EXPECT_EQ(script.seen(ID_COMPOSITEAMOUNT), 1) << "Space on the button";
    EXPECT_EQ(script.seen(ID_COMPOSITEAMOUNTITEM), 1);
    EXPECT_EQ(frame->answer, wxID_CANCEL);
    EXPECT_TRUE(Group("REM-9").empty());
}

TEST_F(CompositeFormTest, AStoredCompositeChangedFromTheFormStaysWholeWhenTheFormIsAbandoned)
{
    // An ordinary row detailed: it becomes the bank line of its elements,
    // under a reference of its own asked for (its note is another row's).
    Ordinary("Other", "700", "shared");
    const wxString ordinal = Ordinary("Remise", "10000", "shared");
    // The second round relies on the group stored by the first: a new form opens on the same
    // ordinal and finds its two elements.
    for (int opening = 0; opening < 2; ++opening)
    {
        MouvementCC form(frame, ID_MOUVEMENTCC, "Financial account operation");
        OpenStored(form, ordinal);
        DialogScript script;
        script.On(ID_COMPOSITEAMOUNT, [&](wxDialog* dialog) {
            auto* composite = static_cast<CompositeAmount*>(dialog);
            if (opening == 0)
            {
                EXPECT_EQ(composite->dtx.Mode, "Modify");
                EXPECT_TRUE(composite->textReference->IsShown());
                EXPECT_EQ(composite->textTotal->GetValue(), ""); // the row's own amount is not an element
                TypeInto(composite->textReference, "REM-2");
                ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
                ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
            }
            else
            {
                // The stored group: change the first, delete the second, add one.
                ASSERT_EQ(composite->grid->GetNumberRows(), 2);
                // The first click meets the answer that changes Dupont to 10,00, the second the
                // one that deletes Martin. With Durand's 5,00 added, the total is 15,00.
                ClickRow(composite, 0);
                ClickRow(composite, 1);
                ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
                EXPECT_EQ(composite->textTotal->GetValue(), "15,00");
            }
            ClickButton(composite, ID_BUTTON_CA_OK);
        });
        if (opening == 0)
        {
            AddsElement(script, "Dupont", "12,00");
            AddsElement(script, "Martin", "8,00");
        }
        else
        {
            script.On(ID_COMPOSITEAMOUNTITEM, [](wxDialog* d) {
                auto* item = static_cast<CompositeAmountItem*>(d);
                // The field already holds 12,00; selecting it lets the typed amount replace the
                // old one.
                item->textMontant->SelectAll();
                TypeInto(item->textMontant, "10,00");
                ClickButton(item, ID_BUTTON_CAI_OK);
            });
            script.On(ID_COMPOSITEAMOUNTITEM, [](wxDialog* d) { ClickButton(d, ID_BUTTON_CAI_SUPPRIMER); });
            AddsElement(script, "Durand", "5,00");
        }
        // ShowModal blocks until the form closes, so the steps are queued first and run from its
        // event loop.
        form.CallAfter([&form] {
            // Waits until the form has filled its list of tiers before pressing anything.
            RunEventLoopUntil([&form] { return form.listBoxMVTiers->GetCount() > 0; });
            ClickButton(&form, ID_BUTTON_COMPOSITE_AMOUNT);
            ClickButton(&form, wxID_CANCEL); // the form abandoned
        });
        EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
        // The group is stored although the form was cancelled. The bank line takes the sum of its
        // elements, 1200 + 800 = 2000, in place of its former 10000; the second round leaves 1000
        // + 500 = 1500.
        if (opening == 0)
            EXPECT_EQ(Group("REM-2"), (std::vector<std::string>{"Remise|2000|Global", "Dupont|1200|Detail",
                                                                "Martin|800|Detail"}));
        else
            EXPECT_EQ(Group("REM-2"), (std::vector<std::string>{"Remise|1500|Global", "Dupont|1000|Detail",
                                                                "Durand|500|Detail"}));
        // The other row had the same note at the start, so it shows that regrouping did not sweep
        // up rows by their old note.
        EXPECT_EQ(Scalar(*frame->db, "SELECT Note FROM Mouvements WHERE Tier = 'Other'"), "shared");
        ExpectLinkedRowsWhole(*frame->db);
    }
}

TEST_F(CompositeFormTest, AStoredCompositeEmptiedGoesWholeAndTheFormEndsWithDelete)
{
    // This note belongs to no other row, and the group is later found under it without a reference
    // being typed.
    const wxString ordinal = Ordinary("Remise", "0", "REM-3");
    MouvementCC first(frame, ID_MOUVEMENTCC, "Financial account operation");
    OpenStored(first, ordinal);
    {
        DialogScript script;
        script.On(ID_COMPOSITEAMOUNT, [](wxDialog* dialog) {
            ClickButton(dialog, ID_BUTTON_CA_NEW_COMPONENT);
            ClickButton(dialog, ID_BUTTON_CA_OK);
        });
        AddsElement(script, "Dupont", "3,00");
        first.CallAfter([&first] {
            RunEventLoopUntil([&first] { return first.listBoxMVTiers->GetCount() > 0; });
            ClickButton(&first, ID_BUTTON_COMPOSITE_AMOUNT);
            ClickButton(&first, wxID_CANCEL);
        });
        first.ShowModal();
    }
    // The bank line and Dupont: the deletion below must start from a real group.
    ASSERT_EQ(Group("REM-3").size(), 2u);

    MouvementCC form(frame, ID_MOUVEMENTCC, "Financial account operation");
    OpenStored(form, ordinal);
    DialogScript script;
    script.On(ID_COMPOSITEAMOUNT, [](wxDialog* dialog) {
        // Deleting the only element empties the composite. The element dialog and then a message
        // are answered, and no OK is pressed here.
        wxTEST_DIALOG(ClickRow(static_cast<CompositeAmount*>(dialog), 0), AnswerElement(kElementDeleted),
                      AnswerMessage());
    });
    // Unlike the first opening, no cancel follows the click: the form has to end by itself, with a
    // result of its own.
    form.CallAfter([&form] {
        RunEventLoopUntil([&form] { return form.listBoxMVTiers->GetCount() > 0; });
        ClickButton(&form, ID_BUTTON_COMPOSITE_AMOUNT);
    });
    EXPECT_EQ(form.ShowModal(), 5038);
    EXPECT_TRUE(form.dtx.RebuildList);
    // The bank line must go along with its last element, not stay behind as an ordinary row.
    EXPECT_TRUE(Group("REM-3").empty());
    ExpectLinkedRowsWhole(*frame->db);
}

} // namespace
