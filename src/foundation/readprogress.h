#pragma once
// The progress of a long read of a file on the window's thread: a busy
// cursor at first, then, once the read has lasted a moment, a box with a
// Cancel button that stops it. The other windows wait meanwhile (nothing
// can act on them half-way).

#include "foundation/textlines.h"

#include <wx/stopwatch.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxGenericProgressDialog;
class wxWindow;

class ReadProgressDialog
{
public:
    // The box appears after delayMs of reading (never for a quick read).
    ReadProgressDialog(wxWindow* parent, const wxString& message, int delayMs = 400);
    ~ReadProgressDialog();

    // For TextLines: false once the user has cancelled.
    bool Update(long long done, long long total);
    ReadProgress Function()
    {
        return [this](long long done, long long total) { return Update(done, total); };
    }
    // Called after each update with the box (null before it shows): tests
    // press its buttons there.
    std::function<void(wxWindow* box)> afterUpdate;

private:
    wxWindow* parent;
    wxString message;
    int delayMs;
    wxStopWatch clock;
    long lastShown = -1000;
    std::unique_ptr<wxGenericProgressDialog> box;
};
