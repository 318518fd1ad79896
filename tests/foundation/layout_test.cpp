// Nothing cut off in the letter picker.

#include "harness.h"

#include "foundation/lettres.h"

#include <wx/frame.h>

// Opens the letter picker modally and, from a call queued to run inside its modal loop, checks the
// layout and closes it.
TEST(Layout, LetterPicker)
{
    wxFrame owner(nullptr, wxID_ANY, "owner");
    Lettres dialog(&owner, wxID_ANY, "", wxPoint(40, 40), wxDefaultSize, wxCLOSE_BOX);
    dialog.CallAfter([&] {
        testsupport::ExpectNothingCutOff(&dialog);
        dialog.EndModal(0);
    });
    dialog.ShowModal();
}
