#pragma once
// Edits a list of category paths: entries added from an existing entry's
// main category, entries removed; the caller's list is rewritten on OK.

#include "categories/catgoriesrestructuredtx.h"
#include "foundation/dialogskeleton.h"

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

class CategoriesRestructure : public DialogSkeleton<CategoriesRestructure>
{
    DECLARE_DIALOG(CategoriesRestructure, ID_CATEGORIESRESTRUCTURE);
    static wxString DefaultCaption() { return _("Categories"); }

    bool TransferDataToWindow() override;

    void OnLISTBOXRestSelected(wxCommandEvent& event);
    void OnBUTTONInjectClick(wxCommandEvent& event);
    void OnBUTTONDelClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    CatgoriesRestructureDTX dtx;
    wxListBox* listEntries = nullptr;
    wxTextCtrl* textEntry = nullptr;
    wxButton* buttonInject = nullptr;
    wxButton* buttonDelete = nullptr;
};
