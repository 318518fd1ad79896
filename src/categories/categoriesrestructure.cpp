/*
 * Fills a sorted list box from the caller's category paths, lets entries be added and removed
 * there, and writes the result back on OK. CreateControls must have built the controls before
 * TransferDataToWindow fills them. Until OK the changes live in the list box alone, so cancelling
 * leaves the caller's list as it was. No database is touched here.
 */
#include "categories/categoriesrestructure.h"

#include "categories/category_edits.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CategoriesRestructure, wxDialog);

wxBEGIN_EVENT_TABLE(CategoriesRestructure, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_REST, CategoriesRestructure::OnLISTBOXRestSelected)
    EVT_BUTTON(ID_BUTTON_INJECT, CategoriesRestructure::OnBUTTONInjectClick)
    EVT_BUTTON(ID_BUTTON_DEL, CategoriesRestructure::OnBUTTONDelClick)
    EVT_BUTTON(wxID_OK, CategoriesRestructure::OnOkClick)
wxEND_EVENT_TABLE()

void CategoriesRestructure::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // wxLB_SORT places each appended entry in order, so OnOkClick reads the paths back sorted.
    listEntries = new wxListBox(this, ID_LISTBOX_REST, wxDefaultPosition, wxSize(400, 250), wxArrayString(),
                                wxLB_SINGLE | wxLB_SORT);
    top->Add(listEntries, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    textEntry = new wxTextCtrl(this, ID_TEXTCTRL_REST, wxEmptyString, wxDefaultPosition, wxSize(400, -1));
    top->Add(textEntry, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    buttonInject = new wxButton(this, ID_BUTTON_INJECT, _("Inject"));
    buttonDelete = new wxButton(this, ID_BUTTON_DEL, _("Delete"));
    row->Add(buttonInject, 0, wxALL, 5);
    row->Add(buttonDelete, 0, wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AddOkCancel(this, top);
}

bool CategoriesRestructure::TransferDataToWindow()
{
    if (!dtx.Font.IsOk())
        dtx.Font = GetFont();
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // Emptied first, so that a repeated transfer does not show the paths twice.
    listEntries->Clear();
    if (dtx.CategoryList != nullptr)
        for (const wxString& entry : *dtx.CategoryList)
            listEntries->Append(entry);
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

// Prepares a sibling entry: selecting Car:Fuel puts Car in the text field with the cursor at its
// end, ready for a colon and a new name.
void CategoriesRestructure::OnLISTBOXRestSelected(wxCommandEvent&)
{
    const wxString entry = listEntries->GetStringSelection();
    textEntry->ChangeValue(categories::MainOf(entry));
    textEntry->SetFocus();
    textEntry->SetInsertionPointEnd();
}

void CategoriesRestructure::OnBUTTONInjectClick(wxCommandEvent&)
{
    if (textEntry->GetValue().empty())
        return;
    listEntries->Append(textEntry->GetValue());
    textEntry->Clear();
}

void CategoriesRestructure::OnBUTTONDelClick(wxCommandEvent&)
{
    const int selection = listEntries->GetSelection();
    if (selection != wxNOT_FOUND)
        listEntries->Delete(selection);
}

// Rewrites the caller's array in place through the pointer. With a null pointer nothing is written
// and the dialog still ends with wxID_OK.
void CategoriesRestructure::OnOkClick(wxCommandEvent&)
{
    if (dtx.CategoryList != nullptr)
    {
        dtx.CategoryList->Clear();
        for (unsigned int i = 0; i < listEntries->GetCount(); ++i)
            dtx.CategoryList->Add(listEntries->GetString(i));
    }
    EndModal(wxID_OK);
}
