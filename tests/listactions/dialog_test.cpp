// The move-or-delete dialog as a user meets it: its three presentations,
// its place beside the row, and each button's result.

#include "harness.h"
#include "messages.h"

#include "app/choixcompte.h"
#include "listactions/moveordeletemovement.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace listtest
{
namespace
{

// Plays the user in the account chooser: notes the accounts on offer, then picks one or cancels.
// An empty account means cancel.
class PickAccount : public wxExpectModalBase<ChoixCompte, PickAccount>
{
public:
    // OnInvoked is const, so the names go out through this pointer; the array must outlive the
    // expectation.
    PickAccount(const wxString& account, wxArrayString* offered) : account(account), offered(offered) {}

protected:
    int OnInvoked(ChoixCompte* chooser) const override
    {
        // The hook answers in place of showing the chooser, so the transfer that normally comes
        // with opening a dialog is done by hand. Without it the list box could not be counted on
        // to hold the accounts.
        chooser->TransferDataToWindow();
        for (unsigned i = 0; i < chooser->listBoxComptes->GetCount(); ++i)
            offered->Add(chooser->listBoxComptes->GetString(i));
        if (account.empty())
            return wxID_CANCEL;
        chooser->dtx.SelectedAccount = account;
        return wxID_OK;
    }

private:
    wxString account;
    wxArrayString* offered;
};

// A Checking row that the tests adjust to their needs. It has no account list, which is what
// leaves Move disabled.
MoveOrDeleteMovementDTX CurrentRow()
{
    MoveOrDeleteMovementDTX d;
    d.AccountType = "Checking";
    d.Date = "14-03-2025";
    d.Instrument = "Card debit";
    d.InstrumentLabel = "Instrument";
    d.Party = wxString::FromUTF8("Boulangerie du Marché");
    d.PartyLabel = "Party";
    // Given in cents without a separator. With SeparatorComma set, the dialog is expected to show
    // 1999 as 19,99.
    d.Amount = "1999";
    d.AmountLabel = "Amount";
    d.Category = "Food:Bread";
    d.Note = "Saturday";
    d.SeparatorComma = true;
    d.PositionX = 100;
    d.PositionY = 600;
    d.RowHeight = 20;
    return d;
}

// Shows the dialog with d, runs check on it, then presses the button.
int RunDialog(const MoveOrDeleteMovementDTX& d, const std::function<void(MoveOrDeleteMovement&)>& check, int button)
{
    MoveOrDeleteMovement dialog(nullptr, ID_MOVEORDELETEMOVEMENT, "Move or delete transaction");
    dialog.dtx = d;
    // ShowModal blocks until the dialog ends, so the check is queued first and runs inside its
    // event loop. The references captured stay valid because this function does not return before
    // then.
    dialog.CallAfter([&] {
        check(dialog);
        // Ends the modal loop; without this click ShowModal would not return and the test would
        // hang.
        testsupport::ClickButton(&dialog, button);
    });
    return dialog.ShowModal();
}

} // namespace

TEST(MoveOrDeleteDialog, CurrentRowShowsItsSixFieldsBesideTheRow)
{
    const int result = RunDialog(CurrentRow(), [](MoveOrDeleteMovement& d) {
        testsupport::ExpectNothingCutOff(&d);
        EXPECT_EQ(d.textCtrlAmount->GetValue(), "19,99");
        EXPECT_EQ(d.textCtrlParty->GetValue(), wxString::FromUTF8("Boulangerie du Marché"));
        EXPECT_TRUE(d.textCtrlNote->IsShown());
        EXPECT_TRUE(d.buttonMove->IsShown());
        EXPECT_FALSE(d.buttonMove->IsEnabled()) << "no account to move to";
        EXPECT_FALSE(d.buttonUngroup->IsShown());
        // Over the rows above, ending two rows below the clicked row's top.
        EXPECT_EQ(d.GetPosition().y, 600 - d.GetSize().y + 40);
    }, ID_BUTTON_MOV_DELETE);
    EXPECT_EQ(result, kResultDelete);
}

// Walks through a dividend, a trade and a composite, which differ in the fields and buttons shown.
TEST(MoveOrDeleteDialog, PresentationsOfSecuritiesRowsAndComposites)
{
    MoveOrDeleteMovementDTX dividend;
    dividend.AccountType = "Stocks";
    dividend.Date = "2025-03-01";
    dividend.Instrument = "Dividends";
    dividend.InstrumentLabel = "Instrument";
    dividend.Party = "ACME";
    dividend.PartyLabel = "Share";
    // Already has its separator, and is expected on screen unchanged, unlike the cents of a
    // Checking row.
    dividend.Amount = "12,34";
    dividend.PositionY = 10;
    dividend.RowHeight = 20;
    EXPECT_EQ(RunDialog(dividend, [](MoveOrDeleteMovement& d) {
        testsupport::ExpectNothingCutOff(&d);
        EXPECT_EQ(d.textCtrlAmount->GetValue(), "12,34");
        // No AmountLabel was given, so this is the dialog's own caption.
        EXPECT_EQ(d.captions[3]->GetLabel(), "Amount");
        EXPECT_FALSE(d.textCtrlCategory->IsShown());
        EXPECT_FALSE(d.textCtrlNote->IsShown());
        // There is no room above a row at 10, so the dialog goes below: 10 + 4 * 20 = 90.
        EXPECT_EQ(d.GetPosition().y, 10 + 80) << "near the top: four rows below the row";
    }, ID_BUTTON_MOV_CANCEL), wxID_CANCEL);

    // The copy still holds the dividend's party and amount. The checks show that the share name
    // and quantity take the first two fields and that the amount is hidden even though it has a
    // value.
    MoveOrDeleteMovementDTX trade = dividend;
    trade.Instrument.clear();
    trade.ShareName = "ACME";
    trade.Quantity = "10";
    trade.InstrumentLabel = "Share name";
    trade.PartyLabel = "Quantity";
    RunDialog(trade, [](MoveOrDeleteMovement& d) {
        testsupport::ExpectNothingCutOff(&d);
        EXPECT_EQ(d.textCtrlInstrument->GetValue(), "ACME");
        EXPECT_EQ(d.textCtrlParty->GetValue(), "10");
        EXPECT_FALSE(d.textCtrlAmount->IsShown());
    }, ID_BUTTON_MOV_CANCEL);

    // The same row marked as grouped: Ungroup takes the place of Move and ends the dialog with its
    // own result.
    MoveOrDeleteMovementDTX grouped = CurrentRow();
    grouped.Grouped = true;
    EXPECT_EQ(RunDialog(grouped, [](MoveOrDeleteMovement& d) {
        testsupport::ExpectNothingCutOff(&d);
        EXPECT_FALSE(d.buttonMove->IsShown());
        EXPECT_TRUE(d.buttonUngroup->IsShown());
    }, ID_BUTTON_UNGROUP), kResultUngroup);
}

TEST(MoveOrDeleteDialog, MoveGoesThroughTheChooserWithoutTheShownAccount)
{
    wxArrayString accounts;
    for (const char* name : {"Bank", "Savings", "Cash"})
        accounts.Add(name);
    MoveOrDeleteMovementDTX d = CurrentRow();
    d.Account = "Bank";
    // The dialog is handed a pointer, so the array must live until both passes are done.
    d.AccountList = &accounts;

    // The first pass picks Savings, the second cancels the chooser.
    for (const wxString& pick : {wxString("Savings"), wxString()})
    {
        MoveOrDeleteMovement dialog(nullptr, ID_MOVEORDELETEMOVEMENT, "Move or delete transaction");
        dialog.dtx = d;
        wxArrayString offered;
        dialog.CallAfter([&] {
            EXPECT_TRUE(dialog.buttonMove->IsEnabled());
            // The chooser opens from inside the click, so its answer has to be in place around the
            // click and not around ShowModal.
            wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BUTTON_MOV_MOVE), PickAccount(pick, &offered));
        });
        const int result = dialog.ShowModal();
        // Bank, the account shown, is left out on both passes. The names are noted before the
        // chooser answers, so a cancelled one is checked as well.
        EXPECT_EQ(offered, wxSplit("Savings,Cash", ','));
        if (pick.empty())
            EXPECT_EQ(result, wxID_CANCEL) << "a cancelled chooser abandons";
        else
        {
            EXPECT_EQ(result, kResultMove);
            EXPECT_EQ(dialog.dtx.TargetAccount, "Savings");
        }
    }
}

} // namespace listtest
