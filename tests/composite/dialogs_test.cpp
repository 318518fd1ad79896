// The composite dialogs as a user works them: the element dialog with its
// calendar, lists, amount and split, and the composite dialog adding,
// changing and deleting elements.

#include "fixture.h"
#include "elementdialog.h"

#include "composite/compositeamount.h"
#include "composite/compositeamountitem.h"
#include "composite/splitamount.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace compositetest;
using namespace testsupport;

namespace
{

// Runs step inside the modal dialog of that id once it shows.
void WhenShown(int id, std::function<void(wxDialog*)> step)
{
    // Has to be queued before the action that opens the dialog, because that action blocks in
    // ShowModal until the dialog ends. The lambda copies id and step since it runs after this
    // function has returned.
    wxTheApp->CallAfter([id, step] {
        wxDialog* dialog = nullptr;
        // Looks the window up again on each turn, as it does not exist yet when the wait begins.
        RunEventLoopUntil([&] {
            dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(id));
            return dialog != nullptr && dialog->IsShown();
        });
        // A fatal assertion leaves only this lambda, not the test. It keeps step from being called
        // with a null dialog.
        ASSERT_NE(dialog, nullptr) << id;
        // A short run of the loop lets the events of the opening be handled before step acts.
        RunEventLoopUntil([] { return false; }, 100);
        step(dialog);
    });
}

// Joins six chosen columns, leaving out those the tests check separately, such as the ledger
// number.
std::vector<std::string> GridRows(wxGrid* grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
    {
        wxString line;
        // The date has to stay first: the separator is dropped only for column 0, so another first
        // column would start the line with "|".
        for (int c : {composite::ColDate, composite::ColTier, composite::ColAmount, composite::ColNature,
                      composite::ColCard, composite::ColOrdinal})
            line += (line.empty() && c == 0 ? "" : "|") + grid->GetCellValue(r, c);
        rows.push_back(line.utf8_string());
    }
    return rows;
}

// Plays the part of the opener: it owns the grid and lists that the dialogs fill through pointers,
// so a test can look at them after the dialog has closed.
class DialogTest : public CompositeTest
{
protected:
    void SetUp() override
    {
        CompositeTest::SetUp();
        // One ordinary movement for each third party makes the names known to the database, not
        // just to the list offered in the dialogs.
        for (const char* tier : {"Dupont Jean", "Dupont Marie", "Durand"})
            RecordOrdinary("2025-01-02", tier, "100", "");
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT Instrument FROM Instruments ORDER BY Instrument");
        while (rows.NextRow())
            instruments.Add(rows.GetAsString(0));
        // Both term lists are the same, so translating an instrument between database and screen
        // changes nothing and the expected texts can stay English.
        english = local = instruments;
        tiers.Add("Dupont Jean");
        tiers.Add("Dupont Marie");
        tiers.Add("Durand");
        categories.Add("Food");
        categories.Add("Gifts");
        categories.Add("0 Cotisation");
        // Its parent window owns the grid and destroys it, so the fixture never deletes this
        // pointer.
        grid = new wxGrid(&host, wxID_ANY);
        grid->CreateGrid(0, composite::ElementColumns);
    }

    // Data for opening the element dialog directly, without the composite dialog. The default row
    // of -1 stands for a new element. The pointers refer to fixture members, so what one dialog
    // adds is still there for the next unless the test clears it.
    CompositeAmountItemDTX ItemData(int row = -1)
    {
        CompositeAmountItemDTX data;
        data.Database = &db;
        data.Grid = grid;
        data.Row = row;
        data.NewRows = &newRows;
        data.InstrumentList = &instruments;
        data.DbTermsEnglish = &english;
        data.DbTermsLocal = &local;
        data.ThirdPartyList = &tiers;
        data.NewTier = &newTier;
        data.CategoryList = &categories;
        data.MembershipCategory = "0 Cotisation";
        data.LedgerNumberList = &ledgers;
        data.CardNumberList = &cards;
        data.FirstYear = 2025;
        data.Font = *wxNORMAL_FONT;
        return data;
    }

