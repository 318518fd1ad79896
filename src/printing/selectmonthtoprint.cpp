/*
 * Builds the month chooser, fills it from dtx and writes the answer back there. CreateControls
 * must run first, since TransferDataToWindow works on the controls it makes. The latter keeps
 * offered in step with the list entries, so that the selection handler can turn a list index into
 * a month number. Both OK and "Page Setup" end the dialog with wxID_OK, and SelectedMonth is kept
 * current before either.
 */
#include "printing/selectmonthtoprint.h"

#include "foundation/uihelpers.h"
#include "printing/rowchoice.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(SelectMonthToPrint, wxDialog);

wxBEGIN_EVENT_TABLE(SelectMonthToPrint, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_MONTH, SelectMonthToPrint::OnLISTBOXMonthSelected)
    EVT_BUTTON(ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG, SelectMonthToPrint::OnBUTTONDisplayPageSetupDialogClick)
    EVT_BUTTON(wxID_OK, SelectMonthToPrint::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, SelectMonthToPrint::OnCancelClick)
wxEND_EVENT_TABLE()

void SelectMonthToPrint::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    listBoxMonth = new wxListBox(this, ID_LISTBOX_MONTH, wxDefaultPosition, wxSize(-1, 250), 0, nullptr,
                                 wxLB_SINGLE);
    sizer->Add(listBoxMonth, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    buttonPageSetup = new wxButton(this, ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG, _("Page Setup"));
    sizer->Add(buttonPageSetup, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    staticPageSetupHint = new wxStaticText(this, wxID_STATIC,
                                           _("Page Setup button can be activated\nthrough Management/Preferences"),
                                           wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(staticPageSetupHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = AddOkCancel(this, sizer);
    buttonOk = buttons->GetAffirmativeButton();
    // Stays off until an entry is selected; with no month list there is nothing to confirm.
    buttonOk->Enable(false);
}

bool SelectMonthToPrint::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, true);
    if (dtx.HidePageSetup)
    {
        buttonPageSetup->Hide();
        staticPageSetupHint->Hide();
    }
    else
    {
        buttonPageSetup->Show();
        buttonPageSetup->Enable(dtx.PageSetup);
        // The hint explains a greyed button, so it shows only while the button is disabled.
        staticPageSetupHint->Show(!dtx.PageSetup);
    }

    listBoxMonth->Clear();
    offered.clear();
    if (dtx.MonthList != nullptr && !dtx.MonthList->empty())
    {
        // Entry 0 is "All". It goes into offered but not into months, because MonthToPropose takes
        // real months only.
        offered.push_back(0);
        std::vector<int> months;
        for (int month : MonthsToOffer(dtx.FirstMonth, dtx.LastMonth))
            if (static_cast<std::size_t>(month) < dtx.MonthList->size())
                months.push_back(month);
        offered.insert(offered.end(), months.begin(), months.end());
        for (int month : offered)
            listBoxMonth->Append((*dtx.MonthList)[static_cast<std::size_t>(month)]);
        // A month chosen from the start: Enter takes it.
        const auto proposed = std::find(offered.begin(), offered.end(), MonthToPropose(months, dtx.CurrentMonth));
        // The search finds an entry: MonthToPropose returns one of months, or 0 when that is
        // empty, and offered holds both.
        const int index = static_cast<int>(proposed - offered.begin());
        listBoxMonth->SetSelection(index);
        listBoxMonth->EnsureVisible(index);
        // SetSelection sends no event, so the handler below does not run and the month is stored
        // here.
        dtx.SelectedMonth = offered[static_cast<std::size_t>(index)];
        buttonOk->Enable(true);
    }
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void SelectMonthToPrint::OnLISTBOXMonthSelected(wxCommandEvent&)
{
    const int index = listBoxMonth->GetSelection();
    // Without a selection GetSelection gives -1; the month stored earlier then stays.
    if (index < 0 || static_cast<std::size_t>(index) >= offered.size())
        return;
    dtx.SelectedMonth = offered[static_cast<std::size_t>(index)];
    buttonOk->Enable(true);
}

void SelectMonthToPrint::OnBUTTONDisplayPageSetupDialogClick(wxCommandEvent&)
{
    // PageSetup was already true for the button to be enabled, so PageSetupPressed is what tells
    // this ending from OK.
    dtx.PageSetup = true;
    dtx.PageSetupPressed = true;
    EndModal(wxID_OK);
}

void SelectMonthToPrint::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
