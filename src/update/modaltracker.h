#pragma once
// Whether a modal dialog or message box is up: the update question waits
// until none is, so that it never pops up inside another dialog.

// Starts counting (once; later calls do nothing). Call it before any dialog
// can be shown, so that every dialog counted is also seen to close.
void TrackModalDialogs();
bool ModalDialogShown();
