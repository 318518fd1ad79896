// The composite amount dialog as its openers show it.

#include "fixture.h"

#include "composite/compositeamount.h"
#include "composite/composite_store.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace compositetest;
using testsupport::ExpectNothingCutOff;

namespace
{

// Helpers for driving and reading the dialog's grid without a real mouse.
class CompositeDialogTest : public CompositeTest
{
protected:
    // Only builds the event. The caller sends it to the grid's event handler, which runs the
    // dialog's reaction before ProcessEvent returns.
    wxGridEvent Click(CompositeAmount& dialog, wxEventType type, int row, int column)
    {
        return wxGridEvent(dialog.grid->GetId(), type, dialog.grid, row, column);
    }

    // Reads every column, hidden ones included, and keeps a separator for an empty cell, so a
    // value that lands in the wrong column changes the text.
    std::vector<std::string> GridRows(wxGrid* grid)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < grid->GetNumberRows(); ++r)
        {
            wxString line;
            for (int c = 0; c < composite::ElementColumns; ++c)
                line += (c ? "|" : "") + grid->GetCellValue(r, c);
            rows.push_back(line.utf8_string());
        }
        return rows;
    }
};

// In this mode the dialog must neither write to the database nor report changes to its opener.
// Both are checked after it closes, by comparing dumps and by looking at the three lists.
TEST_F(CompositeDialogTest, DisplayOnlyShowsTheStoredElementsAndChangesNothing)
{
    RecordComposite("REM-01", {MakeElement("03-03-2025", "Dupont", "12,50", "0 Cotisation", "March"),
                               MakeElement("04-03-2025", "Martin", "20,00", "0 Cotisation"),
                               MakeElement("05-03-2025", "O'Neil", "7,51", "0 Cotisation")});
    const std::vector<std::string> before = Dump();

    // Declared before the dialog, which keeps pointers to them, so they are destroyed after it.
    wxArrayInt newRows, modifiedRows;
    wxArrayString deleted;
    CompositeAmount dialog(nullptr);
    dialog.dtx.Database = &db;
    dialog.dtx.Mode = "DisplayOnly";
    dialog.dtx.Note = "REM-01";
    // The sum of the elements, 12,50 + 20,00 + 7,51, written here with a point to show that the
    // dialog turns it into "40,01".
    dialog.dtx.Montant = "40.01";
    dialog.dtx.Categorie = "0 Grouped  Cotisations";
    dialog.dtx.TableName = "Mouvements";
    dialog.dtx.Font = *wxNORMAL_FONT;
    dialog.dtx.NewRows = &newRows;
    dialog.dtx.ModifiedRows = &modifiedRows;
    dialog.dtx.DeletedOrdinals = &deleted;

    dialog.CallAfter([&] {
        // The condition is never true, so this simply lets the event loop run for its time limit
        // and the dialog finish its start-up events.
        testsupport::RunEventLoopUntil([] { return false; }, 200);
        // The last column is the ordinal, looked up in the database because it is given out when
        // the composite is recorded. Only the first element has a remark, hence "March" there and
        // empty cells below.
        EXPECT_EQ(GridRows(dialog.grid),
                  (std::vector<std::string>{"03-03-2025|Dupont|Check|12,50|0 Cotisation|March||Detail|||" +
                                                testsupport::Scalar(db, "SELECT Ordinal FROM Mouvements WHERE Tier='Dupont'")
                                                    .utf8_string(),
                                            "04-03-2025|Martin|Check|20,00|0 Cotisation|||Detail|||" +
                                                testsupport::Scalar(db, "SELECT Ordinal FROM Mouvements WHERE Tier='Martin'")
                                                    .utf8_string(),
                                            "05-03-2025|O'Neil|Check|7,51|0 Cotisation|||Detail|||" +
                                                testsupport::Scalar(db, "SELECT Ordinal FROM Mouvements WHERE Tier='O''Neil'")
                                                    .utf8_string()}));
        // The total with a comma, whatever form it was given in.
        EXPECT_EQ(dialog.textTotal->GetValue(), "40,01");
        // With nothing to confirm, OK disappears and the cancel button becomes the way out, so
        // even a normal end returns wxID_CANCEL.
        EXPECT_FALSE(dialog.buttonOk->IsShown());
        EXPECT_EQ(dialog.buttonCancel->GetLabelText(), "Finished");
        EXPECT_FALSE(dialog.buttonAdd->IsEnabled());
        // The editable reference gives way to a fixed label with the same text.
        EXPECT_FALSE(dialog.textReference->IsShown());
        EXPECT_TRUE(dialog.labelFixedReference->IsShown());
        EXPECT_EQ(dialog.labelFixedReference->GetLabel(), "REM-01");
        EXPECT_FALSE(dialog.grid->IsEditable());
        // Hidden columns still hold their values, which is why the rows compared above contain
        // "Detail" and the ordinal.
        EXPECT_FALSE(dialog.grid->IsColShown(composite::ColNature));
        EXPECT_FALSE(dialog.grid->IsColShown(composite::ColOrdinal));
        ExpectNothingCutOff(&dialog);

        // Clicks on a row or a number cell open nothing and change nothing.
        wxGridEvent left = Click(dialog, wxEVT_GRID_CELL_LEFT_CLICK, 1, 1);
        dialog.grid->GetEventHandler()->ProcessEvent(left);
        wxGridEvent right = Click(dialog, wxEVT_GRID_CELL_RIGHT_CLICK, 1, composite::ColCard);
        dialog.grid->GetEventHandler()->ProcessEvent(right);
        // The row clicked must not be left highlighted. An element dialog opened by either click
        // would also block here, as nothing is queued to answer it.
        EXPECT_EQ(dialog.grid->GetCellBackgroundColour(1, 0), dialog.grid->GetDefaultCellBackgroundColour());
        testsupport::ClickButton(&dialog, ID_BUTTON_CA_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(newRows.empty());
    EXPECT_TRUE(modifiedRows.empty());
    EXPECT_TRUE(deleted.empty());
    ExpectGroupsWhole();
}

// The opener gives neither total, category nor result lists here, so this also covers a dialog
// shown with the bare minimum.
TEST_F(CompositeDialogTest, TheCloseBoxEndsLikeFinished)
{
    RecordComposite("REM-02", {MakeElement("03-03-2025", "Dupont", "12,50", "Food")});
    CompositeAmount dialog(nullptr);
    dialog.dtx.Database = &db;
    dialog.dtx.Mode = "DisplayOnly";
    dialog.dtx.Note = "REM-02";
    dialog.dtx.TableName = "Mouvements";
    dialog.CallAfter([&] {
        // Makes sure the element was loaded, so that the close is tried on a filled dialog.
        EXPECT_EQ(dialog.grid->GetNumberRows(), 1);
        dialog.Close();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

} // namespace
