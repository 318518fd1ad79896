#pragma once
// The month chooser of the print command and the displayed-list export:
// "All" or one month of the fiscal year, up to the latest transaction's.

#include "foundation/dialogskeleton.h"
#include "printing/selectmonthtoprintdtx.h"

#include <vector>

class wxButton;
class wxListBox;
class wxStaticText;

enum SelectMonthToPrintIds
{
    ID_SELECTMONTHTOPRINT = 10528,
    ID_LISTBOX_MONTH = 10529,
    ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG = 10530,
};

class SelectMonthToPrint : public DialogSkeleton<SelectMonthToPrint>
{
    DECLARE_DIALOG(SelectMonthToPrint, ID_SELECTMONTHTOPRINT);
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnLISTBOXMonthSelected(wxCommandEvent& event);
    void OnBUTTONDisplayPageSetupDialogClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    SelectMonthToPrintDTX dtx;
    wxListBox* listBoxMonth = nullptr;
    wxButton* buttonPageSetup = nullptr;
    wxStaticText* staticPageSetupHint = nullptr;
    wxButton* buttonOk = nullptr;

private:
    std::vector<int> offered; // month number of each list entry, 0 for "All"
};
