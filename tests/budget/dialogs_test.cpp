// The budget line dialog and the budget editor under Xvfb, over a real year
// file: the OK rule of the amount, the preset sense, the editor's rows and
// colours, its clicks and the group deletion answered both ways.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "budget/budget_edits.h"
#include "budget/budgetmanagement.h"
#include "budget/budgetmodification.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using testsupport::AnswerMessage;
using testsupport::ClickButton;
using testsupport::SeenMessage;

namespace
{

// Drives a budget line dialog and a budget editor against a year base created for each test. The
// line dialog is first run as a real modal window, to check which amounts allow OK and what sign
// comes back. The editor test then replaces that dialog with AnswerLine, which checks the presets
// and answers at once, so each click on a row can be followed by a look at the recomputed grid.
// Amounts are signed when stored, negative for an expenditure, and shown without sign in one of
// two columns.
class BudgetDialogs : public testsupport::DataFolderTest
{
protected:
    // The frame serves as parent to the dialogs under test, so it has to exist before they are
    // built.
    void SetUp() override
    {
        testsupport::OpenNewYearBase(year, temp.File("Tallora2025.db"));
        frame = new wxFrame(nullptr, wxID_ANY, "Tallora", wxDefaultPosition, wxSize(900, 700));
        frame->Show();
    }
    void TearDown() override
    {
        // Destroying a top-level window is deferred by wxWidgets, so pending events are run to let
        // it really go before the base is closed.
        frame->Destroy();
        testsupport::RunPendingEvents();
        year.Close();
    }
    wxSQLite3Database year;
    wxFrame* frame = nullptr;
};

// Checks what the line dialog was preset with, then answers with a value.
class AnswerLine : public wxExpectModalBase<BudgetModification, AnswerLine>
{
public:
    // The first three values are what the dialog must have been preset with; the last two are the
    // answer, its amount given without sign.
    AnswerLine(const wxString& label, bool expenditure, const wxString& amount, const wxString& typed,
               bool answerExpenditure)
        : label(label), expenditure(expenditure), amount(amount), typed(typed), answerExpenditure(answerExpenditure)
    {
    }

protected:
    // Called by the wxWidgets testing hook in place of showing the dialog; the value returned here
    // is what the editor receives from ShowModal.
    int OnInvoked(BudgetModification* dialog) const override
    {
        // The dialog is never shown, so the transfer that normally happens on opening must be
        // asked for before the controls can be read.
        dialog->TransferDataToWindow();
        EXPECT_EQ(dialog->staticCategory->GetLabelText(), label);
        EXPECT_EQ(dialog->radioDebit->GetValue(), expenditure);
        EXPECT_EQ(dialog->textCtrlMontant->GetValue(), amount);
        EXPECT_FALSE(dialog->buttonOk->IsEnabled());
        // As OK returns it (the handler itself is driven in the dialog's own test).
        dialog->dtxBudgetModification.Montant = (answerExpenditure ? "-" : "") + typed;
        // Sense and sign have to agree, as in what the real dialog returns: "-250" goes with D and
        // "250" with C.
        dialog->dtxBudgetModification.DebitCredit = answerExpenditure ? "D" : "C";
        return wxID_OK;
    }

private:
    wxString label;
    bool expenditure;
    wxString amount, typed;
    bool answerExpenditure;
};

// A row of the editor is the category, the expenditure and the receipt, as displayed; a blank
// string means that nothing falls on that side.
std::vector<wxString> Row(wxGrid* grid, int row)
{
    std::vector<wxString> cells;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        cells.push_back(grid->GetCellValue(row, c));
    return cells;
}

} // namespace

