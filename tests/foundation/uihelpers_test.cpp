// Fonts over a dialog, the room its controls keep, grid colours, list total
// rows and sort clauses.

#include "harness.h"
#include "toolkitwarnings.h"

#include "foundation/gtkcalls.h"
#include "foundation/uihelpers.h"

#include <wx/artprov.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace testsupport;

// The direction is flipped on each call, an empty one becoming ASC, even for a column that gives
// no clause ("Cours" for Checking, "Tier" for Stocks). Most clauses use the flipped direction:
// Montant with DESC before sorts ASC. Note and Rapprochement use the one held before the flip, so
// Note with ASC before sorts ASC and leaves DESC.
TEST(SortByColumn, KeysAndDirection)
{
    const struct
    {
        const char* type;
        const char* column;
        const char* before;
        const char* after;
        const char* keys;
    } cases[] = {
        {"Checking", "Montant", "DESC", "ASC", " Montant ASC , Tier ASC, DateOperation ASC, Montant ASC"},
        {"Checking", "DateOperation", "ASC", "DESC", " DateOperation DESC , Montant ASC"},
        {"Checking", "Tier", "", "ASC", " Tier ASC , DateOperation ASC, Montant ASC"},
        {"Checking", "Compte", "ASC", "DESC", " Compte DESC , DateOperation ASC, Montant ASC"},
        {"Checking", "Note", "ASC", "DESC", " Note ASC "},
        {"Checking", "Rapprochement", "DESC", "ASC", " Rapprochement DESC , DateOperation, Montant ASC"},
        {"Checking", "Cours", "ASC", "DESC", ""},
        {"Stocks", "Titre", "", "ASC", " Titre ASC , DateOperation ASC, Montant ASC"},
        {"Stocks", "DateOperation", "DESC", "ASC", " DateOperation ASC , Montant ASC"},
        {"Stocks", "Rapprochement", "DESC", "ASC", " Rapprochement DESC , DateOperation ASC, Montant ASC"},
        {"Stocks", "Note", "DESC", "ASC", " Note DESC "},
        {"Stocks", "Tier", "ASC", "DESC", ""},
    };
    for (const auto& c : cases)
    {
        // A copy, since SortByColumn writes the new direction through the pointer.
        wxString direction = c.before;
        EXPECT_EQ(SortByColumn(c.type, c.column, &direction), wxString(c.keys))
            << c.type << " " << c.column;
        EXPECT_EQ(direction, wxString(c.after)) << c.type << " " << c.column;
    }
}

namespace
{
// A dialog with a label, a panel holding a field, and a static box.
struct FontDialog : wxDialog
{
    // The window tree and the sizer tree differ on purpose of the tests below: inner is a child of
    // panel but in no sizer, while boxed is a child of the static box and an item of the nested
    // sizer. A walk through windows reaches inner; a walk through sizers does not.
    FontDialog() : wxDialog(nullptr, wxID_ANY, "fonts")
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        label = new wxStaticText(this, wxID_ANY, "A label long enough to matter");
        panel = new wxPanel(this);
        inner = new wxTextCtrl(panel, wxID_ANY, "inner");
        box = new wxStaticBoxSizer(wxVERTICAL, this, "Box");
        boxed = new wxStaticText(box->GetStaticBox(), wxID_ANY, "boxed");
        box->Add(boxed);
        sizer->Add(label);
        sizer->Add(panel);
        sizer->Add(box);
        SetSizerAndFit(sizer);
    }
    // None of these is owned here: the dialog destroys its child windows, and its sizer deletes
    // the nested one.
    wxStaticText* label;
    wxPanel* panel;
    wxTextCtrl* inner;
    wxStaticBoxSizer* box;
    wxStaticText* boxed;
};
} // namespace

