#pragma once
// Small modal dialog asking on which disk the databases are to be installed.

#include "app/choixdisquedtx.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxStaticText;

enum ChoixDisqueIds
{
    ID_CHOIXDISQUE = 10138,
    ID_STATIC_CHOIX_DISQUE = 5105,
    ID_LISTBOX_DISQUES = 10139,
};

class ChoixDisque : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ChoixDisque);
    wxDECLARE_EVENT_TABLE();

public:
    ChoixDisque();
    ChoixDisque(wxWindow* parent, wxWindowID id = ID_CHOIXDISQUE,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    ~ChoixDisque() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_CHOIXDISQUE,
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

    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ChoixDisqueDTX dtx;
    wxStaticText* staticQuestion;
    wxListBox* listBoxDisques;
    wxButton* buttonOk;
    wxButton* buttonCancel;
};
