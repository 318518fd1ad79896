/*
 * Shows a busy cursor, then a cancellable box once a read outlasts the delay. Update does the
 * switch, so the reader must keep calling it; the destructor ends the cursor only if no box
 * replaced it.
 */
#include "foundation/readprogress.h"

#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/progdlg.h>

#include <algorithm>

ReadProgressDialog::ReadProgressDialog(wxWindow* parent, const wxString& message, int delayMs)
    : parent(parent), message(message), delayMs(delayMs)
{
    wxBeginBusyCursor();
}

ReadProgressDialog::~ReadProgressDialog()
{
    if (box == nullptr)
        wxEndBusyCursor();
}

bool ReadProgressDialog::Update(long long done, long long total)
{
    // An unknown or zero total counts as finished.
    const int permille = total > 0 ? static_cast<int>(done * 1000 / total) : 1000;
    const long now = clock.Time();
    bool going = true;
    if (box == nullptr && now >= delayMs)
    {
        wxEndBusyCursor(); // the box's Cancel button is there to be pressed
        box = std::make_unique<wxGenericProgressDialog>(_("Reading the file"), message, 1000, parent,
                                                        wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
        lastShown = -1000;
    }
    // A repaint every tenth of a second, and the Cancel button heard.
    if (box != nullptr && now - lastShown >= 100)
    {
        lastShown = now;
        // The value stops at 999 because reaching the maximum of 1000 would make the box hide
        // itself before the read is over.
        going = box->Update(std::min(permille, 999));
    }
    if (afterUpdate)
        afterUpdate(box.get());
    if (box != nullptr && box->WasCancelled())
        going = false;
    return going;
}
