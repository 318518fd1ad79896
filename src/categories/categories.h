#pragma once
// The category manager: the two-level tree of the open year's categories,
// with Add, Rename, Move and Delete (management mode), or only Add and a
// choice (pick mode, for the forms that need a category). The rules behind
// the buttons are in category_edits.h; renames and moves reach every year.

#include "categories/categoriesdtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/treectrl.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

enum CategoriesIds
{
    ID_CATEGORIES = 10121,
    ID_TREECTRL_CATEGORIE = 10122,
    ID_TEXTCTRL_NEW_CATEGORIE = 10123,
    ID_TEXTCTRL_ORIGINAL_CATEGORIE = 10124,
    ID_BUTTON_ADD_CATEGORIE = 10125,
    ID_BUTTON_RENAME_CATEGORIE = 10126,
    ID_BUTTON_MOVE_CATEGORIE = 10127,
    ID_BUTTON_DELETE_CATEGORIE = 10128,
};

class Categories : public DialogSkeleton<Categories>
{
    DECLARE_DIALOG(Categories, ID_CATEGORIES);
    static wxString DefaultCaption() { return _("Categories"); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    // Enables Add, Rename and Delete from the new name and the selection.
    void SetButtonsOnUpdate(wxTextCtrl* newName, wxTreeItemId root, wxTreeItemId selected, wxTreeItemId parent,
                            wxButton* add, wxButton* rename, wxButton* remove, bool takenForRenaming);

    void OnTREECTRLCategorieSelChanged(wxTreeEvent& event);
    void OnTREECTRLCategorieItemRightClick(wxTreeEvent& event);
    void OnTREECTRLCategorieItemActivated(wxTreeEvent& event);
    void OnTEXTCTRLNewCategorieTextUpdated(wxCommandEvent& event);
    void OnBUTTONAddCategorieClick(wxCommandEvent& event);
    void OnBUTTONRenameCategorieClick(wxCommandEvent& event);
    void OnBUTTONMoveCategorieClick(wxCommandEvent& event);
    void OnBUTTONDeleteCategorieClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnTreeKey(wxKeyEvent& event);

    CategoriesDTX dtx;

    wxSQLite3Database* database = nullptr;
    wxSQLite3Database* globalDatabase = nullptr;
    wxTreeItemId rootItem;
    wxTreeItemId selectedItem;
    wxTreeItemId parentItem;
    wxString selectedPath;
    bool itemTakenForRenaming = false;
    bool firstLetterDone = false;
    wxFont headingFont;
    wxString oldPath;
    wxString newPath;

    wxTreeCtrl* treeCategories = nullptr;
    wxStaticText* staticInstruction = nullptr;
    wxStaticText* staticAttachment = nullptr;
    wxStaticText* staticOriginal = nullptr;
    wxTextCtrl* textOriginal = nullptr;
    wxStaticText* staticNew = nullptr;
    wxTextCtrl* textNew = nullptr;
    wxButton* buttonAdd = nullptr;
    wxButton* buttonRename = nullptr;
    wxButton* buttonMove = nullptr;
    wxButton* buttonDelete = nullptr;

private:
    enum class Level
    {
        None,
        Root,
        Main,
        Sub,
    };
    Level LevelOf(const wxTreeItemId& item) const;
    // The tree rebuilt from the list, the root selected as at set-up.
    void RebuildTree();
    void ShowAttachment(const wxString& name);
    void HidePickModeControls();
    void TakeForRenaming();
    void UpdateButtons();
    void SelectMain(const wxString& main);
};
