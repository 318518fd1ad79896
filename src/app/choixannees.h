#pragma once
// Small modal dialog with one check box per year label.

#include "app/choixanneesdtx.h"

#include <wx/dialog.h>

#include <vector>

class wxBoxSizer;
class wxButton;
class wxCheckBox;

enum ChoixAnneesIds
{
    ID_CHOIXANNEES = 10132,
    ID_CHECKBOX_FIRST_YEAR = 10133,
};

class ChoixAnnees : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ChoixAnnees);
    wxDECLARE_EVENT_TABLE();

public:
    ChoixAnnees();
    ChoixAnnees(wxWindow* parent, wxWindowID id = ID_CHOIXANNEES,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    ~ChoixAnnees() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_CHOIXANNEES,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // OK keeps the ticked labels in SelectedYears.
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ChoixAnneesDTX dtx;
    wxBoxSizer* sizerTop;
    wxButton* buttonOk;
    wxButton* buttonCancel;
    std::vector<wxCheckBox*> yearBoxes; // in list order
};