    // Here `grid` is the opener's grid. The dialog works on a grid of its own, and the tests check
    // that the opener's changes only on OK.
    CompositeAmountDTX CompositeData(const wxString& mode)
    {
        CompositeAmountDTX data;
        data.Database = &db;
        data.Mode = mode;
        data.TableName = "Mouvements";
        data.OpenerGrid = grid;
        data.NewRows = &newRows;
        data.ModifiedRows = &modifiedRows;
        data.DeletedOrdinals = &deleted;
        data.NewTier = &newTier;
        data.InstrumentList = &instruments;
        data.DbTermsEnglish = &english;
        data.DbTermsLocal = &local;
        data.ThirdPartyList = &tiers;
        data.CategoryList = &categories;
        data.LedgerNumberList = &ledgers;
        data.CardNumberList = &cards;
        data.FirstYear = 2025;
        data.Font = *wxNORMAL_FONT;
        return data;
    }

    // Members are destroyed in reverse order, so the lists go before this window does. Dialogs use
    // it as their parent, and each is a local of its test that ends earlier.
    wxFrame host{nullptr, wxID_ANY, "host"};
    wxGrid* grid = nullptr;
    wxArrayString instruments, english, local, tiers, categories, ledgers, cards, deleted;
    wxArrayInt newRows, modifiedRows;
    wxString newTier;
};

TEST_F(DialogTest, AnElementIsRecordableOnlyWhenWholeItsDateAlwaysDayFirst)
{
    CompositeAmountItem item(&host);
    item.dtx = ItemData();
    // Makes the point the user's separator. The comma typed further down then becomes a point in
    // the field, while the grid still gets a comma.
    item.dtx.SeparatorComma = false;
    item.CallAfter([&] {
        RunEventLoopUntil([] { return false; }, 100);
        // Nothing typed yet: nothing to record.
        EXPECT_FALSE(item.buttonOk->IsEnabled());
        // A debit composite offers debit instruments only.
        EXPECT_NE(item.listInstruments->FindString("Check", true), wxNOT_FOUND);
        EXPECT_EQ(item.listInstruments->FindString("Deposit Check or Cash", true), wxNOT_FOUND);
        ExpectNothingCutOff(&item);
        // The date goes in as year-month-day and must appear day first. "dur" is completed to
        // "durand", keeping the case as typed, and the recorded row below has the listed spelling
        // "Durand".
        FillElement(&item, "2025-03-15", "dur", "0");
        EXPECT_EQ(item.textTier->GetValue(), "durand") << "the typed part and the proposal";
        EXPECT_EQ(item.textDate->GetValue(), "15-03-2025");
        EXPECT_FALSE(item.buttonOk->IsEnabled()) << "a zero amount";
        // Selects the "0" so that typing replaces it instead of adding to it.
        item.textMontant->SelectAll();
        TypeInto(item.textMontant, "12,5");
        EXPECT_EQ(item.textMontant->GetValue(), "12.5"); // the user's separator
        EXPECT_TRUE(item.buttonOk->IsEnabled());
        ClickButton(&item, ID_BUTTON_CAI_OK);
    });
    EXPECT_EQ(item.ShowModal(), wxID_OK);
    // One amount in three forms: "12.5" in the field, "12,50" in the grid and "1250", in cents, in
    // dtx.Montant.
    EXPECT_EQ(GridRows(grid), std::vector<std::string>{"15-03-2025|Durand|12,50|Detail||"});
    // wxArrayInt(1, 0) is one entry with the value 0, meaning that row 0 is new.
    EXPECT_EQ(newRows, wxArrayInt(1, 0));
    EXPECT_EQ(item.dtx.Montant, "1250");
}

