#pragma once
// Small modal dialog with a calendar, for picking one day.

#include "app/choixdatedtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/calctrl.h>

class wxButton;
class wxStaticText;

enum ChoixDateIds
{
    ID_CHOIXDATE = 10136,
    ID_CALCTRL_CHOIX_DATE = 10137,
};

class ChoixDate : public DialogSkeleton<ChoixDate>
{
    DECLARE_DIALOG(ChoixDate, ID_CHOIXDATE);
    static wxSize DefaultSize() { return wxSize(400, 300); }

    // Shows the prompt and starts on the day given, or today.
    bool TransferDataToWindow() override;

    void OnCALCTRLChoixDateDoubleClicked(wxCalendarEvent& event);
    void OnCALCTRLChoixDateSelChanged(wxCalendarEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ChoixDateDTX dtx;
    wxStaticText* staticPrompt = nullptr;
    wxCalendarCtrl* calendarChoixDate = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;

private:
    void StoreShownDay();
    wxString openingDate;
};
