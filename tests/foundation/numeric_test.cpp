// Digit-only fields and grid cells.

#include "harness.h"
#include "messages.h"

#include "foundation/numeric.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

using namespace testsupport;

namespace
{
// The field is a child of the frame, which destroys it; each test gets a fresh pair. The frame is
// declared first because the field is created inside it.
struct Fixture : ::testing::Test
{
    wxFrame frame{nullptr, wxID_ANY, "f"};
    wxTextCtrl* field = new wxTextCtrl(&frame, wxID_ANY);
};
} // namespace

using CheckNumericField = Fixture;

TEST_F(CheckNumericField, AcceptsWholeNumbersSilently)
{
    FailOnAnyDialog silent;
    // The empty value, leading zeros, a sign and a leading blank all pass, up to 2^63 - 1, and the
    // text stays as typed.
    for (const char* value : {"", "0042", "-5", "+5", " 7", "9223372036854775807"})
    {
        field->ChangeValue(value);
        EXPECT_TRUE(CheckNumeric(field)) << value;
        EXPECT_EQ(field->GetValue(), value);
    }
}

TEST_F(CheckNumericField, DropsTheLastCharacterWithAMessage)
{
    field->ChangeValue("1234x");
    // Starts true, so only a returned false satisfies the check below.
    bool ok = true;
    wxTEST_DIALOG(ok = CheckNumeric(field), ExpectMessage("Digits only"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(field->GetValue(), "1234");
    EXPECT_EQ(field->GetInsertionPoint(), 4);

    // Twenty digits leave the 64-bit range; nineteen fit.
    field->ChangeValue("12345678901234567890");
    wxTEST_DIALOG(ok = CheckNumeric(field), ExpectMessage("Digits only"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(field->GetValue(), "1234567890123456789");
    FailOnAnyDialog silent;
    // The nineteen digits left are below 9223372036854775807, so a second check passes without a
    // dialog.
    EXPECT_TRUE(CheckNumeric(field));
}

// A change handler that runs the check sees each shortened value again, so
// a stray character inside the value costs one message per character cut.
TEST_F(CheckNumericField, ChangeHandlerRunsAgainOnTheShorterValue)
{
    int checks = 0;
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent&) {
        ++checks;
        CheckNumeric(field);
    });
    // SetValue sends wxEVT_TEXT, which ChangeValue does not. "12a3" is cut to "12a" with one
    // message, then to "12" with another, and the third check passes.
    wxTEST_DIALOG(field->SetValue("12a3"), ExpectMessage("Digits only"),
                  ExpectMessage("Digits only"));
    EXPECT_EQ(field->GetValue(), "12");
    EXPECT_EQ(checks, 3);
}

TEST(CheckNumericGrid, CellLosesItsLastCharacter)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* grid = new wxGrid(&frame, wxID_ANY);
    {
        FailOnAnyDialog silent;
        // Before CreateGrid there is no cell to read: the check passes silently.
        EXPECT_TRUE(CheckNumeric(grid, 0, 0)) << "a grid without table";
    }
    grid->CreateGrid(2, 2);
    grid->SetCellValue(1, 1, "77b");
    bool ok = true;
    wxTEST_DIALOG(ok = CheckNumeric(grid, 1, 1), ExpectMessage("Digits only"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(grid->GetCellValue(1, 1), "77");
    FailOnAnyDialog silent;
    EXPECT_TRUE(CheckNumeric(grid, 1, 1));
    EXPECT_TRUE(CheckNumeric(grid, 0, 0));
}
