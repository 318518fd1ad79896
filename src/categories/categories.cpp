/*
 * Shows the categories as a two-level tree, "Main" and "Main:Sub", where they can be added,
 * renamed, moved and deleted, or picked and added in pick mode. A selection sets selectedItem,
 * parentItem and selectedPath; the button handlers build full paths from these and from the tree's
 * labels. Each edit is written to the database first, and only when that succeeds do
 * dtx.CategoryList and then the tree follow. Adding and deleting go through dtx.Database, while
 * renaming and moving go to the year files through UpdateAllDataBases. Flags in dtx tell the
 * caller about renames, moves and deletions.
 */
#include "categories/categories.h"

#include "categories/category_edits.h"
#include "categories/selectcategory.h"
#include "database/renames.h"
#include "foundation/dberror.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"
#include "foundation/keyboard.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(Categories, wxDialog);

wxBEGIN_EVENT_TABLE(Categories, wxDialog)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_CATEGORIE, Categories::OnTREECTRLCategorieSelChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_TREECTRL_CATEGORIE, Categories::OnTREECTRLCategorieItemRightClick)
    EVT_TREE_ITEM_ACTIVATED(ID_TREECTRL_CATEGORIE, Categories::OnTREECTRLCategorieItemActivated)
    EVT_TEXT(ID_TEXTCTRL_NEW_CATEGORIE, Categories::OnTEXTCTRLNewCategorieTextUpdated)
    EVT_BUTTON(ID_BUTTON_ADD_CATEGORIE, Categories::OnBUTTONAddCategorieClick)
    EVT_BUTTON(ID_BUTTON_RENAME_CATEGORIE, Categories::OnBUTTONRenameCategorieClick)
    EVT_BUTTON(ID_BUTTON_MOVE_CATEGORIE, Categories::OnBUTTONMoveCategorieClick)
    EVT_BUTTON(ID_BUTTON_DELETE_CATEGORIE, Categories::OnBUTTONDeleteCategorieClick)
    EVT_BUTTON(wxID_OK, Categories::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Categories::OnCancelClick)
wxEND_EVENT_TABLE()

namespace
{

// The text with each marker replaced in one pass, so that a name holding
// another marker stays whole.
wxString FillMarkers(const wxString& pattern, const std::vector<std::pair<wxString, wxString>>& markers)
{
    // With "*" standing for "A?" and "?" for "B", the pattern "'*' to '?'" gives "'A?' to 'B'";
    // replacing one marker after the other would give "'AB' to 'B'".
    wxString text;
    for (size_t at = 0; at < pattern.length();)
    {
        bool replaced = false;
        // The first marker that fits at this position wins. The index then moves past the marker
        // in the pattern, so the inserted value is not searched again. A marker must not be empty:
        // it would fit everywhere without moving the index, and the loop would not end.
        for (const auto& [marker, value] : markers)
            if (pattern.compare(at, marker.length(), marker) == 0)
            {
                text += value;
                at += marker.length();
                replaced = true;
                break;
            }
        if (!replaced)
            text += pattern[at++];
    }
    return text;
}

} // namespace

