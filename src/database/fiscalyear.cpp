/*
 * Fills a month list from the caller's names and turns the chosen entry into the first and last
 * month of a fiscal year. Opening the dialog sets the start to month 1, a selection overwrites it,
 * and OK derives the end month before closing. Input and result both travel through dtx.
 */
#include "database/fiscalyear.h"

#include "database/currentyear.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(FiscalYear, wxDialog);

wxBEGIN_EVENT_TABLE(FiscalYear, wxDialog)
    EVT_CHOICE(ID_CHOICE_FISCALYEAR_MONTH, FiscalYear::OnCHOICEMonthSelected)
    EVT_BUTTON(wxID_OK, FiscalYear::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, FiscalYear::OnCancelClick)
wxEND_EVENT_TABLE()

void FiscalYear::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Month start of fiscal year")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choiceMonth = new wxChoice(this, ID_CHOICE_FISCALYEAR_MONTH);
    grid->Add(choiceMonth, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
}

bool FiscalYear::TransferDataToWindow()
{
    // Only the twelve months are offered: the caller's list begins with an
    // entry ("All") that names no month.
    choiceMonth->Clear();
    if (dtx.MonthList)
        for (size_t i = 1; i < dtx.MonthList->GetCount() && i <= 12; ++i)
            choiceMonth->Append(dtx.MonthList->Item(i));
    if (choiceMonth->GetCount() > 0)
        choiceMonth->SetSelection(0);
    // Selecting an entry from code raises no choice event, so the start month that goes with the
    // first entry is set here by hand.
    dtx.MonthStart = 1;
    // A list position stands for a month number, which holds only when all twelve names arrived.
    buttonOk->Enable(choiceMonth->GetCount() == 12);
    return true;
}

bool FiscalYear::TransferDataFromWindow()
{
    return true;
}

void FiscalYear::OnCHOICEMonthSelected(wxCommandEvent&)
{
    const int selected = choiceMonth->GetSelection();
    // Positions count from 0: the fourth entry, position 3, gives MonthStart 4.
    if (selected != wxNOT_FOUND)
        dtx.MonthStart = selected + 1;
}

void FiscalYear::OnOkClick(wxCommandEvent&)
{
    if (dtx.MonthStart < 1 || dtx.MonthStart > 12)
        return;
    dtx.MonthEnd = EndMonthOf(dtx.MonthStart);
    EndModal(wxID_OK);
}