TEST(SetFontAll, ReachesEveryWindowAndRefits)
{
    FontDialog dialog;
    wxFont big = dialog.GetFont();
    big.SetPointSize(big.GetPointSize() * 2);

    SetFontAll(&dialog, big);
    for (wxWindow* w : {static_cast<wxWindow*>(&dialog), static_cast<wxWindow*>(dialog.label),
                        static_cast<wxWindow*>(dialog.inner), static_cast<wxWindow*>(dialog.boxed)})
        EXPECT_EQ(w->GetFont(), big) << w->GetClassInfo()->GetClassName();

    // The same font again still fits the dialog to its contents.
    dialog.SetSize(30, 30);
    // The dialog was just shrunk to 30 by 30 and the font does not change, so only a refit done
    // regardless of that can widen it again.
    SetFontAll(&dialog, big);
    EXPECT_GT(dialog.GetSize().GetWidth(), 30);
}

namespace
{
// Applies the font where dialogs do, while being shown.
struct ShownFontDialog : FontDialog
{
    wxFont font;
    // wxDialog's default handling of its init event calls this while the dialog is being shown, so
    // font must be set before ShowModal.
    bool TransferDataToWindow() override
    {
        SetFontAll(this, font);
        return true;
    }
};
} // namespace

// Under GTK a widget takes a new font only at its next style update; the
// dialog must still end up large enough for its labels in that font.
TEST(SetFontAll, ShownDialogFitsTheNewFont)
{
    ShownFontDialog dialog;
    dialog.font = dialog.GetFont();
    dialog.font.SetPointSize(dialog.font.GetPointSize() * 2);
    // Taken before the dialog is shown, so still the width in the old font.
    const int oldWidth = dialog.label->GetSize().GetWidth();
    int needed = 0;
    bool fitted = false;
    dialog.CallAfter([&] {
        // Runs inside the modal loop, once the new font is set, so the text is measured in that
        // font.
        needed = dialog.label->GetTextExtent(dialog.label->GetLabel()).GetWidth();
        // Events must keep running for the style update to arrive; the wait ends as soon as the
        // label is wide enough, or after two seconds.
        fitted = RunEventLoopUntil([&] { return dialog.label->GetSize().GetWidth() >= needed; }, 2000);
        dialog.EndModal(wxID_OK);
    });
    dialog.ShowModal();
    // Guards the check that follows: had the text not grown, a label that never changed size would
    // pass as fitted.
    EXPECT_GT(needed, oldWidth);
    EXPECT_TRUE(fitted) << "label " << dialog.label->GetSize().GetWidth() << " needs " << needed;
    EXPECT_GE(dialog.GetClientSize().GetWidth(), needed);
}

TEST(SetFontAll, ExceptWindowKeepsItsOwnFont)
{
    FontDialog dialog;
    const wxFont original = dialog.inner->GetFont();
    wxFont big = dialog.GetFont();
    big.SetPointSize(big.GetPointSize() + 6);
    // Bold as well as bigger, so the panel's font can be told from the one the other windows get.
    wxFont other = big;
    other.SetWeight(wxFONTWEIGHT_BOLD);

    SetFontAll(&dialog, big, false, dialog.panel, &other);
    EXPECT_EQ(dialog.panel->GetFont(), other);
    EXPECT_EQ(dialog.inner->GetFont(), original) << "not descended into";
    EXPECT_EQ(dialog.label->GetFont(), big);
}

// The walk follows sizer items. The panel is an item and takes the font, but its field is only its
// child. A static box sizer also passes the font to its box and goes on into its own items.
TEST(SetFontAllSizer, WindowsAndStaticBoxesOnly)
{
    FontDialog dialog;
    const wxFont original = dialog.inner->GetFont();
    wxFont big = dialog.GetFont();
    big.SetPointSize(big.GetPointSize() + 6);

    SetFontAllSizer(dialog.GetSizer(), big);
    EXPECT_EQ(dialog.label->GetFont(), big);
    EXPECT_EQ(dialog.panel->GetFont(), big);
    EXPECT_EQ(dialog.box->GetStaticBox()->GetFont(), big);
    EXPECT_EQ(dialog.boxed->GetFont(), big) << "a window of the nested sizer";
    EXPECT_EQ(dialog.inner->GetFont(), original) << "children of a window item are not visited";
}

