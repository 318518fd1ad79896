/*
 * Counts the modal dialogs now on screen through a wxWidgets hook, so that ModalDialogShown can
 * answer from one shared counter.
 */
#include "update/modaltracker.h"

#include <wx/modalhook.h>

namespace
{

class ModalTracker : public wxModalDialogHook
{
public:
    int shown = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++shown;
        // wxID_NONE lets the dialog go on to be shown.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        if (shown > 0)
            --shown;
    }
};

ModalTracker* tracker = nullptr;

} // namespace

void TrackModalDialogs()
{
    if (tracker != nullptr)
        return;
    tracker = new ModalTracker;
    tracker->Register();
}

bool ModalDialogShown()
{
    return tracker != nullptr && tracker->shown > 0;
}