TEST_F(BudgetDialogs, LineDialogTakesDigitsOnly)
{
    const struct
    {
        const char* typed;
        bool ok;
        // An empty field disables OK silently, since it is a normal state while typing. Signs, a
        // leading space and a comma are refused with the message, and so is a number of twenty
        // digits, which no signed 64-bit integer can hold.
        bool message;
    } cases[] = {{"250", true, false}, {"12,", false, true}, {"-5", false, true}, {"+5", false, true},
                 {" 5", false, true},  {"", false, false},   {"12345678901234567890", false, true}};
    BudgetModification dialog(frame, ID_BUDGETMODIFICATION, "Budget modification");
    BudgetModificationDTX data;
    data.Categorie = "Food";
    // The sub-category comes with the indent of its grid row; the label must drop it and join both
    // names as "Food:Market".
    data.SubCategory = "   Market";
    data.DebitCredit = "C";
    data.Montant = "40";
    data.Font = *wxNORMAL_FONT;
    dialog.dtxBudgetModification = data;
    dialog.CallAfter([&] {
        // The line's own sense and amount; OK waits for the user.
        EXPECT_EQ(dialog.staticCategory->GetLabelText(), "Food:Market");
        EXPECT_TRUE(dialog.radioCredit->GetValue());
        EXPECT_EQ(dialog.textCtrlMontant->GetValue(), "40");
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        testsupport::ExpectNothingCutOff(&dialog);
        for (const auto& c : cases)
        {
            SeenMessage seen;
            // SetValue sends the text event, as typing would, so the check runs for each case. The
            // count must be exactly one for a refused text, not one per character.
            wxTEST_DIALOG(dialog.textCtrlMontant->SetValue(wxString::FromUTF8(c.typed)),
                          AnswerMessage(wxOK, &seen).Optional());
            EXPECT_EQ(dialog.buttonOk->IsEnabled(), c.ok) << c.typed;
            EXPECT_EQ(seen.count, c.message ? 1 : 0) << c.typed;
            if (c.message)
            {
                EXPECT_EQ(seen.text, "Digits only, no cents.");
            }
        }
        // The last case left OK disabled, so a valid amount is entered again before the click.
        dialog.textCtrlMontant->SetValue("250");
        ClickButton(&dialog, ID_BUTTON_BM_OK);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtxBudgetModification.Montant, "250");
    EXPECT_EQ(dialog.dtxBudgetModification.DebitCredit, "C");

    // A new line starts as an expenditure, returned negative; Cancel returns 5101.
    BudgetModification added(frame, ID_BUDGETMODIFICATION, "Budget modification");
    // A fresh structure has neither sense nor amount, which is how a line to be added differs from
    // one to be changed. The category already holds the full name here.
    data = BudgetModificationDTX();
    data.Categorie = "Food:Restaurant";
    added.dtxBudgetModification = data;
    added.CallAfter([&] {
        EXPECT_TRUE(added.radioDebit->GetValue());
        added.textCtrlMontant->SetValue("250");
        ClickButton(&added, ID_BUTTON_BM_OK);
    });
    ASSERT_EQ(added.ShowModal(), wxID_OK);
    EXPECT_EQ(added.dtxBudgetModification.Montant, "-250");
    EXPECT_EQ(added.dtxBudgetModification.DebitCredit, "D");
    // The same dialog is shown a second time, so the click is queued again before ShowModal
    // blocks.
    added.CallAfter([&] { ClickButton(&added, ID_BUTTON_BM_CANCEL); });
    EXPECT_EQ(added.ShowModal(), wxID_CANCEL);
}

TEST_F(BudgetDialogs, EditorShowsGroupsAndChangesLineByLine)
{
    // The apostrophe would end a quoted SQL string if it were pasted in unescaped, so each load,
    // change and deletion below also covers such a name.
    const wxString account = "O'Brien";
    ASSERT_TRUE(budget::AddLine(&year, account, "Food:Market", -300));
    ASSERT_TRUE(budget::AddLine(&year, account, "Food:Refund", 100));
    ASSERT_TRUE(budget::AddLine(&year, account, "Car", -100));
    // Shares its first letters with Car without being part of its group, so matching on the start
    // of the name alone would mix the two.
    ASSERT_TRUE(budget::AddLine(&year, account, "Car rental", -200));
    ASSERT_TRUE(budget::AddLine(&year, account, "Car:Fuel", -50));
    ASSERT_TRUE(budget::AddLine(&year, account, "Salary", 2000));
    ASSERT_TRUE(budget::AddLine(&year, "Other", "Food", -999));

    BudgetManagement editor(frame, ID_BUDGETMANAGEMENT);
    BudgetManagementDTX data;
    data.Database = &year;
    data.Compte = account;
    data.Indent = "   ";
    data.MainRowColour = wxColour(220, 255, 220);
    data.Font = *wxNORMAL_FONT;
    editor.dtxBudgetManagement = data;
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells whether the
    // steps ran to their end.
    bool ran = false;
    editor.CallAfter([&] {
        wxGrid* grid = editor.gridBudget;
        EXPECT_EQ(editor.GetTitle(), account);
        EXPECT_FALSE(grid->IsEditable());
        ASSERT_EQ(grid->GetNumberRows(), 8);
        using Cells = std::vector<wxString>;
        // Car shows the 50 of its sub-category, not the 100 stored on its own line. Its group
        // stays together, although plain text order would put "Car rental" before "Car:Fuel".
        EXPECT_EQ(Row(grid, 0), (Cells{"Car", "50", ""}));
        EXPECT_EQ(Row(grid, 1), (Cells{"   Fuel", "50", ""}));
        EXPECT_EQ(Row(grid, 2), (Cells{"Car rental", "200", ""}));
        // A main line shows the net of its sub-categories on one side: 300 spent less 100 received
        // gives 200 of expenditure.
        EXPECT_EQ(Row(grid, 3), (Cells{"Food", "200", ""}));
        EXPECT_EQ(Row(grid, 5), (Cells{"   Refund", "", "100"}));
        // The totals add the main lines and not their details: 50 + 200 + 200 = 450, while the
        // refund of 100 is already netted inside Food and so is not in the 2000.
        EXPECT_EQ(Row(grid, 7), (Cells{"Totals", "450", "2000"}));
        EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(220, 255, 220));
        EXPECT_EQ(grid->GetCellTextColour(0, 0), wxColour(0, 0, 255));
        EXPECT_EQ(grid->GetCellBackgroundColour(1, 0), *wxWHITE);
        EXPECT_EQ(grid->GetCellBackgroundColour(7, 0), wxColour(0, 255, 0));
        testsupport::ExpectNothingCutOff(&editor);

        // Totals: no dialog, either click. A main line with sub-categories: the message only.
        {
            testsupport::FailOnAnyDialog none;
            editor.ModifyRow(7);
            editor.DeleteRow(7);
        }
        wxTEST_DIALOG(editor.ModifyRow(3), testsupport::ExpectMessage(
                                               wxGetTranslation("Main category amount cannot be modified if there "
                                                                "are sub-categories")));

        // The receipt line is offered as a receipt; changing its amount keeps it one.
        wxTEST_DIALOG(editor.ModifyRow(5), AnswerLine("Food:Refund", false, "100", "150", false));
        // The refund grew from 100 to 150, so the net of Food drops from 200 to 150.
        EXPECT_EQ(Row(grid, 3), (Cells{"Food", "150", ""}));
        EXPECT_EQ(Row(grid, 5), (Cells{"   Refund", "", "150"}));
        // Car:Fuel changes Car, never Car rental.
        wxTEST_DIALOG(editor.ModifyRow(1), AnswerLine("Car:Fuel", true, "50", "80", true));
        EXPECT_EQ(Row(grid, 0), (Cells{"Car", "80", ""}));
        EXPECT_EQ(Row(grid, 2), (Cells{"Car rental", "200", ""}));
        // The changes to both groups meet here: 80 + 200 + 150 = 430.
        EXPECT_EQ(Row(grid, 7), (Cells{"Totals", "430", "2000"}));

        // The group: No keeps it, Yes removes it and the totals follow.
        wxTEST_DIALOG(editor.DeleteRow(0), testsupport::ExpectMessage(wxGetTranslation("Delete the whole group ?"),
                                                                       "Message", wxNO));
        EXPECT_EQ(grid->GetNumberRows(), 8);
        wxTEST_DIALOG(editor.DeleteRow(0), testsupport::ExpectMessage(wxGetTranslation("Delete the whole group ?"),
                                                                       "Message", wxYES));
        // Car and Fuel are both gone, so the rows below move up by two and the later calls use the
        // new positions. The totals lose the 80 of Car: 430 - 80 = 350.
        ASSERT_EQ(grid->GetNumberRows(), 6);
        EXPECT_EQ(Row(grid, 0), (Cells{"Car rental", "200", ""}));
        EXPECT_EQ(Row(grid, 5), (Cells{"Totals", "350", "2000"}));
        // A sub-category line deleted: its main line and the totals follow.
        editor.DeleteRow(2); // Food:Market
        // With Market gone the refund alone remains, so Food changes sides and shows 150 as a
        // receipt. The totals move with it: 200 of expenditure for Car rental, and 2000 + 150
        // received.
        EXPECT_EQ(Row(grid, 1), (Cells{"Food", "", "150"}));
        EXPECT_EQ(Row(grid, 4), (Cells{"Totals", "200", "2150"}));
        ran = true;
        ClickButton(&editor, ID_BUTTON_FINISHED);
    });
    EXPECT_EQ(editor.ShowModal(), wxID_OK);
    EXPECT_TRUE(ran);
    // The other account also has a Food line; the changes and deletions made for O'Brien must have
    // left it in place.
    EXPECT_EQ(budget::LoadBudget(&year, "Other").size(), 1u);
}
