/*
 * Lists the accounts and lets the user reorder, add, modify or delete them. Ordinary accounts go
 * to the Compte form, while choosing a consolidated one opens the Composites manager. Additions,
 * changes and deletions are carried out as they are made, but moves alter just the list box and
 * set orderChanged until OnOkClick writes the order. The list box can thus differ from
 * dtx.AllAccountList, and SyncWithAccountList reconciles the two after another dialog has run. The
 * buttons follow the selection, so code that moves or removes a row must also set them.
 */
#include "accounts/gestioncomptes.h"

#include "accounts/account_order.h"
#include "accounts/account_rules.h"
#include "accounts/composites.h"
#include "accounts/compte.h"
#include "accounts/group_rows.h"
#include "foundation/dberror.h"
#include "foundation/keepfocus.h"
#include "foundation/uihelpers.h"

#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(GestionComptes, wxDialog);

wxBEGIN_EVENT_TABLE(GestionComptes, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_GC_COMPTES, GestionComptes::OnLISTBOXGCComptesSelected)
    EVT_LISTBOX_DCLICK(ID_LISTBOX_GC_COMPTES, GestionComptes::OnLISTBOXGCComptesDoubleClicked)
    EVT_BUTTON(ID_BITMAPBUTTON_UP, GestionComptes::OnBITMAPBUTTONUpClick)
    EVT_BUTTON(ID_BITMAPBUTTON_DOWN, GestionComptes::OnBITMAPBUTTONDownClick)
    EVT_BUTTON(ID_BUTTON_ADD_GC, GestionComptes::OnBUTTONAddGCClick)
    EVT_BUTTON(ID_BUTTON_MODIFY_GC, GestionComptes::OnBUTTONModifyGCClick)
    EVT_BUTTON(ID_BUTTON_DELETE_GC, GestionComptes::OnBUTTONDeleteCGClick)
    EVT_BUTTON(wxID_OK, GestionComptes::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, GestionComptes::OnCancelClick)
wxEND_EVENT_TABLE()

void GestionComptes::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    listBoxComptes = new wxListBox(this, ID_LISTBOX_GC_COMPTES, wxDefaultPosition, wxSize(200, 400),
                                   wxArrayString(), wxLB_SINGLE);
    top->Add(listBoxComptes, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    buttonUp = new wxBitmapButton(this, ID_BITMAPBUTTON_UP, GetBitmapResource("up.xpm"));
    buttonUp->SetBitmapDisabled(GetBitmapResource("upUnselected.xpm"));
    buttonUp->Enable(false);
    buttonDown = new wxBitmapButton(this, ID_BITMAPBUTTON_DOWN, GetBitmapResource("down.xpm"));
    buttonDown->SetBitmapDisabled(GetBitmapResource("downUnselected.xpm"));
    buttonDown->Enable(false);
    moves->Add(buttonUp, 0, wxALL, 5);
    moves->Add(5, 5, 0, wxALL, 5);
    moves->Add(buttonDown, 0, wxALL, 5);
    top->Add(moves, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("The first account will be displayed at startup")), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    // "Add" and "Apply" begin alike: Alt+A adds, as its first letter says.
    buttonAdd = new wxButton(this, ID_BUTTON_ADD_GC, _("&Add"));
    buttonModify = new wxButton(this, ID_BUTTON_MODIFY_GC, _("Modify"));
    buttonModify->Enable(false);
    buttonDelete = new wxButton(this, ID_BUTTON_DELETE_GC, _("Delete"));
    buttonDelete->Enable(false);
    actions->Add(buttonAdd, 0, wxALL, 5);
    actions->Add(buttonModify, 0, wxALL, 5);
    actions->Add(buttonDelete, 0, wxALL, 5);
    top->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The ampersand stands before the p, giving Alt+P and leaving Alt+A to the Add button.
    AddOkCancel(this, top, _("A&pply"), _("Cancel"));
    top->Add(5, 5, 0, wxALL, 5);
}