TEST(GridColours, RowsColumnsAndBlocks)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* empty = new wxGrid(&frame, wxID_ANY);
    empty->CreateGrid(3, 0);
    SetRowBackgroundColour(empty, 1, *wxRED); // no columns: nothing to colour

    auto* grid = new wxGrid(&frame, wxID_ANY);
    grid->CreateGrid(4, 3);
    // Read before anything is coloured, as the reference for an untouched cell.
    const wxColour plain = grid->GetCellBackgroundColour(0, 0);
    // Reads the grid afresh at each call: one character per cell and a '/' after each row, with
    // '.' for an untouched cell and 'B' for any colour that is neither plain, red nor green.
    auto colourMap = [&] {
        wxString map;
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                const wxColour cell = grid->GetCellBackgroundColour(r, c);
                map += cell == plain ? '.' : cell == *wxRED ? 'R' : cell == *wxGREEN ? 'G' : 'B';
            }
            map += '/';
        }
        return map;
    };
    SetRowBackgroundColour(grid, 1, *wxRED);
    EXPECT_EQ(colourMap(), ".../RRR/.../.../");
    // The later call wins where the two cross: row 1 turns from RRR to RRG.
    SetColBackgroundColour(grid, 2, *wxGREEN);
    EXPECT_EQ(colourMap(), "..G/RRG/..G/..G/");
    wxColour blue = *wxBLUE;
    // In the rectangle x is the column and y the row. Five by five from column 1, row 2 would
    // reach column 5 and row 6; only columns 1 and 2 of rows 2 and 3 exist and are coloured.
    SetRectBackgroundColour(grid, wxRect(1, 2, 5, 5), &blue); // runs past the grid
    EXPECT_EQ(colourMap(), "..G/RRG/.BB/.BB/");
    wxColour red = *wxRED;
    // Both corners are included: column 0, rows 0 and 1. Row 1 was already red there, so only row
    // 0 changes in the map.
    SetRectBackgroundColour(grid, wxPoint(0, 0), wxPoint(0, 1), &red);
    EXPECT_EQ(colourMap(), "R.G/RRG/.BB/.BB/");
}

TEST(TotalRows, SavedAndRestoredAtTheEnd)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* list = new wxListCtrl(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("Name");
    list->AppendColumn("Amount");
    // Appends a row at the end and returns its index, which the "Net" row needs to get its colour.
    auto add = [&](const char* a, const char* b) {
        const long row = list->InsertItem(list->GetItemCount(), a);
        list->SetItem(row, 1, b);
        return row;
    };
    add("Rent", "500,00");
    add("Total", "500,00");
    list->SetItemTextColour(add("Net", "-20,00"), *wxRED);

    wxArrayString total, net;
    wxColour netColour;
    // Each saved array holds one row, a string per column, and netColour is filled by reference.
    // The rows leave the list, so only "Rent" remains.
    SaveAndDeleteTotalAndNetRows(list, &total, &net, netColour);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(wxJoin(total, '|'), "Total|500,00");
    EXPECT_EQ(wxJoin(net, '|'), "Net|-20,00");
    EXPECT_EQ(netColour, *wxRED);

    // Added while the two rows are out, so it lands above them: Rent, Food, Total, Net.
    add("Food", "80,00");
    RestoreSavedTotalAndNetRows(list, &total, &net, netColour);
    // An ASSERT, because rows 2 and 3 are read next.
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(2, 0) + list->GetItemText(2, 1), "Total500,00");
    EXPECT_EQ(list->GetItemText(3, 1), "-20,00");
    EXPECT_EQ(list->GetItemTextColour(3), *wxRED);

    // Without a "Net" row only the total row goes.
    list->DeleteItem(3);
    // New arrays, so that an empty net2 cannot be confused with what the first save left in net.
    wxArrayString total2, net2;
    SaveAndDeleteTotalAndNetRows(list, &total2, &net2, netColour);
    EXPECT_EQ(wxJoin(total2, '|'), "Total|500,00");
    EXPECT_TRUE(net2.IsEmpty());
    EXPECT_EQ(list->GetItemCount(), 2);
}

