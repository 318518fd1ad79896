// Modifying a listed transaction through the transaction form: the list
// shows what was recorded, and the balances and totals stay those of a
// fresh load.

#include "fixture.h"

#include "../entry/fixture.h"

#include "entry/mouvementcc.h"
#include "reconciliation/shownmarks.h"
#include "view/columnsets.h"

#include <wx/button.h>
#include <wx/textctrl.h>

namespace listtest
{

// One marked debit and one unmarked credit, so that the reconciled balance differs from the other
// balances and a mix-up between them shows.
class ModifyTest : public ListActionsTest
{
protected:
    void SetUp() override
    {
        ListActionsTest::SetUp();
        AddAccount("Bank", "Checking", 10000);
        LoadLists();
        frame->LoadTables(frame->db);
        marked = AddRow("Bank", "2025-01-05", "Card debit", "D", 1250, "Bakery", "Food", "r");
        AddRow("Bank", "2025-02-10", "Check deposit", "C", 40000, "Employer", "Salary");
        Show("Bank");
        frame->LoadInstruments(frame->compteType);
    }
    wxString marked;
};

TEST_F(ModifyTest, TypedWholeUnitsShowAsRecordedAndBalancesFollow)
{
    Click(RowOf(marked));
    entrytest::DialogScript script;
    // The script is registered before the handler runs, since the form is modal and its steps must
    // take place while it is open.
    script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
        auto* form = static_cast<MouvementCC*>(dialog);
        // ChangeValue empties the field without sending a text event; otherwise "15" would be
        // typed into the old amount. The typing that follows is what the form reacts to.
        form->textCtrlMVMontant->ChangeValue(wxString());
        testsupport::TypeInto(form->textCtrlMVMontant, "15");
        ASSERT_TRUE(form->buttonOk->IsEnabled());
        testsupport::ClickButton(form, wxID_OK);
    });
    wxCommandEvent event;
    frame->OnLISTCTRLModifyRepeat(event);
    ASSERT_EQ(frame->answer, wxID_OK);
    EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT Montant FROM Mouvements WHERE Ordinal=" + marked), "1500");

    const long row = RowOf(marked);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(row, colDebit), "15,00");
    // The lines and balances are copied before the reload replaces them. The reload reads the file
    // again, so equal copies show that the update after the change matches a full load.
    std::vector<wxString> lines;
    for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
        lines.push_back(Line(i));
    const long toDate = frame->soldeToDate, projected = frame->soldeProjected, reconciled = frame->soldeReconciled;
    ReloadShownAccount(*frame);
    std::vector<wxString> fresh;
    for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
        fresh.push_back(Line(i));
    EXPECT_EQ(lines, fresh) << "the Totals and Net lines follow the new amount";
    EXPECT_EQ(frame->soldeToDate, toDate);
    EXPECT_EQ(frame->soldeProjected, projected);
    EXPECT_EQ(frame->soldeReconciled, reconciled);
    // The unmarked credit of 40000 does not count here: 10000 - 1500 = 8500.
    EXPECT_EQ(reconciled, 10000 - 1500);
}

TEST_F(ModifyTest, ARowNoLongerStoredIsReportedAndTheListReadAgain)
{
    Click(RowOf(marked));
    // Deletes the row behind the list's back: it is still displayed and selected when the handler
    // looks it up. The message is the one dialog expected, so opening the form would fail the
    // test.
    testsupport::Exec(*frame->db, "DELETE FROM Mouvements WHERE Ordinal=" + marked);
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnLISTCTRLModifyRepeat(event),
                  testsupport::ExpectMessage("This transaction is no longer recorded: the list is read again."));
    EXPECT_EQ(RowOf(marked), -1);
}

} // namespace listtest
