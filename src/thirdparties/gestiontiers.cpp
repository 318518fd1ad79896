/*
 * Edits the third parties of a database, shown in a list built from dtx.ThirdPartyList and the
 * infos map. Choosing a row copies its stored name and info to selectedName and selectedInfo and
 * fills the text fields; typing then sets nameChanged and infoChanged, from which
 * SetButtonsOnUpdate enables the buttons. Add, Modify and Delete pass the shared name list to the
 * edit functions, and FillRows rebuilds the rows after a success. selectedRow is the row the
 * buttons act on, while lastClickedRow lets a second right click on the same row undo the choice.
 */
#include "thirdparties/gestiontiers.h"

#include "database/renames.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "foundation/uihelpers.h"
#include "thirdparties/letterjump.h"
#include "thirdparties/list_editing.h"
#include "thirdparties/thirdparty_edits.h"
#include "view/transactionlist.h"
#include "foundation/keyboard.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(GestionTiers, wxDialog);

wxBEGIN_EVENT_TABLE(GestionTiers, wxDialog)
    EVT_BUTTON(ID_BUTTON_TIERS_LETTRES, GestionTiers::OnBUTTONTiersLettresClick)
    EVT_TEXT(ID_TEXTCTRL_TIERS_TR, GestionTiers::OnTEXTCTRLTiersTRTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_INFO_TR, GestionTiers::OnTEXTCTRLInfoTRTextUpdated)
    EVT_BUTTON(ID_BUTTON_ADD_TIERS, GestionTiers::OnBUTTONAddTiersClick)
    EVT_BUTTON(ID_BUTTON_MODIFY_TIERS, GestionTiers::OnBUTTONModifyTiersClick)
    EVT_BUTTON(ID_BUTTON_DELETE_TIERS, GestionTiers::OnBUTTONDeleteTiersClick)
    EVT_BUTTON(ID_BUTTON_HARMONIZE, GestionTiers::OnBUTTONHarmonizeClick)
    EVT_BUTTON(wxID_OK, GestionTiers::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, GestionTiers::OnCancelClick)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_LISTCTRL_TIERS, GestionTiers::OnLISTCTRLTiersRightClick)
    EVT_LIST_ITEM_SELECTED(ID_LISTCTRL_TIERS, GestionTiers::OnLISTCTRLTiersSelected)
    EVT_LIST_ITEM_ACTIVATED(ID_LISTCTRL_TIERS, GestionTiers::OnLISTCTRLTiersSelected)
wxEND_EVENT_TABLE()

namespace
{

// Works on its own copy: infos keeps the line breaks for the text field, while the list shows "a"
// and "b" on two lines as "a b".
wxString OneLine(wxString text)
{
    text.Replace("\n", " ");
    return text;
}

} // namespace

