#pragma once
// The expense-report chooser: the references of the expense reports kept in
// the older layout of a year base. Nothing opens it; on a current base the
// table is gone and the list stays empty.

#include "composite/choixnotedefraisdtx.h"

#include <wx/dialog.h>

class wxListBox;

enum ChoixNoteDeFraisIds
{
    ID_CHOIXNOTEDEFRAIS = 10140,
    ID_LISTBOX_NOTES_DE_FRAIS = 10141,
};

// The distinct references of the old expense-report table, sorted; none
// when the base no longer has the table.
wxArrayString ExpenseReportReferences(wxSQLite3Database& db);

class ChoixNoteDeFrais : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ChoixNoteDeFrais);
    wxDECLARE_EVENT_TABLE();

public:
    ChoixNoteDeFrais();
    ChoixNoteDeFrais(wxWindow* parent, wxWindowID id = ID_CHOIXNOTEDEFRAIS, const wxString& caption = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ChoixNoteDeFrais() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_CHOIXNOTEDEFRAIS, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnLISTBOXNotesDeFraisSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ChoixNoteDeFraisDTX dtx;
    wxSQLite3Database* database;
    wxListBox* listReferences;
    wxString selectedReference;
};
