/*
 * Simulated keys follow the pointer and the focus, so AimKeys must run before Press or Type, which
 * both end in SettleKeys.
 */
#include "keyboard.h"

#include "harness.h"
#include "keys.h"

#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace testsupport
{

void SettleKeys()
{
    // The condition never holds, so the loop runs for the full 120 ms.
    RunEventLoopUntil([] { return false; }, 120);
}

void AimKeys(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    const wxRect area = top->GetScreenRect();
    const wxPoint target(area.x + 3, area.y + 3);
    wxUIActionSimulator sim;
    sim.MouseMove(target);
    // The move arrives asynchronously, so it is awaited before the focus is set; after 3 seconds
    // the code goes on regardless.
    RunEventLoopUntil([&] { return wxGetMousePosition() == target; }, 3000);
    top->Raise();
    window->SetFocus();
    RunEventLoopUntil([window] { return wxWindow::FindFocus() == window; }, 3000);
}

void Press(int key, int modifiers)
{
    PressKey(key, modifiers);
    SettleKeys();
}

void Type(const wxString& text)
{
    wxUIActionSimulator sim;
    for (const wxUniChar c : text)
    {
        sim.Text(wxString(c).utf8_str());
        RunPendingEvents();
    }
    SettleKeys();
}

} // namespace testsupport
