// A transfer's two sides are one thing: deleted or changed from either
// account's list or from the pending list, whichever table holds the other
// side, and whichever language the form that wrote it ran in; and a
// consolidated view shows both lines as recorded.

#include "fixture.h"

#include "../entry/fixture.h"

#include "entry/mouvementcc.h"
#include "view/columnsets.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace linkedtest
{
namespace
{

using testsupport::ClickButton;

// Changes the amount in the form the list's Modify opens, then OK.
void NewAmountInForm(entrytest::DialogScript& script, const wxString& amount)
{
    // The handler is only registered here; it runs when the form opens, so the caller must keep
    // the script alive until its call to the list's Modify has returned.
    script.On(ID_MOUVEMENTCC, [amount](wxDialog* dialog) {
        auto* form = static_cast<MouvementCC*>(dialog);
        // The form is touched only once its instrument list has entries; a list that stays empty
        // fails here rather than at the OK button.
        ASSERT_TRUE(
            testsupport::RunEventLoopUntil([form] { return form->listBoxMVInstrument->GetCount() > 0; }, 20000));
        // ChangeValue empties the field without sending a text event, so the form reacts only to
        // the typed amount, which replaces the old one instead of adding to it.
        form->textCtrlMVMontant->ChangeValue(wxString());
        testsupport::TypeInto(form->textCtrlMVMontant, amount);
        ASSERT_TRUE(form->buttonOk->IsEnabled());
        ClickButton(form, wxID_OK);
    });
}

enum class Action
{
    deleteFromOtherList,
    modifyFromOtherForm,
    deleteFromPendingList,
    repriceFromPendingList,
};

// Amounts are text in cents, as the table holds them: a transfer starts at 5000, and 75 typed in
// the form or 75,00 in the pending list must leave "7500" on both sides.
struct TransferCase
{
    const char* name;
    Action action;
    const char* left; // the amount both sides keep, "" when both went
    bool writtenInFrench = false; // its category as the form stores it in French
};

const TransferCase transferCases[] = {
    {"DeletedFromTheOtherAccountsList", Action::deleteFromOtherList, ""},
    {"ModifiedFromTheOtherAccountsForm", Action::modifyFromOtherForm, "7500"},
    {"DeletedFromThePendingList", Action::deleteFromPendingList, ""},
    {"RepricedFromThePendingList", Action::repriceFromPendingList, "7500"},
    {"WrittenInFrenchModifiedFromTheOtherAccountsForm", Action::modifyFromOtherForm, "7500", true},
    {"WrittenInFrenchDeletedFromThePendingList", Action::deleteFromPendingList, "", true},
    {"WrittenInFrenchRepricedFromThePendingList", Action::repriceFromPendingList, "7500", true},
};

class TransferTest : public LinkedTest, public ::testing::WithParamInterface<TransferCase>
{
};

// Each case starts with the two sides in different tables, acts on one side only, then reads both
// back.
TEST_P(TransferTest, TheOtherSideFollowsFromEitherTable)
{
    const TransferCase& c = GetParam();
    wxString savingsSide;
    // The accented category goes through FromUTF8 so that it doesn't depend on the machine's
    // locale.
    const wxString category =
        c.writtenInFrench ? wxString::FromUTF8("Virement de compte à compte") : wxString("Account to account transfer");
    const wxString mainSide =
        recorder->Transfer("Main", "Savings", "2025-04-05", 5000, category, "holidays", &savingsSide);
    // The checking side goes beyond its horizon; the savings side stays listed.
    Show("Main");
    // Savings is shown last because the list cases click its row, which must be on screen.
    Show("Savings");
    // Without this split, a case could pass by finding both sides in one table.
    ASSERT_EQ(Where(mainSide), "pending");
    ASSERT_EQ(Where(savingsSide), "booked");
    ASSERT_GE(RowOf(savingsSide), 0);

    switch (c.action)
    {
    case Action::deleteFromOtherList:
        DeleteFromList(savingsSide, "The corresponding transaction in account 'Main' was also deleted.");
        break;
    case Action::modifyFromOtherForm: {
        frame->LoadInstruments(frame->compteType);
        ClickRow(savingsSide);
        entrytest::DialogScript script;
        NewAmountInForm(script, "75");
        wxCommandEvent event;
        frame->OnLISTCTRLModifyRepeat(event);
        ASSERT_EQ(frame->answer, wxID_OK);
        break;
    }
    case Action::deleteFromPendingList:
        InPendingList([&](DetailDesOperations& window) {
            // True answers for this transaction alone; the message must still count one deletion
            // and name the twin's account.
            wxTEST_DIALOG(RightClick(window, PendingRowOf(window, mainSide)), AnswerQuestion(true, 5038),
                          testsupport::ExpectMessage(
                              "1 transaction deleted\nincluding the corresponding transaction in account 'Savings'."));
        });
        break;
    case Action::repriceFromPendingList:
        InPendingList([&](DetailDesOperations& window) {
            wxTEST_DIALOG(RightClick(window, PendingRowOf(window, mainSide)), AnswerQuestion(true, 5100),
                          AnswerAmount("75,00"), testsupport::ExpectMessage("1 transaction modified"));
        });
        break;
    }
    // A deleted row reads as an empty amount, so the same two checks serve deletions and changes.
    EXPECT_EQ(Montant(mainSide), c.left);
    EXPECT_EQ(Montant(savingsSide), c.left);
    testsupport::ExpectLinkedRowsWhole(*frame->db);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Actions, TransferTest, ::testing::ValuesIn(transferCases),
                         [](const ::testing::TestParamInfo<TransferCase>& info) { return info.param.name; });

TEST_F(LinkedTest, AConsolidatedViewShowsBothSidesOfAModifiedTransferAsAReloadDoes)
{
    AddAccount("Other", "Checking", 30000);
    AddConsolidated("Both", {"Main", "Other"});
    // The lists are reloaded once both new accounts exist, before either is used.
    LoadLists();
    wxString otherSide;
    const wxString mainSide = Transfer("Main", "Other", "2025-03-05", 5000, "rent share", &otherSide);
    Show("Both");
    frame->LoadInstruments("Checking");
    ClickRow(mainSide);
    entrytest::DialogScript script;
    NewAmountInForm(script, "80");
    wxCommandEvent event;
    frame->OnLISTCTRLModifyRepeat(event);
    ASSERT_EQ(frame->answer, wxID_OK);

    EXPECT_EQ(Cell(RowOf(mainSide), colDebit), "80,00");
    EXPECT_EQ(Cell(RowOf(otherSide), colCredit), "80,00");
    // The lines as the change left them are kept before the second Show rebuilds the view; the
    // comparison would otherwise set a reload against itself.
    const Strings shown = Screen();
    Show("Both");
    EXPECT_EQ(shown, Screen()) << "lines, totals and balances as a reload shows them";
    testsupport::ExpectLinkedRowsWhole(*frame->db);
}

} // namespace
} // namespace linkedtest
