#pragma once
// A sub-dialog opened from a form gives the keyboard focus back to the
// control that opened it when it closes, whatever it changed in the form.

class wxDialog;

int ShowModalKeepingFocus(wxDialog& dialog);
