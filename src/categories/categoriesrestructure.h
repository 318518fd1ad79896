#pragma once
// Edits a list of category paths: entries added from an existing entry's
// main category, entries removed; the caller's list is rewritten on OK.

#include "categories/catgoriesrestructuredtx.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxTextCtrl;

enum CategoriesRestructureIds
{
    ID_CATEGORIESRESTRUCTURE = 10122,
    ID_LISTBOX_REST = 10123,
    ID_TEXTCTRL_REST = 10124,
    ID_BUTTON_INJECT = 10125,
    ID_BUTTON_DEL = 10126,
};

class CategoriesRestructure : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CategoriesRestructure);
    wxDECLARE_EVENT_TABLE();

public:
    CategoriesRestructure();
    CategoriesRestructure(wxWindow* parent, wxWindowID id = ID_CATEGORIESRESTRUCTURE,
                          const wxString& caption = _("Categories"), const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize,
                          long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CategoriesRestructure() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_CATEGORIESRESTRUCTURE, const wxString& caption = _("Categories"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnLISTBOXRestSelected(wxCommandEvent& event);
    void OnBUTTONInjectClick(wxCommandEvent& event);
    void OnBUTTONDelClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    CatgoriesRestructureDTX dtx;
    wxListBox* listEntries;
    wxTextCtrl* textEntry;
    wxButton* buttonInject;
    wxButton* buttonDelete;
};
