/*
 * Asks the user to acknowledge a transaction with a future date and offers to turn the warning
 * off. The caller fills futureTransactionData before showing the dialog, and TransferDataToWindow
 * takes the position, font and database from it. Touching the box enables Remember, whose handler
 * puts the answer back into the same structure, writes it to Preferences and closes with wxID_OK.
 * Enter pressed on the box closes with wxID_CANCEL and stores nothing.
 */
#include "entry/futuretransaction.h"

#include "database/bound.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(FutureTransaction, wxDialog);

wxBEGIN_EVENT_TABLE(FutureTransaction, wxDialog)
    EVT_CHECKBOX(ID_CHECKBOX_DISPLAY, FutureTransaction::OnCHECKBOXDisplayClick)
    EVT_BUTTON(wxID_OK, FutureTransaction::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, FutureTransaction::OnCancelClick)
wxEND_EVENT_TABLE()

void StoreFutureWarning(wxSQLite3Database& globalDb, bool display)
{
    // There is no WHERE clause: the answer goes to every row of Preferences, and an empty table
    // stays empty.
    ExecuteBoundAlone(globalDb, "UPDATE Preferences SET DisplayFutureTransactionWarning = ?",
                      {display ? wxString("Y") : wxString("N")});
}

void FutureTransaction::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    staticTextFutureTitle = new wxStaticText(this, wxID_STATIC, _("Attention - transaction in a future date"));
    sizer->Add(staticTextFutureTitle, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    checkBoxDisplay = new wxCheckBox(this, ID_CHECKBOX_DISPLAY,
                                     _("Do not display this warning anymore\n(Can be reset in Preferences)"));
    checkBoxDisplay->SetValue(false);
    sizer->Add(checkBoxDisplay, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonRemember = new wxButton(this, wxID_OK, _("Remember"));
    // Off until the box has been touched; OnCHECKBOXDisplayClick turns it on.
    buttonRemember->Enable(false);
    buttons->AddButton(buttonRemember);
    // Enter acknowledges the warning; the box is ticked only on purpose.
    auto* seen = new wxButton(this, wxID_CANCEL, _("Seen"));
    buttons->AddButton(seen);
    buttons->Realize();
    seen->SetDefault();
    seen->SetFocus();
    // Enter acknowledges wherever the focus is: GTK would tick the box with it.
    checkBoxDisplay->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER)
        {
            // Other keys go on to the box, so Space can still tick it.
            event.Skip();
            return;
        }
        EndModal(wxID_CANCEL);
    });
}

bool FutureTransaction::TransferDataToWindow()
{
    // The pair (0, 0) stands for no position given; (0, 40) still moves the dialog.
    if (futureTransactionData.PositionX != 0 || futureTransactionData.PositionY != 0)
        Move(futureTransactionData.PositionX, futureTransactionData.PositionY);
    if (futureTransactionData.Font.IsOk())
    {
        SetFontAll(this, futureTransactionData.Font, true, nullptr, nullptr);
        // Comes after SetFontAll so that the title keeps its bold face.
        staticTextFutureTitle->SetFont(futureTransactionData.Font.Bold());
    }
    preferencesDb = futureTransactionData.GlobalDatabase;
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void FutureTransaction::OnCHECKBOXDisplayClick(wxCommandEvent&)
{
    // Unticking does not disable it again: Remember then stores 'Y'.
    buttonRemember->Enable(true);
}

void FutureTransaction::OnOkClick(wxCommandEvent&)
{
    // The box asks for no more warnings, so a ticked box gives false and 'N'.
    futureTransactionData.DisplayWarning = !checkBoxDisplay->GetValue();
    // Without a database the answer lives in the structure alone. A failed write leaves the dialog
    // open.
    if (preferencesDb != nullptr &&
        !GuardDatabase(this, {preferencesDb}, [&] { StoreFutureWarning(*preferencesDb, futureTransactionData.DisplayWarning); }))
        return;
    EndModal(wxID_OK);
}