void GestionTiers::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    labelCount = new wxStaticText(this, wxID_STATIC, _("* items"));
    countRow->Add(labelCount, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(countRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    buttonLettres = new wxBitmapButton(this, ID_BUTTON_TIERS_LETTRES, GetBitmapResource("A.xpm"));
    buttonLettres->SetToolTip(_("Go to the third parties of an initial"));
    top->Add(buttonLettres, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    listTiers = new TransactionList(this, ID_LISTCTRL_TIERS, wxDefaultPosition, wxSize(600, 300),
                                    wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    listTiers->InsertColumn(0, _("Third party"), wxLIST_FORMAT_LEFT, 300);
    listTiers->InsertColumn(1, _("Additional info"), wxLIST_FORMAT_LEFT, 300);
    top->Add(listTiers, 1, wxEXPAND | wxALL, 5);
    DeleteUnchooses(listTiers);

    const DataEntryBox box = AddDataEntryBox(this, top, 2);
    box.grid->Add(new wxStaticText(box.window, wxID_STATIC, _("Third party")), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textTiers = new wxTextCtrl(box.window, ID_TEXTCTRL_TIERS_TR, wxEmptyString, wxDefaultPosition, wxSize(280, -1));
    box.grid->Add(textTiers, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box.grid->Add(new wxStaticText(box.window, wxID_STATIC, _("Additional info")), 0,
                  wxALIGN_RIGHT | wxALIGN_TOP | wxALL, 5);
    textInfo = new wxTextCtrl(box.window, ID_TEXTCTRL_INFO_TR, wxEmptyString, wxDefaultPosition, wxSize(280, 60),
                              wxTE_MULTILINE);
    box.grid->Add(textInfo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    const EditButtons edits =
        AddEditButtons(this, top, ID_BUTTON_ADD_TIERS, ID_BUTTON_MODIFY_TIERS, ID_BUTTON_DELETE_TIERS);
    buttonAdd = edits.add;
    buttonModify = edits.modify;
    buttonDelete = edits.remove;
    EnterPresses(textTiers, {buttonModify, buttonAdd});
    buttonHarmonize = new wxButton(this, ID_BUTTON_HARMONIZE, _("Global Harmonize"));
    edits.row->Add(buttonHarmonize, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddFinishedAndAbandon(this, top);
    top->Add(5, 5, 0, wxALL, 5);
}

// Needs dtx to be filled. ReadInfos comes before FillRows, which looks each name up in infos. A
// null ThirdPartyList counts as empty, for the label and for the rows.
bool GestionTiers::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    buttonHarmonize->Hide();
    database = dtx.Database;
    globalDatabase = dtx.GlobalDatabase;
    const size_t count = dtx.ThirdPartyList ? dtx.ThirdPartyList->size() : 0;
    wxString label = labelCount->GetLabel();
    label.Replace("*", wxString::Format("%zu", count));
    labelCount->SetLabel(label);
    ReadInfos();
    FillRows();
    buttonAdd->Enable(false);
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
    selectedRow = -1;
    lastClickedRow = -1;
    nameChanged = infoChanged = false;
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

// The map is emptied before the read, so a failed read leaves no infos rather than outdated ones.
void GestionTiers::ReadInfos()
{
    infos.clear();
    GuardDatabase(this, {database}, [&] { infos = ReadThirdPartyInfos(*database); });
}

// Row n shows entry n of ThirdPartyList. Add and Modify rely on this when they search the list for
// a name and scroll to the index found. A name without an info gets an empty second cell.
void GestionTiers::FillRows()
{
    TransactionRows rows;
    if (dtx.ThirdPartyList != nullptr)
    {
        rows.Reserve(dtx.ThirdPartyList->size());
        for (const wxString& name : *dtx.ThirdPartyList)
        {
            const auto info = infos.find(name);
            rows.Append(TransactionRow({name, info == infos.end() ? wxString() : OneLine(info->second)}));
        }
    }
    listTiers->SetRows(std::move(rows));
    SetAlternatingColors();
}

void GestionTiers::SetAlternatingColors()
{
    TransactionList::Batch batch(listTiers);
    for (long row = 0; row < listTiers->RowCount(); ++row)
        listTiers->SetRowBackground(row, row % 2 ? dtx.OddRowColour : dtx.EvenRowColour);
}

void GestionTiers::SetButtonsOnUpdate()
{
    const bool blank = wxString(textTiers->GetValue()).Trim(true).Trim(false).empty();
    if (selectedRow < 0)
    {
        buttonAdd->Enable(!blank);
        if (blank)
            buttonDelete->Enable(false);
        // Modify acts on the chosen third party only.
        buttonModify->Enable(false);
        return;
    }
    // Modify needs a difference in name or info. Delete needs the name untouched, because it
    // removes selectedName and not what has been typed over it.
    buttonModify->Enable(!blank && (nameChanged || infoChanged));
    buttonDelete->Enable(!nameChanged && !blank);
}

// ChangeValue sends no text event, so emptying the fields here does not run the text handlers. The
// change flags, lastClickedRow and the buttons are left to the caller.
void GestionTiers::Unchoose()
{
    if (selectedRow >= 0 && selectedRow < listTiers->RowCount())
        listTiers->SetItemState(selectedRow, 0, wxLIST_STATE_SELECTED);
    textTiers->ChangeValue(wxEmptyString);
    textInfo->ChangeValue(wxEmptyString);
    selectedRow = -1;
}

// Passes the event on to the right-click handler except in two cases: a selection change which
// that handler makes itself, and a row that is already chosen, which the second visit would
// otherwise unchoose.
void GestionTiers::OnLISTCTRLTiersSelected(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    if (choosing || (row == selectedRow && row == lastClickedRow))
        return;
    OnLISTCTRLTiersRightClick(event);
}

// Works as a switch. With lastClickedRow at -1, an event on row 3 chooses it and sets both indexes
// to 3; another right click on row 3 sets both back to -1 and empties the fields.
void GestionTiers::OnLISTCTRLTiersRightClick(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    if (row < 0 || row >= listTiers->RowCount())
        return;
    if (row == lastClickedRow)
    {
        // Unchoose deselects selectedRow, so it has to name this row first.
        selectedRow = row;
        selectedName.clear();
        selectedInfo.clear();
        lastClickedRow = -1;
        Unchoose();
        nameChanged = infoChanged = false;
    }
    else
    {
        // SelectOnly changes the selection, and without the flag the resulting event would enter
        // this handler again.
        choosing = true;
        SelectOnly(listTiers, row);
        choosing = false;
        selectedRow = row;
        lastClickedRow = row;
        selectedName = listTiers->Cell(row, 0);
        const wxString written = Capitalisation(selectedName);
        textTiers->ChangeValue(written);
        // The field shows the name as Capitalisation writes it. If that differs from the stored
        // one, the name counts as changed before a key is pressed, so Modify is enabled and Delete
        // is not.
        nameChanged = written != selectedName;
        const auto info = infos.find(selectedName);
        selectedInfo = info == infos.end() ? wxString() : info->second;
        textInfo->ChangeValue(selectedInfo);
        infoChanged = false;
    }
    SetButtonsOnUpdate();
}

void GestionTiers::OnTEXTCTRLTiersTRTextUpdated(wxCommandEvent&)
{
    const wxString typed = textTiers->GetValue();
    // An emptied field takes the highlight off the row but keeps selectedRow; SetButtonsOnUpdate
    // then finds the name blank and disables Modify and Delete.
    if (typed.empty())
    {
        if (selectedRow >= 0 && selectedRow < listTiers->RowCount())
            listTiers->SetItemState(selectedRow, 0, wxLIST_STATE_SELECTED);
        nameChanged = true;
    }
    else
    {
        // The caret is read before ChangeValue moves it and is then put back, at most at the end
        // of the new text: caret 5 in a text rewritten to 4 characters becomes 4. ChangeValue also
        // keeps this handler from running again.
        const long caret = textTiers->GetInsertionPoint();
        const wxString written = Capitalisation(typed);
        if (written != typed)
        {
            textTiers->ChangeValue(written);
            textTiers->SetInsertionPoint(std::min<long>(caret, written.length()));
        }
        nameChanged = written != selectedName;
    }
    SetButtonsOnUpdate();
}

void GestionTiers::OnTEXTCTRLInfoTRTextUpdated(wxCommandEvent&)
{
    infoChanged = wxString(textInfo->GetValue()).Trim(true).Trim(false) != selectedInfo;
    SetButtonsOnUpdate();
}

void GestionTiers::OnBUTTONAddTiersClick(wxCommandEvent&)
{
    // This form of the name is the one stored, used as the key in infos and searched for below.
    const wxString name = ThirdPartyName(textTiers->GetValue());
    ThirdPartyOutcome outcome = ThirdPartyOutcome::Failed;
    if (!GuardDatabase(this, {database},
                       [&] { outcome = AddThirdParty(*database, name, textInfo->GetValue(), dtx.ThirdPartyList); }))
        return;
    if (outcome == ThirdPartyOutcome::NameExists)
    {
        ShowMessage(this, _("Third party already in the list"));
        buttonAdd->Enable(false);
        return;
    }
    if (outcome != ThirdPartyOutcome::Done)
        return;
    infos[name] = textInfo->GetValue();
    FillRows();
    const int at = dtx.ThirdPartyList->Index(name, true);
    if (at != wxNOT_FOUND)
        listTiers->EnsureVisible(at);
    textTiers->Clear();
    textInfo->Clear();
    buttonAdd->Enable(false);
}

void GestionTiers::OnBUTTONModifyTiersClick(wxCommandEvent&)
{
    dtx.TiersModified = true;
    if (selectedRow < 0)
        return;
    const wxString newName = ThirdPartyName(textTiers->GetValue());
    if (newName.empty())
    {
        ShowMessage(this, _("The name of a third party cannot be empty"));
        return;
    }
    // The cross-year change locks every year file: no statement of ours may
    // stay open meanwhile, and none does.
    ThirdPartyOutcome outcome = ThirdPartyOutcome::Failed;
    GuardDatabase(this, {database}, [&] {
        outcome = ModifyThirdParty(*database, globalDatabase, dtx.YearDatabases, selectedName, newName,
                                   textInfo->GetValue(), dtx.ThirdPartyList);
    });
    if (outcome == ThirdPartyOutcome::Done)
    {
        // The former and the new name go to the same index of two arrays. Nothing is recorded when
        // only the info changed.
        if (newName != selectedName)
        {
            dtx.RenamedFrom.Add(selectedName);
            dtx.RenamedTo.Add(newName);
        }
        dtx.ReloadAccount = true;
        ReadInfos();
        FillRows();
        const int at = dtx.ThirdPartyList->Index(newName, true);
        if (at != wxNOT_FOUND)
            listTiers->EnsureVisible(at);
        // The rows may have moved, so the old index must not make the next right click on it count
        // as a second one.
        lastClickedRow = -1;
    }
    Unchoose();
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
}

void GestionTiers::OnBUTTONDeleteTiersClick(wxCommandEvent&)
{
    if (selectedRow < 0)
        return;
    const wxString name = selectedName;
    ThirdPartyOutcome outcome = ThirdPartyOutcome::Failed;
    if (!GuardDatabase(this, {database}, [&] { outcome = DeleteThirdParty(*database, name, dtx.ThirdPartyList); }))
        return;
    // A refused deletion leaves the list, the fields and the choice as they are.
    if (outcome == ThirdPartyOutcome::InUse)
    {
        wxString text = _("'T*ier' cannot be removed since it is used in transactions");
        text.Replace("T*ier", name);
        ShowMessage(this, text);
        return;
    }
    infos.erase(name);
    FillRows();
    buttonDelete->Enable(false);
    buttonModify->Enable(false);
    lastClickedRow = -1;
    selectedRow = -1;
    textTiers->ChangeValue(wxEmptyString);
    textInfo->ChangeValue(wxEmptyString);
}

// Goes through the shown names and hands those that Capitalisation writes differently to
// UpdateAllDataBases. An empty result is passed over, so no name is replaced by nothing.
void GestionTiers::OnBUTTONHarmonizeClick(wxCommandEvent&)
{
    for (long row = 0; row < listTiers->RowCount(); ++row)
    {
        const wxString name = listTiers->Cell(row, 0);
        const wxString written = Capitalisation(name);
        if (!written.empty() && written != name)
            UpdateAllDataBases(globalDatabase, dtx.YearDatabases, "Tiers", "Tier", name, written, wxString());
    }
    ShowMessage(this, _("All third parties have been harmonized in all databases"));
}

void GestionTiers::OnOkClick(wxCommandEvent&)
{
    // Ends the dialog directly, without the validation and TransferDataFromWindow of the standard
    // OK handling; edits were made when their buttons were pressed.
    EndModal(wxID_OK);
}

void GestionTiers::OnBUTTONTiersLettresClick(wxCommandEvent&)
{
    JumpToLetter(this, listTiers);
}