TEST_F(DialogTest, ASplitOfTenPointZeroOneSumsExactlyAndAbandonWithdrawsIt)
{
    // The first pass confirms the split and the second abandons it, with the same input.
    for (int abandon = 0; abandon < 2; ++abandon)
    {
        CompositeAmountItem item(&host);
        item.dtx = ItemData();
        item.dtx.UseMemberCards = true;
        // Reset on each pass, so that numbering starts from 041 both times and the two shares get
        // 042 and 043.
        cards.Clear();
        cards.Add("041");
        item.CallAfter([&] {
            RunEventLoopUntil([] { return false; }, 100);
            FillElement(&item, "2025-03-15", "Dupont Jean", "10,01");
            WhenShown(ID_SPLITAMOUNT, [](wxDialog* dialog) {
                auto* picker = static_cast<SplitAmount*>(dialog);
                // Of the three third parties only the two named Dupont are offered; Durand is left
                // out.
                ASSERT_EQ(picker->listPersons->GetCount(), 2u);
                EXPECT_FALSE(picker->buttonOk->IsEnabled());
                for (unsigned i = 0; i < 2; ++i)
                {
                    // Check() ticks the box without sending an event, so the toggle event is sent
                    // by hand. Without it the picker would not learn of the choice and OK would
                    // stay off.
                    picker->listPersons->Check(i);
                    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, ID_CHECKLISTBOX_PERSONS);
                    toggled.SetInt(static_cast<int>(i));
                    picker->GetEventHandler()->ProcessEvent(toggled);
                }
                EXPECT_TRUE(picker->buttonOk->IsEnabled());
                ExpectNothingCutOff(picker);
                ClickButton(picker, wxID_OK);
            });
            // Returns only after the picker has closed, so the checks that follow see the finished
            // split. A second split of the same element is then ruled out.
            ClickButton(&item, ID_BUTTON_SPLIT);
            EXPECT_FALSE(item.buttonSplit->IsEnabled());
            ClickButton(&item, abandon ? ID_BUTTON_CAI_CANCEL : ID_BUTTON_CAI_OK);
        });
        const int code = item.ShowModal();
        if (abandon)
        {
            EXPECT_EQ(code, wxID_CANCEL);
            // Cancelling must leave neither the rows of the split nor their entries in newRows.
            EXPECT_EQ(grid->GetNumberRows(), 0);
            EXPECT_TRUE(newRows.empty());
        }
        else
        {
            EXPECT_EQ(code, wxID_OK);
            // 1001 cents between two is 500 each with 1 left over, which goes to the first person:
            // 5,01 + 5,00 = 10,01.
            EXPECT_EQ(GridRows(grid), (std::vector<std::string>{"15-03-2025|Dupont Jean|5,01|Split|042|",
                                                                "15-03-2025|Dupont Marie|5,00|Split|043|"}));
            EXPECT_EQ(item.dtx.Montant, "1001");
            // Emptied for the second pass, whose check for zero rows would otherwise find these.
            grid->DeleteRows(0, grid->GetNumberRows());
            newRows.Clear();
        }
    }
}

