/*
 * Fills a single-choice list with the references found in DetailOperationComposite and remembers
 * the one picked. The caller sets dtx before showing the dialog; TransferDataToWindow then applies
 * it and runs the query once. A pick only updates selectedReference, which the caller reads after
 * the dialog closes with OK.
 */
#include "composite/choixnotedefrais.h"

#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ChoixNoteDeFrais, wxDialog);

wxBEGIN_EVENT_TABLE(ChoixNoteDeFrais, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_NOTES_DE_FRAIS, ChoixNoteDeFrais::OnLISTBOXNotesDeFraisSelected)
    EVT_BUTTON(wxID_OK, ChoixNoteDeFrais::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ChoixNoteDeFrais::OnCancelClick)
wxEND_EVENT_TABLE()

wxArrayString ExpenseReportReferences(wxSQLite3Database& db)
{
    wxArrayString references;
    // Selecting from a table that does not exist would throw, so its absence is answered with an
    // empty list.
    if (!db.TableExists("DetailOperationComposite"))
        return references;
    wxSQLite3ResultSet rows =
        db.ExecuteQuery("SELECT DISTINCT Reference FROM DetailOperationComposite ORDER BY Reference");
    while (rows.NextRow())
        references.Add(rows.GetAsString(0));
    return references;
}

void ChoixNoteDeFrais::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    listReferences = new wxListBox(this, ID_LISTBOX_NOTES_DE_FRAIS, wxDefaultPosition, wxSize(200, 150), 0, nullptr,
                                   wxLB_SINGLE);
    top->Add(listReferences, 1, wxGROW | wxALL, 5);
    AddOkCancel(this, top);
}

bool ChoixNoteDeFrais::TransferDataToWindow()
{
    database = dtx.Database;
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, false);
    SetTitle(dtx.Title);
    if (database != nullptr)
    {
        wxArrayString references;
        GuardDatabase(this, {}, [&] { references = ExpenseReportReferences(*database); });
        listReferences->Append(references);
    }
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void ChoixNoteDeFrais::OnLISTBOXNotesDeFraisSelected(wxCommandEvent&)
{
    const int selection = listReferences->GetSelection();
    // When the selection is cleared, the last reference picked is kept.
    if (selection != wxNOT_FOUND)
        selectedReference = listReferences->GetString(static_cast<unsigned>(selection));
}

// OK needs no selection: selectedReference is then still empty, which the caller has to allow for.
void ChoixNoteDeFrais::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