void Categories::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    treeCategories = new wxTreeCtrl(this, ID_TREECTRL_CATEGORIE, wxDefaultPosition, wxSize(300, 200),
                                    wxTR_HAS_BUTTONS | wxTR_SINGLE);
    body->Add(treeCategories, 1, wxEXPAND | wxALL, 5);
    // Mouse and key events do not climb from a control to its parent as command events do, so
    // these two are bound on the tree itself and not in the dialog's event table.
    treeCategories->Bind(wxEVT_LEFT_DCLICK, &Categories::OnLeftDClick, this);
    treeCategories->Bind(wxEVT_KEY_DOWN, &Categories::OnTreeKey, this);

    auto* side = new wxBoxSizer(wxVERTICAL);
    body->Add(side, 0, wxALIGN_TOP | wxALL, 5);
    staticInstruction = new wxStaticText(this, wxID_STATIC, _("To rename a category: choose it, then\nEnter, Space or a double click"),
                                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    side->Add(staticInstruction, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticAttachment = new wxStaticText(this, wxID_STATIC, _("Attachment: "));
    side->Add(staticAttachment, 0, wxALIGN_LEFT | wxALL, 5);

    auto* fields = new wxFlexGridSizer(2, 2, 0, 0);
    staticOriginal = new wxStaticText(this, wxID_STATIC, _("Original item"));
    fields->Add(staticOriginal, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textOriginal = new wxTextCtrl(this, ID_TEXTCTRL_ORIGINAL_CATEGORIE, wxEmptyString, wxDefaultPosition,
                                  wxSize(200, -1));
    // This field only shows the name being replaced; the new one is typed in textNew.
    textOriginal->Enable(false);
    fields->Add(textOriginal, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    staticNew = new wxStaticText(this, wxID_STATIC, _("New item"));
    fields->Add(staticNew, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textNew = new wxTextCtrl(this, ID_TEXTCTRL_NEW_CATEGORIE, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    fields->Add(textNew, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    side->Add(fields, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    buttonAdd = new wxButton(this, ID_BUTTON_ADD_CATEGORIE, _("Add"));
    buttonAdd->Enable(false);
    side->Add(buttonAdd, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* edits = new wxBoxSizer(wxHORIZONTAL);
    buttonRename = new wxButton(this, ID_BUTTON_RENAME_CATEGORIE, _("Rename"));
    buttonRename->Enable(false);
    buttonMove = new wxButton(this, ID_BUTTON_MOVE_CATEGORIE, _("Move"));
    buttonMove->SetToolTip(_("Attach to another category"));
    buttonMove->Enable(false);
    buttonDelete = new wxButton(this, ID_BUTTON_DELETE_CATEGORIE, _("Delete"));
    buttonDelete->Enable(false);
    edits->Add(buttonRename, 0, wxALL, 5);
    edits->Add(buttonMove, 0, wxALL, 5);
    edits->Add(buttonDelete, 0, wxALL, 5);
    side->Add(edits, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    AddFinishedAndAbandon(this, top);
    // Add and Rename are never both possible: Enter does the one that is.
    EnterPresses(textNew, {buttonAdd, buttonRename});
}

bool Categories::TransferDataToWindow()
{
    // The heading font is derived from this one, so it has to be valid before Bold() is called.
    if (!dtx.Font.IsOk())
        dtx.Font = GetFont();
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    headingFont = dtx.Font.Bold();
    // One fifth larger than the text: 10 points become 12. The fractional size keeps a result such
    // as 13.2 from 11 points.
    headingFont.SetFractionalPointSize(dtx.Font.GetFractionalPointSize() * 1.2);
    staticInstruction->SetFont(headingFont);
    database = dtx.Database;
    globalDatabase = dtx.GlobalDatabase;
    itemTakenForRenaming = false;
    firstLetterDone = false;
    // Both flags report on this showing of the dialog only, so whatever the caller left in them is
    // cleared.
    dtx.CategoriesModified = false;
    dtx.CategoriesDeleted = false;
    staticNew->Show();
    textNew->Enable();
    // Comes after the font and the renaming flag are set, since it uses both through
    // ShowAttachment and UpdateButtons.
    RebuildTree();
    if (dtx.PickMode)
    {
        staticInstruction->Enable(false);
        HidePickModeControls();
    }
    Refit(this);
    textNew->SetFocus();
    return wxDialog::TransferDataToWindow();
}

// Tells an item's place from its parent. The tree has two levels, so an item that is neither the
// root nor directly under it counts as a sub-category. No item at all gives None, which the edit
// handlers refuse.
Categories::Level Categories::LevelOf(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return Level::None;
    if (item == rootItem)
        return Level::Root;
    return treeCategories->GetItemParent(item) == rootItem ? Level::Main : Level::Sub;
}

void Categories::RebuildTree()
{
    // Stands in when the caller gave no list, so that GenerateTree gets one either way.
    wxArrayString empty;
    rootItem = GenerateTree(treeCategories, _("Categories"), dtx.CategoryList != nullptr ? dtx.CategoryList : &empty);
    // Item ids from the former tree must not be used any more, so those kept in members are
    // replaced here. With the root as selected item, the next name added becomes a main category.
    selectedItem = rootItem;
    parentItem = wxTreeItemId();
    selectedPath.clear();
    ShowAttachment(treeCategories->GetItemText(rootItem));
    // UpdateButtons does not look after Move, so it is switched separately here and on each change
    // of selection.
    if (buttonMove != nullptr)
        buttonMove->Enable(false);
    UpdateButtons();
}

void Categories::ShowAttachment(const wxString& name)
{
    staticAttachment->SetFont(headingFont);
    staticAttachment->SetLabel(_("Attachment: ") + name);
}

// The name field, its label, the attachment line and the Add button are not in this list: a
// category can still be added while picking. Hiding a hidden window changes nothing, so repeated
// calls do no harm.
void Categories::HidePickModeControls()
{
    for (wxWindow* window : std::initializer_list<wxWindow*>{staticInstruction, staticOriginal, textOriginal,
                                                               buttonRename, buttonMove, buttonDelete})
        window->Hide();
}

void Categories::UpdateButtons()
{
    SetButtonsOnUpdate(textNew, rootItem, selectedItem, parentItem, buttonAdd, buttonRename, buttonDelete,
                       itemTakenForRenaming);
}

// Decides from the level of the selected item, the text and the renaming flag; the two unnamed
// items are not used. A typed name can be added under the root or a main category, or it renames.
// An empty field leaves only deletion.
void Categories::SetButtonsOnUpdate(wxTextCtrl* newName, wxTreeItemId, wxTreeItemId selected, wxTreeItemId,
                                    wxButton* add, wxButton* rename, wxButton* remove, bool takenForRenaming)
{
    const bool typed = !newName->GetValue().empty();
    const Level level = LevelOf(selected);
    const bool manage = !dtx.PickMode;
    bool canAdd = false, canRename = false, canDelete = false;
    if (typed)
    {
        // A main category could take the typed name as a new child or as its own new name;
        // takenForRenaming settles which. A sub-category cannot have children, so there the text
        // can only be a new name and no flag is needed.
        canAdd = level == Level::Root || (level == Level::Main && !takenForRenaming);
        canRename = manage && ((level == Level::Main && takenForRenaming) || level == Level::Sub);
    }
    else
        canDelete = manage && (level == Level::Main || level == Level::Sub);
    add->Enable(canAdd);
    rename->Enable(canRename);
    remove->Enable(canDelete);
    if (dtx.PickMode)
        HidePickModeControls();
}

// Brings the members, the attachment line and the buttons in step with the tree's selection. When
// the root is selected, parentItem and selectedPath keep their former values, so a handler must
// check the level before it uses them.
void Categories::OnTREECTRLCategorieSelChanged(wxTreeEvent&)
{
    if (dtx.PickMode)
        HidePickModeControls();
    selectedItem = treeCategories->GetSelection();
    const Level level = LevelOf(selectedItem);
    wxString attachment = treeCategories->GetItemText(rootItem);
    if (level == Level::Root)
    {
        buttonMove->Enable(false);
        textNew->Enable();
    }
    else if (level == Level::Main)
    {
        parentItem = rootItem;
        selectedPath = treeCategories->GetItemText(selectedItem);
        attachment = selectedPath;
        textNew->Enable();
        buttonMove->Enable(false);
    }
    else if (level == Level::Sub)
    {
        parentItem = treeCategories->GetItemParent(selectedItem);
        attachment = treeCategories->GetItemText(parentItem);
        // "Fuel" under "Car" becomes "Car:Fuel", the form in which the list and the database calls
        // take a sub-category.
        selectedPath = attachment + ":" + treeCategories->GetItemText(selectedItem);
        // A third level does not exist: nothing can be added under a sub-category.
        if (dtx.PickMode)
            textNew->Enable(false);
        // Only a sub-category can be attached elsewhere, and not while picking.
        buttonMove->Enable(!dtx.PickMode);
    }
    ShowAttachment(attachment);
    // A name typed for the former item must not be applied to this one. Clear also sends a text
    // event, whose handler resets firstLetterDone.
    textNew->Clear();
    UpdateButtons();
    Layout();
}

void Categories::OnTREECTRLCategorieItemRightClick(wxTreeEvent&)
{
    if (selectedItem.IsOk())
        textOriginal->ChangeValue(treeCategories->GetItemText(selectedItem));
}

// Marks the selected category as the one to rename and puts the cursor where its new name is
// typed. The root is not a category and is left alone; nothing is written until Rename is pressed.
void Categories::TakeForRenaming()
{
    if (dtx.PickMode)
        return;
    const Level level = LevelOf(selectedItem);
    if (level != Level::Main && level != Level::Sub)
        return;
    textOriginal->ChangeValue(treeCategories->GetItemText(selectedItem));
    textOriginal->Enable(false);
    // For a main category this swaps Add for Rename in SetButtonsOnUpdate. The add, rename and
    // delete handlers take the flag down again.
    itemTakenForRenaming = true;
    UpdateButtons();
    textNew->SetFocus();
}

void Categories::OnLeftDClick(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId hit = treeCategories->HitTest(event.GetPosition(), flags);
    // Selecting runs OnTREECTRLCategorieSelChanged, which sets the selectedItem that
    // TakeForRenaming reads. It also clears the name field, so an item already selected is not
    // selected again.
    if (hit.IsOk() && hit != treeCategories->GetSelection())
        treeCategories->SelectItem(hit);
    // A double click beside the items takes the current selection. The event is not skipped, so
    // the tree does not handle the double click as well.
    TakeForRenaming();
}

// Space on a tree item does what a double click does.
void Categories::OnTREECTRLCategorieItemActivated(wxTreeEvent&)
{
    TakeForRenaming();
}

// Enter, the key a user tries first, does what Space does: the window
// stays. Choosing is all a picker does: there Enter ends it.
void Categories::OnTreeKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Other keys, and Enter with a modifier, have to be passed on by Skip, or the arrows and Space
    // would stop working in the tree.
    if (!dtx.PickMode && !event.HasAnyModifiers() && (code == WXK_RETURN || code == WXK_NUMPAD_ENTER))
        TakeForRenaming();
    else
        event.Skip();
}

void Categories::OnTEXTCTRLNewCategorieTextUpdated(wxCommandEvent&)
{
    const wxString text = textNew->GetValue();
    if (text.empty())
    {
        // An emptied field starts a new name, whose first letter gets its capital again.
        firstLetterDone = false;
        buttonAdd->Enable(false);
        UpdateButtons();
        return;
    }
    // The capital is given once per name: "f" becomes "F", and a later correction by the user is
    // respected. A name pasted whole is longer than one letter and stays as it is.
    if (text.length() == 1 && !firstLetterDone)
    {
        firstLetterDone = true;
        // ChangeValue sends no event, so this handler does not call itself, but it puts the cursor
        // at the start. Without the next line the second letter would land before the first.
        textNew->ChangeValue(text.Upper());
        textNew->SetInsertionPointEnd();
    }
    UpdateButtons();
}

// Searches the main categories for an exact label. SelectItem runs the selection handler, which
// moves selectedItem and empties the name field. Without a match the selection stays as it was.
void Categories::SelectMain(const wxString& main)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = treeCategories->GetFirstChild(rootItem, cookie); child.IsOk();
         child = treeCategories->GetNextChild(rootItem, cookie))
        if (treeCategories->GetItemText(child) == main)
        {
            treeCategories->SelectItem(child);
            return;
        }
}

// Adds the typed name under the selected main category or, with the root selected, as a main
// category. The list and the tree are updated in place here, not rebuilt, so the tree stays open
// at the parent.
void Categories::OnBUTTONAddCategorieClick(wxCommandEvent&)
{
    const Level level = LevelOf(selectedItem);
    if (level != Level::Root && level != Level::Main)
    {
        ShowMessage(this, _("Only 2 levels"));
        return;
    }
    wxString typed = textNew->GetValue();
    if (!categories::ValidName(typed))
    {
        ShowMessage(this, _("A category name cannot be empty or hold ':'"));
        return;
    }
    // From here on an empty main means that a new main category is being added.
    wxString main = level == Level::Main ? treeCategories->GetItemText(selectedItem) : wxString();
    itemTakenForRenaming = false;
    wxArrayString empty;
    wxArrayString& list = dtx.CategoryList != nullptr ? *dtx.CategoryList : empty;

    wxString suggested, rest;
    const wxString candidate = (main.empty() ? wxString() : main + ":") + categories::NewNameForm(typed);
    // A better place is looked for only when a new main name was typed. A name already in the list
    // skips the question and is left to AddCategory, which can answer Exists.
    if (main.empty() && list.Index(candidate, true) == wxNOT_FOUND &&
        categories::SuggestAttachment(list, typed, &suggested, &rest))
    {
        // The quotes belong to the markers, so the same words elsewhere in the sentence are left
        // alone; the values bring their quotes back.
        const wxString question = FillMarkers(_("Shouldn't it rather be 'sub' attached to 'main'?"),
                                              {{"'sub'", "'" + rest + "'"}, {"'main'", "'" + suggested + "'"}});
        if (wxMessageBox(question, _("Message"), wxYES_NO, this) == wxYES)
        {
            // This clears textNew and makes the suggested category the selectedItem. The name must
            // therefore be in a local variable by now, and the parent chosen further down is the
            // right one.
            SelectMain(suggested);
            main = suggested;
            typed = rest;
        }
    }

    categories::AddResult result;
    // When this fails, the return comes before anything in memory has changed.
    if (!GuardDatabase(this, {database}, [&] { result = categories::AddCategory(database, main, typed, list); }))
        return;
    if (result.outcome == categories::AddOutcome::Exists)
    {
        ShowMessage(this, FillMarkers(_("Category '*' already exists"), {{"*", result.path}}));
        return;
    }
    if (result.outcome != categories::AddOutcome::Added)
        return;

    // The table took the change: the list and the tree follow.
    if (result.leafRule)
    {
        // With leafRule the main category gets a child of its own name: adding "Fuel" to "Car"
        // puts "Car:Car" into the list beside "Car:Fuel".
        list.Add(main + ":" + main);
        dtx.CategoriesModified = true;
    }
    // The path may be "Car:Car" itself, which was added just above, so it is looked up first to
    // avoid a double entry.
    if (list.Index(result.path, true) == wxNOT_FOUND)
        list.Add(result.path);
    list.Sort();
    // A path stored here also keeps OnOkClick from replacing the choice with the tree's selection.
    if (dtx.SelectedCategories != nullptr)
        dtx.SelectedCategories->Add(result.path);
    dtx.SelectedCategory = result.path;

    const wxTreeItemId parent = main.empty() ? rootItem : selectedItem;
    // The same case as in the list: the child of the same name gets its own item only if the line
    // below does not add it.
    if (result.leafRule && result.path != main + ":" + main)
        treeCategories->AppendItem(parent, main);
    // A main category is labelled with its whole path. A sub-category loses the main name and the
    // colon: "Car:Fuel" from position 4 is "Fuel".
    treeCategories->AppendItem(parent, categories::MainOf(result.path) == result.path
                                           ? result.path
                                           : result.path.Mid(main.length() + 1));
    treeCategories->SortChildren(parent);
    treeCategories->Expand(parent);
    treeCategories->EnsureVisible(parent);
    if (treeCategories->GetSelection() != parent)
        treeCategories->SelectItem(parent);
    textNew->Clear();
    firstLetterDone = false;
    UpdateButtons();
    Refresh();
}

// Renames the selected category in every year file, then in the list, and builds the tree again
// from that list. The new name has to be a single part without ":", since the path is put together
// here.
void Categories::OnBUTTONRenameCategorieClick(wxCommandEvent&)
{
    const Level level = LevelOf(selectedItem);
    if (level != Level::Main && level != Level::Sub)
        return;
    const wxString typed = textNew->GetValue();
    if (!categories::ValidName(typed))
    {
        ShowMessage(this, _("A category name cannot be empty or hold ':'"));
        return;
    }
    // Lowered before the names are compared, so that a name typed unchanged also ends the
    // renaming.
    itemTakenForRenaming = false;
    if (dtx.CategoryList != nullptr)
        dtx.CategoryList->Sort();
    const wxString label = treeCategories->GetItemText(selectedItem);
    if (level == Level::Main)
    {
        oldPath = label;
        newPath = typed;
    }
    else
    {
        const wxString main = treeCategories->GetItemText(parentItem);
        // Typing "Petrol" for "Fuel" under "Car" turns "Car:Fuel" into "Car:Petrol". The level is
        // Sub here, so parentItem is the main category.
        oldPath = main + ":" + label;
        newPath = main + ":" + typed;
    }
    if (oldPath == newPath || dtx.YearDatabases == nullptr)
        return;
    // Every year file is written at once; the caller's connection stays open
    // on its own year, idle.
    if (!UpdateAllDataBases(globalDatabase, dtx.YearDatabases, "Categories", "Categorie", oldPath, newPath, "Rename"))
        return;
    // Changed only once the files are written, and before RebuildTree, which reads this list.
    if (dtx.CategoryList != nullptr)
        categories::RenameInList(*dtx.CategoryList, oldPath, newPath);
    textNew->Clear();
    textOriginal->Clear();
    dtx.CategoriesModified = true;
    RebuildTree();
}

// Attaches a sub-category to another main category. A move is a rename of the whole path, so it
// uses the same two calls as the rename handler.
void Categories::OnBUTTONMoveCategorieClick(wxCommandEvent&)
{
    buttonMove->Enable(false);
    buttonDelete->Enable(false);
    if (LevelOf(selectedItem) != Level::Sub || dtx.CategoryList == nullptr || dtx.YearDatabases == nullptr)
        return;
    const wxString own = treeCategories->GetItemText(selectedItem);
    const wxString former = treeCategories->GetItemText(treeCategories->GetItemParent(selectedItem));
    dtx.CategoryList->Sort();
    wxArrayString targets = categories::MoveTargets(*dtx.CategoryList, former);

    SelectCategoryDTX pick;
    // The picker works on the local list through this pointer; targets is declared before the
    // picker and so outlives it.
    pick.CategoryList = &targets;
    pick.Font = dtx.Font;
    pick.Title = _("Select a main category");
    // Opens the picker at this window's right edge, overlapping it by 15 pixels: at x 100 with a
    // width of 600 it starts at 685.
    pick.PositionX = GetPosition().x + GetSize().GetWidth() - 15;
    SelectCategory picker(this, ID_SELECTCATEGORY, _("Select category"), wxDefaultPosition, wxSize(400, 300),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    picker.dtx = pick;
    if (picker.ShowModal() != wxID_OK)
        return;
    // The picker worked on its own copy of the data, so the choice has to be fetched back.
    pick = picker.dtx;
    const wxString target = pick.SelectedCategory;
    // Closing with OK but without a choice changes nothing.
    if (target.empty())
        return;
    // Moving "Fuel" from "Car" to "Home" turns "Car:Fuel" into "Home:Fuel".
    oldPath = former + ":" + own;
    newPath = target + ":" + own;
    if (!UpdateAllDataBases(globalDatabase, dtx.YearDatabases, "Categories", "Categorie", oldPath, newPath, "Move"))
        return;
    categories::RenameInList(*dtx.CategoryList, oldPath, newPath);
    dtx.CategoriesModified = true;
    RebuildTree();
    // The three names were copied before the tree was rebuilt, so they can still be shown.
    wxMessageBox(FillMarkers(_("'*' was detached from '!' and attached to '?'"),
                             {{"*", own}, {"!", former}, {"?", target}}),
                 _("Message"), wxOK | wxCENTRE);
}

// Deletes the selected category, and a main one together with its children. The check for use
// comes before the question, so the user is not asked about a deletion that would be refused.
void Categories::OnBUTTONDeleteCategorieClick(wxCommandEvent&)
{
    itemTakenForRenaming = false;
    const Level level = LevelOf(selectedItem);
    if (level != Level::Main && level != Level::Sub)
        return;
    const wxString path = level == Level::Main ? treeCategories->GetItemText(selectedItem) : selectedPath;
    bool inUse = false;
    if (!GuardDatabase(this, {}, [&] { inUse = categories::CategoryInUse(database, path); }))
        return;
    if (inUse)
    {
        ShowMessage(this, _("This category is in use and cannot be deleted"));
        return;
    }
    wxArrayString children;
    if (level == Level::Main && dtx.CategoryList != nullptr)
        children = categories::ChildrenOf(*dtx.CategoryList, path);
    // Only a main category with children needs a yes; any other unused one is deleted without a
    // question.
    if (!children.empty())
    {
        const wxString question =
            FillMarkers(_("Sure you want to delete category '*' and all its children?"), {{"*", path}});
        if (wxMessageBox(question, _("Message"), wxYES_NO, this) != wxYES)
            return;
    }
    wxArrayString deleted;
    if (!GuardDatabase(this, {database}, [&] { deleted = categories::DeleteCategory(database, path, children); }))
        return;
    if (dtx.CategoryList != nullptr)
        for (const wxString& gone : deleted)
        {
            // Looked up again for each name, since RemoveAt shifts the entries behind it. Only
            // names that DeleteCategory reported are taken out, and one the list does not hold is
            // passed over.
            const int at = dtx.CategoryList->Index(gone, true);
            if (at != wxNOT_FOUND)
                dtx.CategoryList->RemoveAt(at);
        }
    dtx.CategoriesDeleted = true;
    RebuildTree();
    Refresh();
}

void Categories::OnOkClick(wxCommandEvent&)
{
    const wxTreeItemId selection = treeCategories->GetSelection();
    const Level level = LevelOf(selection);
    // The tree's selection is handed back only when the caller asked for it and SelectedCategories
    // is still empty; a category added in this dialog goes before it.
    if (dtx.ReturnSelection && (level == Level::Main || level == Level::Sub) && dtx.SelectedCategories != nullptr &&
        dtx.SelectedCategories->empty())
    {
        const wxString label = treeCategories->GetItemText(selection);
        if (level == Level::Main)
        {
            // A main category goes into both fields, a sub-category into SelectedCategory alone.
            dtx.SelectedCategories->Add(label);
            dtx.SelectedCategory = label;
        }
        else
            dtx.SelectedCategory = TreeItemName(treeCategories, selection);
    }
    // The dialog ends with wxID_OK even if the root or nothing is selected; SelectedCategory then
    // keeps the value it had.
    EndModal(wxID_OK);
}
