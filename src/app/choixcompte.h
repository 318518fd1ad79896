#pragma once
// Small modal dialog picking one account from a list the caller hands over.

#include "app/choixcomptedtx.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;

enum ChoixCompteIds
{
    ID_CHOIXCOMPTE = 10134,
    ID_LISTBOX_COMPTES = 10135,
};

class ChoixCompte : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ChoixCompte);
    wxDECLARE_EVENT_TABLE();

public:
    ChoixCompte();
    ChoixCompte(wxWindow* parent, wxWindowID id = ID_CHOIXCOMPTE,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    ~ChoixCompte() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_CHOIXCOMPTE,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnLISTBOXComptesSelected(wxCommandEvent& event);
    void OnLISTBOXComptesDoubleClicked(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ChoixCompteDTX dtx;
    wxListBox* listBoxComptes;
    wxButton* buttonOk;
    wxButton* buttonCancel;
};