bool GestionComptes::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // Emptied on each load, so that after the dialog a name found here comes from a deletion made
    // during this showing.
    dtx.DeletedAccount.clear();
    database = dtx.Database;
    listBoxComptes->Clear();
    // Without an account list the box simply stays empty.
    if (dtx.AllAccountList != nullptr)
        for (const wxString& name : *dtx.AllAccountList)
            listBoxComptes->Append(name);
    orderChanged = false;
    return wxDialog::TransferDataToWindow();
}

// If the lookup throws, the type stays empty. An empty type is not "Consolidation", so the callers
// then treat the account as an ordinary one.
wxString GestionComptes::TypeOf(const wxString& name)
{
    wxString type;
    GuardDatabase(this, {}, [&] { type = accounts::GetAccountType(database, name); });
    return type;
}

void GestionComptes::SelectionButtons(int position)
{
    const int count = static_cast<int>(listBoxComptes->GetCount());
    // With three accounts, position 0 allows Down alone, 1 allows both and 2 allows Up alone.
    // wxNOT_FOUND, being -1, disables both.
    buttonUp->Enable(position > 0);
    buttonDown->Enable(position >= 0 && position < count - 1);
}

// Setting the selection from code sends no selection event, so the buttons have to be disabled
// here by hand.
void GestionComptes::ClearSelection()
{
    listBoxComptes->SetSelection(wxNOT_FOUND);
    buttonUp->Enable(false);
    buttonDown->Enable(false);
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
}

// The list box follows the account list after the form or the groups manager
// changed it, keeping an order not yet applied.
void GestionComptes::SyncWithAccountList()
{
    if (dtx.AllAccountList == nullptr)
        return;
    // Runs from the end because Delete shifts the later rows up; a forward loop would skip the row
    // after each one removed.
    for (int i = static_cast<int>(listBoxComptes->GetCount()) - 1; i >= 0; --i)
        if (dtx.AllAccountList->Index(listBoxComptes->GetString(i), true) == wxNOT_FOUND)
            listBoxComptes->Delete(i);
    // Names the box lacks go to the end. If the box shows B, A, C and the account list holds A, B,
    // C, D, the box becomes B, A, C, D and the user's order survives.
    for (const wxString& name : *dtx.AllAccountList)
        if (listBoxComptes->FindString(name, true) == wxNOT_FOUND)
            listBoxComptes->Append(name);
}

void GestionComptes::OnLISTBOXGCComptesSelected(wxCommandEvent&)
{
    const int position = listBoxComptes->GetSelection();
    if (position == wxNOT_FOUND)
        return;
    buttonDelete->Enable(true);
    const wxString name = listBoxComptes->GetString(position);
    // The comparison uses the English type as stored, not a translated caption.
    const bool consolidated = TypeOf(name) == "Consolidation";
    buttonModify->Enable(!consolidated);
    selectedIndex = position;
    SelectionButtons(position);
    // Comes last because the manager is modal: the buttons and selectedIndex are already set when
    // it opens.
    if (consolidated)
        OpenConsolidated(name);
}

void GestionComptes::OpenConsolidated(const wxString& name)
{
    // If the dialog was given no consolidated list, this member stays empty and serves as
    // GroupList below, so the manager still receives a valid pointer.
    consolidatedRows.Clear();
    if (dtx.ConsolidatedAccountList != nullptr)
        for (const wxString& row : *dtx.ConsolidatedAccountList)
            if (accounts::BelongsToGroup(row, name))
                consolidatedRows.Add(row);

    Composites manager(this, ID_COMPOSITES, _("Composites"), wxDefaultPosition, wxDefaultSize,
                       wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX);
    CompositesDTX data;
    data.Database = database;
    data.Font = dtx.Font;
    data.GroupKind = _("Consolidated accounts");
    data.MembersCaption = _("Checking accounts");
    data.GroupsCaption = _("Consolidated account");
    data.NameCaption = _("Consolidated account name");
    // The frame's own lists, so that every edit reaches them.
    data.GroupList = dtx.ConsolidatedAccountList != nullptr ? dtx.ConsolidatedAccountList : &consolidatedRows;
    data.GroupCaptions = dtx.GroupCaptions;
    data.CurrencyList = dtx.CurrencyList;
    data.ConsolidatedAccount = name;
    data.AllAccountList = dtx.AllAccountList;
    data.AccountTypeList = dtx.AccountTypeList;
    data.AccountGroupList = dtx.AccountGroupList;
    // Must precede ShowModal, which makes the manager load its data.
    manager.dtx = data;
    manager.ShowModal();
    // Runs whatever the modal result, as the manager holds the shared account list and may have
    // changed it before being closed.
    SyncWithAccountList();
}