TEST_F(DialogTest, TheCompositeDialogAddsChangesAndDeletesElementsItsTotalWithAComma)
{
    // Puts a reference into the database so that typing "USED" later meets one already taken.
    RecordComposite("USED", {MakeElement("03-03-2025", "Durand", "1,00", "Gifts")});
    CompositeAmount dialog(&host);
    dialog.dtx = CompositeData("New");
    dialog.dtx.SeparatorComma = false;
    dialog.dtx.ShowAssociationColumns = "Y";
    // Adds one element as a user would. The answer is queued first and the click then blocks until
    // the element dialog has closed, so the new total can be read as soon as this returns.
    auto add = [&](const wxString& iso, const wxString& tier, const wxString& amount) {
        WhenShown(ID_COMPOSITEAMOUNTITEM, [=](wxDialog* d) {
            auto* item = static_cast<CompositeAmountItem*>(d);
            FillElement(item, iso, tier, amount);
            ClickButton(item, ID_BUTTON_CAI_OK);
        });
        ClickButton(&dialog, ID_BUTTON_CA_NEW_COMPONENT);
    };
    auto click = [&](wxEventType type, int row, int column) {
        wxGridEvent event(dialog.grid->GetId(), type, dialog.grid, row, column);
        dialog.grid->GetEventHandler()->ProcessEvent(event);
    };
    dialog.CallAfter([&] {
        RunEventLoopUntil([] { return false; }, 100);
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        ExpectNothingCutOff(&dialog);
        // A reference in use is refused.
        TypeInto(dialog.textReference, "USED");
        // Setting a radio button in code sends no event, so the dialog is told of the choice
        // separately. With a reference and a side chosen, elements can be added.
        dialog.radioDebit->SetValue(true);
        wxCommandEvent debit(wxEVT_RADIOBUTTON, ID_RADIOBUTTON_DEBIT_TRANSACTION);
        dialog.GetEventHandler()->ProcessEvent(debit);
        EXPECT_TRUE(dialog.buttonAdd->IsEnabled());
        // The reference is checked when the first element is asked for. The message takes the
        // place of the element dialog, so no step is queued for one.
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_CA_NEW_COMPONENT),
                      ExpectMessage("Reference already in Use, please change"));
        dialog.textReference->SetValue("REM-9");
        add("2025-03-01", "Durand", "20,00");
        EXPECT_EQ(dialog.textTotal->GetValue(), "20,00");
        add("2025-03-02", "Dupont Jean", "5,00");
        EXPECT_EQ(dialog.textTotal->GetValue(), "25,00");
        // A change of the first, then its deletion: the rows after it move
        // up, and the lists with them.
        WhenShown(ID_COMPOSITEAMOUNTITEM, [](wxDialog* d) {
            auto* item = static_cast<CompositeAmountItem*>(d);
            EXPECT_TRUE(item->buttonDelete->IsShown());
            ExpectNothingCutOff(item);
            // Replaces the old 20,00, so the total becomes 30,00 + 5,00.
            item->textMontant->SelectAll();
            TypeInto(item->textMontant, "30,00");
            ClickButton(item, ID_BUTTON_CAI_OK);
        });
        click(wxEVT_GRID_CELL_LEFT_CLICK, 0, 1);
        EXPECT_EQ(dialog.textTotal->GetValue(), "35,00");
        // Removing the first element leaves only the 5,00. The one that was row 1 is now row 0.
        WhenShown(ID_COMPOSITEAMOUNTITEM, [](wxDialog* d) { ClickButton(d, ID_BUTTON_CAI_SUPPRIMER); });
        click(wxEVT_GRID_CELL_LEFT_CLICK, 0, 1);
        EXPECT_EQ(dialog.textTotal->GetValue(), "5,00");
        // Fatal on purpose, as the cell checks below need row 0 to exist.
        ASSERT_EQ(dialog.grid->GetNumberRows(), 1);
        // Number cells: digits only.
        dialog.grid->SetCellValue(0, composite::ColCard, "007");
        // The right click makes the dialog check the cell. "007" passes without a message and
        // keeps its zeros, as the final row shows.
        click(wxEVT_GRID_CELL_RIGHT_CLICK, 0, composite::ColCard);
        // Closes any cell editor the click has opened, so that the next SetCellValue is not mixed
        // up with an edit in progress.
        dialog.grid->DisableCellEditControl();
        dialog.grid->SetCellValue(0, composite::ColLedger, "7a");
        // The message comes up while the event is handled. Afterwards the letter is gone and the
        // digit kept: "7a" becomes "7".
        wxTEST_DIALOG(click(wxEVT_GRID_CELL_RIGHT_CLICK, 0, composite::ColLedger), ExpectMessage("Digits only"));
        dialog.grid->DisableCellEditControl();
        EXPECT_EQ(dialog.grid->GetCellValue(0, composite::ColLedger), "7");
        ExpectNothingCutOff(&dialog);
        ClickButton(&dialog, ID_BUTTON_CA_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtx.Note, "REM-9");
    EXPECT_FALSE(dialog.dtx.CreditSelected);
    // Text with a comma, although SeparatorComma is false, and not cents as in the element
    // dialog's Montant.
    EXPECT_EQ(dialog.dtx.Montant, "5,00");
    EXPECT_EQ(dialog.dtx.Categorie, "Grouped Giftss");
    // The opener's grid as the dialog showed it, its lists in step.
    EXPECT_EQ(GridRows(grid), std::vector<std::string>{"02-03-2025|Dupont Jean|5,00|Detail|007|"});
    EXPECT_EQ(grid->GetCellValue(0, composite::ColLedger), "7");
    // The surviving element was added as row 1, so its entry must have moved to 0 when row 0 was
    // deleted. A stale 1 would point past the end of the opener's grid.
    EXPECT_EQ(newRows, wxArrayInt(1, 0));
    EXPECT_TRUE(modifiedRows.empty());
    // The deleted element had never been stored, so there is no ordinal to hand back for it.
    EXPECT_TRUE(deleted.empty());
}