// A window GTK gives less room than its controls need (as it does, for a
// moment, to a window being shown or grown on a loaded machine) lays them
// out at their minimum: its toolbar is never squeezed below what GTK can
// draw, and GTK has nothing to complain of.
TEST(LayOutNeverBelowMinimum, ControlsKeepTheirMinimum)
{
    // Declared before the dialog, so that it is in place while the window is built and shown.
    ToolkitWarnings warnings;
    wxDialog dialog(nullptr, wxID_ANY, "Squeezed", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* bar = new wxToolBar(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL);
    bar->AddTool(wxID_ANY, "Tool", wxArtProvider::GetBitmap(wxART_GO_BACK, wxART_TOOLBAR));
    // Tools added to a wxToolBar take effect only once it is realized.
    bar->Realize();
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(new wxTextCtrl(&dialog, wxID_ANY), 1, wxEXPAND);
    dialog.SetSizer(sizer);
    LayOutNeverBelowMinimum(&dialog);
    dialog.SetClientSize(300, 200);
    dialog.Show();
    ASSERT_TRUE(RunEventLoopUntil([&] { return dialog.IsShownOnScreen(); }));
    const wxSize least = bar->GetEffectiveMinSize();
    // Far below what the toolbar and the field need, which forces the case under test.
    dialog.SetClientSize(2, 1);
    // The condition never holds, so events run for the full 300 ms and GTK has time to hand out
    // the new sizes.
    RunEventLoopUntil([] { return false; }, 300);
    EXPECT_GE(bar->GetSize().x, least.x);
    EXPECT_GE(bar->GetSize().y, least.y);
    // Hidden before the warnings are taken, so that any raised by hiding count too.
    dialog.Hide();
    EXPECT_EQ(warnings.Take(), std::vector<std::string>());
}

// A grid sized to its rows, then given more rows than it shows, keeps the
// room its scroll bar needs once refitted.
TEST(Refit, AGridKeepsTheRoomOfItsScrollBar)
{
    ToolkitWarnings warnings;
    wxDialog dialog(nullptr, wxID_ANY, "Rows", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGrid(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
    grid->CreateGrid(0, 3);
    // The minimum is fixed while the grid has no rows, so it allows nothing for the thirty that
    // come later.
    grid->SetMinSize(grid->GetBestSize());
    sizer->Add(grid, 1, wxEXPAND);
    dialog.SetSizer(sizer);
    Refit(&dialog);
    dialog.Show();
    ASSERT_TRUE(RunEventLoopUntil([&] { return dialog.IsShownOnScreen(); }));
    // Refit is not called again by the test after this; the grid must come out large enough once
    // events have run.
    grid->AppendRows(30);
    RunEventLoopUntil([] { return false; }, 300);
    const wxSize scrolling = gtk::ScrollingMinimum(grid);
    // Without this, a minimum of zero would let the comparison below pass whatever the grid's
    // height.
    EXPECT_GT(scrolling.y, 0);
    EXPECT_GE(grid->GetSize().y, scrolling.y);
    dialog.Hide();
    EXPECT_EQ(warnings.Take(), std::vector<std::string>());
}

// A dialog shown at a corner of the screen that grows (its data in) grows
// about its centre, but stays on the screen.
TEST(Refit, ADialogGrowingAtTheScreensCornerStaysOnIt)
{
    wxDialog dialog(nullptr, wxID_ANY, "Growing");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(&dialog, wxID_ANY, "short");
    sizer->Add(label, 0, wxALL, 5);
    dialog.SetSizer(sizer);
    // Fits the dialog to the short label and makes that its minimum size, the starting point from
    // which it grows.
    sizer->SetSizeHints(&dialog);
    // At the top left corner, growing about the centre alone would push the left and top edges off
    // the screen: 400 pixels more width would put x at -200.
    dialog.Move(0, 0);
    dialog.Show();
    ASSERT_TRUE(RunEventLoopUntil([&] { return dialog.IsShownOnScreen(); }));
    // Two hundred letters and five line ends make the label both wider and taller, so both
    // directions are tried.
    label->SetLabel(wxString('x', 200) + "\n\n\n\n\n");
    Refit(&dialog);
    // The client area leaves out what the desktop reserves, such as a panel, so the whole dialog
    // must lie within the usable part.
    const wxRect area = wxDisplay(&dialog).GetClientArea();
    EXPECT_TRUE(area.Contains(dialog.GetRect())) << dialog.GetRect().x << "," << dialog.GetRect().y;
    dialog.Hide();
}