// A double click on an ordinary account acts as the Modify button. For a consolidated account this
// handler opens nothing, because OnLISTBOXGCComptesSelected is what brings up its manager.
void GestionComptes::OnLISTBOXGCComptesDoubleClicked(wxCommandEvent& event)
{
    const int position = listBoxComptes->GetSelection();
    if (position == wxNOT_FOUND)
        return;
    buttonDelete->Enable(true);
    if (TypeOf(listBoxComptes->GetString(position)) == "Consolidation")
    {
        buttonModify->Enable(false);
        return;
    }
    buttonModify->Enable(true);
    OnBUTTONModifyGCClick(event);
}

void GestionComptes::OnBITMAPBUTTONUpClick(wxCommandEvent&)
{
    const int p = listBoxComptes->GetSelection();
    if (p == wxNOT_FOUND || p == 0)
        return;
    const wxString name = listBoxComptes->GetString(p);
    // Moving is a delete followed by an insert. Moving C up in A, B, C leaves A, B, then inserting
    // at 1 gives A, C, B.
    listBoxComptes->Delete(p);
    listBoxComptes->Insert(name, p - 1);
    // A row that reaches the top loses its selection, and with it Modify and Delete are disabled.
    // Elsewhere the selection is set again, since deleting the row dropped it, so that Up can be
    // pressed repeatedly.
    if (p - 1 == 0)
        ClearSelection();
    else
    {
        listBoxComptes->SetSelection(p - 1);
        selectedIndex = p - 1;
        SelectionButtons(p - 1);
    }
    orderChanged = true;
}

void GestionComptes::OnBITMAPBUTTONDownClick(wxCommandEvent&)
{
    const int p = listBoxComptes->GetSelection();
    const int n = static_cast<int>(listBoxComptes->GetCount());
    if (p == wxNOT_FOUND || p >= n - 1)
        return;
    const wxString name = listBoxComptes->GetString(p);
    listBoxComptes->Delete(p);
    // After the delete, the next row has slid into p, so p + 1 is the place just behind it: moving
    // A down in A, B, C, D gives B, C, D and then B, A, C, D.
    listBoxComptes->Insert(name, p + 1);
    // n was counted before the delete, and the insert restores that count, so n - 1 is still the
    // last index.
    if (p + 1 == n - 1)
        ClearSelection();
    else
    {
        listBoxComptes->SetSelection(p + 1);
        selectedIndex = p + 1;
        SelectionButtons(p + 1);
    }
    orderChanged = true;
}

// The account form's data: this dialog's bases, fonts and lists.
CompteDTX GestionComptes::FormData(bool modify, const wxString& name) const
{
    CompteDTX data;
    data.ModifyMode = modify;
    // Empty when adding; when modifying, the form later replaces it with the name recorded.
    data.Compte = name;
    data.Database = dtx.Database;
    data.GlobalDatabase = dtx.GlobalDatabase;
    data.Font = dtx.Font;
    data.SecondFont = dtx.SecondFont;
    data.DbTermsEnglish = dtx.DbTermsEnglish;
    data.DbTermsLocal = dtx.DbTermsLocal;
    // The same ListsOf(dtx) goes to DeleteAccount, so the form and the deletion work from one set
    // of lists.
    accounts::HandOver(data, accounts::ListsOf(dtx));
    data.GroupCaptions = dtx.GroupCaptions;
    return data;
}

void GestionComptes::OnBUTTONAddGCClick(wxCommandEvent&)
{
    ClearSelection();
    Compte form(this, ID_COMPTE, _("Account"));
    form.dtx = FormData(false, wxString());
    form.ShowModal();
    // The modal result is not needed: the two lists are compared, so a form that added nothing
    // leaves the box as it was.
    SyncWithAccountList();
    // Back on Add, never in the list (where Alt+A leaves the focus), in which
    // Enter would modify the account chosen there.
    buttonAdd->SetFocus();
}