// The first pass deletes the only element; the second changes it and then cancels.
TEST_F(DialogTest, DeletingTheLastElementEndsWithAZeroTotalAndCancelHandsNothingBack)
{
    RecordComposite("REM-Z", {MakeElement("03-03-2025", "Durand", "4,00", "Gifts")});
    for (int cancel = 0; cancel < 2; ++cancel)
    {
        newRows.Clear();
        modifiedRows.Clear();
        deleted.Clear();
        CompositeAmount dialog(&host);
        dialog.dtx = CompositeData("Modify");
        dialog.dtx.Note = "REM-Z";
        dialog.dtx.Montant = "4,00";
        dialog.CallAfter([&] {
            RunEventLoopUntil([] { return false; }, 100);
            // Holds on the second pass too, although the first one deleted the element. The dialog
            // only reports the deletion and leaves the database to its opener.
            EXPECT_EQ(dialog.grid->GetNumberRows(), 1);
            if (cancel)
            {
                WhenShown(ID_COMPOSITEAMOUNTITEM, [](wxDialog* d) {
                    auto* item = static_cast<CompositeAmountItem*>(d);
                    item->textMontant->SelectAll();
                    TypeInto(item->textMontant, "9,00");
                    ClickButton(item, ID_BUTTON_CAI_OK);
                });
                wxGridEvent event(dialog.grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog.grid, 0, 1);
                // Returns once the element dialog has closed with its 9,00, so Cancel is pressed
                // on a composite that really has a pending change.
                dialog.grid->GetEventHandler()->ProcessEvent(event);
                ClickButton(&dialog, ID_BUTTON_CA_CANCEL);
                return;
            }
            // The expectations are met in the order given: first the element dialog answers that
            // its element was deleted, then the message about the zero total appears. No click on
            // OK follows, because the composite dialog ends by itself with wxID_OK.
            wxTEST_DIALOG(
                {
                    wxGridEvent event(dialog.grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog.grid, 0, 1);
                    dialog.grid->GetEventHandler()->ProcessEvent(event);
                },
                AnswerElement(kElementDeleted), ExpectMessage("The global amount of the transaction is now 0.00 - the transaction will be deleted"));
        });
        const int code = dialog.ShowModal();
        if (cancel)
        {
            EXPECT_EQ(code, wxID_CANCEL);
            EXPECT_EQ(grid->GetNumberRows(), 0) << "the opener's grid untouched";
            // The change to 9,00 was made in the dialog but must not be reported after Cancel.
            EXPECT_TRUE(modifiedRows.empty());
        }
        else
        {
            EXPECT_EQ(code, wxID_OK);
            EXPECT_EQ(dialog.dtx.Montant, "0.00");
            // Unlike an element added in the same session, this one was stored, so its ordinal is
            // handed back for deletion.
            EXPECT_EQ(deleted.size(), 1u);
            EXPECT_EQ(grid->GetNumberRows(), 0);
        }
    }
}

} // namespace

namespace
{

TEST_F(DialogTest, ATakenLedgerNumberIsAskedAboutAndMembershipProposesTheNextCard)
{
    // The highest card known is number 14 of 2025. The dialog drops the year and the leading zero
    // and proposes the next one, "15".
    db.ExecuteUpdate("UPDATE Tiers SET NCarte = '2025-014' WHERE Tier = 'Durand'");
    ledgers.Add("12");
    // The refusal comes first and then the acceptance, both starting from ledger number "12"
    // already in the list.
    for (int yes = 0; yes < 2; ++yes)
    {
        // Taken anew on each pass, since the first adds "13": the list grows from 1 to 2 there and
        // stays at 2 in the second.
        const size_t listed = ledgers.size();
        CompositeAmountItem item(&host);
        item.dtx = ItemData();
        item.CallAfter([&] {
            RunEventLoopUntil([] { return false; }, 100);
            FillElement(&item, "2025-03-15", "Durand", "30,00");
            // This is the category named in MembershipCategory, and choosing it is what brings up
            // the card proposal.
            ChooseCategory(&item, "0 Cotisation");
            EXPECT_EQ(item.textCard->GetValue(), "15");
            TypeInto(item.textLedger, "12");
            // The question is put when OK is clicked, not while typing. With yes the same click
            // goes on to record the element and end the dialog.
            wxTEST_DIALOG(ClickButton(&item, ID_BUTTON_CAI_OK),
                          ExpectMessage("The General ledger reference '12' is already taken.\nConfirm its use?",
                                        wxEmptyString, yes ? wxYES : wxNO));
            if (!yes)
            {
                // Refused: the dialog stays, OK off until the number changes.
                EXPECT_FALSE(item.buttonOk->IsEnabled());
                item.textLedger->SetValue("13");
                EXPECT_TRUE(item.buttonOk->IsEnabled());
                ClickButton(&item, ID_BUTTON_CAI_OK);
            }
        });
        EXPECT_EQ(item.ShowModal(), wxID_OK);
        ASSERT_EQ(grid->GetNumberRows(), 1);
        EXPECT_EQ(grid->GetCellValue(0, composite::ColLedger), yes ? "12" : "13");
        // A new number joins the list; a reused one is already there.
        EXPECT_EQ(ledgers.size(), listed + (yes ? 0 : 1));
        // Clears the row and its entry, so the next pass again records its element as row 0.
        grid->DeleteRows(0, 1);
        newRows.Clear();
    }
}

} // namespace
