/*
 * Runs a dialog modally, then refocuses its opener unless that was destroyed (the weak reference
 * empties), hidden or disabled.
 */
#include "foundation/keepfocus.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

int ShowModalKeepingFocus(wxDialog& dialog)
{
    const wxWeakRef<wxWindow> opener(wxWindow::FindFocus());
    const int code = dialog.ShowModal();
    if (opener && opener->IsShownOnScreen() && opener->IsEnabled())
        opener->SetFocus();
    return code;
}