void GestionComptes::OnBUTTONModifyGCClick(wxCommandEvent&)
{
    const int position = listBoxComptes->GetSelection();
    if (position == wxNOT_FOUND)
        return;
    // Position and name are kept from before the form opens, because the rename below needs both
    // the old name and its place.
    selectedIndex = position;
    selectedName = listBoxComptes->GetString(position);

    Compte form(this, ID_COMPTE, _("Account"));
    form.dtx = FormData(true, selectedName);
    if (ShowModalKeepingFocus(form) != wxID_OK)
        return;
    const wxString recorded = form.dtx.Compte;
    // The box shows names alone, so a change to other fields needs no update here and the
    // selection can stay.
    if (recorded == selectedName)
        return;

    // The two arrays are parallel and in order of events. Renaming A to B and then B to C adds two
    // pairs, not a single one from A to C.
    renamedFrom.Add(selectedName);
    renamedTo.Add(recorded);
    // A renamed account keeps its place, as the base now has it.
    listBoxComptes->Delete(selectedIndex);
    // Put back by hand at its old index. SyncWithAccountList would drop the old name and append
    // the new one at the end.
    listBoxComptes->Insert(recorded, selectedIndex);
    ClearSelection();
    Refresh();
}

void GestionComptes::OnBUTTONDeleteCGClick(wxCommandEvent&)
{
    const int position = listBoxComptes->GetSelection();
    if (position == wxNOT_FOUND)
        return;
    const wxString name = listBoxComptes->GetString(position);
    wxString question = _("Confirm the suppression of account '%'");
    question.Replace("%", name);
    if (wxMessageBox(question, _("Message"), wxYES_NO, this) != wxYES)
    {
        // The row stays selected after a refusal, but Modify and Delete remain disabled until a
        // list event enables them again.
        buttonModify->Enable(false);
        buttonDelete->Enable(false);
        return;
    }

    const accounts::AccountLists lists = accounts::ListsOf(dtx);
    // A refusing value to start from; it is not acted on if the call fails, as the guard's false
    // result returns first.
    accounts::DeleteOutcome outcome = accounts::DeleteOutcome::HasTransactions;
    if (!GuardDatabase(this, {database}, [&] { outcome = accounts::DeleteAccount(database, name, lists); }))
    {
        buttonModify->Enable(false);
        buttonDelete->Enable(false);
        return;
    }

    switch (outcome)
    {
    // Both refusals return before the code after the switch, so the row, the selection and
    // DeletedAccount stay as they were.
    case accounts::DeleteOutcome::HasTransactions:
        ShowMessage(this, _("It is impossible to suppress an account with transactions"));
        return;
    case accounts::DeleteOutcome::AssociatedWithSecurities:
        ShowMessage(this, _("It is impossible to suppress the current account of a securities account"));
        return;
    case accounts::DeleteOutcome::Deleted:
        listBoxComptes->Delete(position);
        break;
    case accounts::DeleteOutcome::ConsolidatedDeleted:
    {
        listBoxComptes->Delete(position);
        wxString done = _("The consolidated account % was deleted");
        done.Replace("%", name);
        ShowMessage(this, done);
        break;
    }
    }
    // Holds one name, so with several deletions the last one remains.
    dtx.DeletedAccount = name;
    ClearSelection();
    Refresh();
}

void GestionComptes::OnOkClick(wxCommandEvent&)
{
    // Other changes were recorded by their own handlers, so without a move there is nothing left
    // to write. The flag records that a move took place, not that the order differs: moving a row
    // up and back down still leads to a write.
    if (!orderChanged)
    {
        EndModal(wxID_OK);
        return;
    }
    // Read from the box, the one place where the new order exists until ApplyAccountOrder has run.
    // The first name is the account that the dialog's text promises at startup.
    const wxArrayString names = listBoxComptes->GetStrings();
    // If writing fails, the dialog stays open and orderChanged remains true, so the same order can
    // be applied again.
    if (GuardDatabase(this, {database},
                      [&] { accounts::ApplyAccountOrder(database, names, dtx.AllAccountList, dtx.AccountTypeList); }))
        EndModal(wxID_OK);
}
