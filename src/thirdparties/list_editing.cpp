/*
 * Builds the controls common to the name editors and handles the choice of a row in their lists.
 * The two functions that add controls append them to the caller's sizer and return the pointers
 * needed to fill the grid or enable the buttons. DeleteUnchooses turns the Delete key into a
 * right-click event, so the unchoosing itself is left to the handler that the list's right-click
 * already has.
 */
#include "thirdparties/list_editing.h"

#include "view/transactionlist.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

DataEntryBox AddDataEntryBox(wxWindow* dialog, wxSizer* top, int fieldRows)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, _("Data entry"));
    DataEntryBox made;
    made.window = box->GetStaticBox();
    box->Add(new wxStaticText(made.window, wxID_STATIC,
                              _("Arrows or right-click: choose an item to modify\nDelete or right-click again: unselect it"),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    made.grid = new wxFlexGridSizer(fieldRows, 2, 0, 0);
    box->Add(made.grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return made;
}

EditButtons AddEditButtons(wxWindow* dialog, wxSizer* top, int addId, int modifyId, int deleteId)
{
    EditButtons made;
    made.row = new wxBoxSizer(wxHORIZONTAL);
    made.add = new wxButton(dialog, addId, _("Add"));
    made.modify = new wxButton(dialog, modifyId, _("Modify"));
    made.remove = new wxButton(dialog, deleteId, _("Delete"));
    for (wxButton* button : {made.add, made.modify, made.remove})
    {
        button->Enable(false);
        made.row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    top->Add(made.row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return made;
}

void SelectOnly(TransactionList* list, long row)
{
    for (long other : list->SelectedRows())
        list->SetItemState(other, 0, wxLIST_STATE_SELECTED);
    // Set after the loop, because the row may be among those just deselected.
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void DeleteUnchooses(TransactionList* list)
{
    list->Bind(wxEVT_KEY_DOWN, [list](wxKeyEvent& event) {
        const std::vector<long> rows = list->SelectedRows();
        // Other keys, Delete with a modifier, and a selection of no row or several are skipped on
        // to the list's usual handling.
        if (event.GetKeyCode() != WXK_DELETE || event.HasAnyModifiers() || rows.size() != 1)
        {
            event.Skip();
            return;
        }
        // What a second right-click on the chosen row does.
        wxListEvent again(wxEVT_LIST_ITEM_RIGHT_CLICK, list->GetId());
        again.SetEventObject(list);
        again.m_itemIndex = rows.front();
        // ProcessEvent runs the handlers before it returns, so the event can live on the stack.
        list->GetEventHandler()->ProcessEvent(again);
    });
}
