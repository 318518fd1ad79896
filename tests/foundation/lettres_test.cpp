// The letter picker: a click on a square ends ShowModal with its letter.

#include "harness.h"

#include "foundation/lettres.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

using namespace testsupport;

namespace
{
LetterSelector* SelectorOf(wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* selector = dynamic_cast<LetterSelector*>(child))
            return selector;
    return nullptr;
}

void ReleaseLeftButton(wxWindow* panel, int x, int y)
{
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(x, y));
    up.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(up);
}

// Opens a picker as the callers do and runs steps on its grid while modal.
int Pick(const std::function<void(Lettres&, LetterSelector*)>& steps)
{
    wxFrame owner(nullptr, wxID_ANY, "owner");
    Lettres dialog(&owner, wxID_ANY, "", wxPoint(40, 40), wxDefaultSize, wxCLOSE_BOX);
    dialog.CallAfter([&] { steps(dialog, SelectorOf(&dialog)); });
    return dialog.ShowModal();
}
} // namespace

// One test, because the last choice outlives each picker: closing before any
// click in the run gives 0, later closes give the letter chosen last.
TEST(Lettres, ClickOnASquareGivesItsLetter)
{
    EXPECT_EQ(Pick([](Lettres& d, LetterSelector*) { d.Close(); }), 0);

    const struct
    {
        int x, y;
        char letter;
    } clicks[] = {
        {0, 0, 'A'},   {21, 0, 'A'},  {22, 0, 'B'},   {10, 10, 'A'}, {0, 22, 'J'},
        {197, 21, 'I'}, {100, 50, 'W'}, {180, 50, ' '}, {197, 65, ' '}, {43, 43, 'K'},
    };
    for (const auto& c : clicks)
        EXPECT_EQ(Pick([&](Lettres&, LetterSelector* grid) {
                      ASSERT_NE(grid, nullptr);
                      ReleaseLeftButton(grid, c.x, c.y);
                  }),
                  static_cast<unsigned char>(c.letter))
            << c.x << "," << c.y;

    // A release outside the squares chooses nothing and leaves the picker
    // open; closing it then gives the last real choice.
    bool stillOpen = false;
    EXPECT_EQ(Pick([&](Lettres& d, LetterSelector* grid) {
                  for (const wxPoint& p : {wxPoint(198, 10), wxPoint(10, 66), wxPoint(-1, 5),
                                           wxPoint(300, 300)})
                      ReleaseLeftButton(grid, p.x, p.y);
                  stillOpen = d.IsModal();
                  d.Close();
              }),
              'K');
    EXPECT_TRUE(stillOpen);
}

TEST(Lettres, SizedToTheGrid)
{
    wxFrame owner(nullptr, wxID_ANY, "owner");
    Lettres dialog(&owner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxCLOSE_BOX);
    EXPECT_EQ(dialog.GetClientSize(), wxSize(198, 66));
    LetterSelector* grid = SelectorOf(&dialog);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetRect(), wxRect(0, 0, 198, 66));
}

// Squares alternate light green and white from a green top-left one, with
// the blank square crossed in red.
TEST(Lettres, GridColours)
{
    wxFrame owner(nullptr, wxID_ANY, "owner");
    Lettres dialog(&owner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxCLOSE_BOX);
    wxBitmap bitmap(198, 66, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    SelectorOf(&dialog)->PaintGrid(dc);
    auto at = [&](int x, int y) {
        wxColour c;
        dc.GetPixel(x, y, &c);
        return c;
    };
    const wxColour green(200, 255, 200), white(255, 255, 255), red(255, 0, 0);
    EXPECT_EQ(at(1, 1), green);
    EXPECT_EQ(at(23, 1), white);
    EXPECT_EQ(at(1, 23), white);
    EXPECT_EQ(at(23, 23), green);
    EXPECT_EQ(at(21, 5), *wxBLACK) << "the line between squares is left alone";
    EXPECT_EQ(at(186, 55), red);
    EXPECT_EQ(at(176 + 1, 44 + 1), green) << "the blank square itself";
}
