#pragma once
// The expense-report chooser: the references of the expense reports kept in
// the older layout of a year base. Nothing opens it; on a current base the
// table is gone and the list stays empty.

#include "composite/choixnotedefraisdtx.h"
#include "foundation/dialogskeleton.h"

class wxListBox;

enum ChoixNoteDeFraisIds
{
    ID_CHOIXNOTEDEFRAIS = 10140,
    ID_LISTBOX_NOTES_DE_FRAIS = 10141,
};

// The distinct references of the old expense-report table, sorted; none
// when the base no longer has the table.
wxArrayString ExpenseReportReferences(wxSQLite3Database& db);

class ChoixNoteDeFrais : public DialogSkeleton<ChoixNoteDeFrais>
{
    DECLARE_DIALOG(ChoixNoteDeFrais, ID_CHOIXNOTEDEFRAIS);
    static constexpr long DefaultStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    bool TransferDataToWindow() override;

    void OnLISTBOXNotesDeFraisSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    ChoixNoteDeFraisDTX dtx;
    wxSQLite3Database* database = nullptr;
    wxListBox* listReferences = nullptr;
    wxString selectedReference;
};
