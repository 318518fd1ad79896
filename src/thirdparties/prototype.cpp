/*
 * Runs a dialog that changes the instrument, category and bank kept for one third party. The
 * caller fills dtx first; TransferDataToWindow then loads the controls from it and reads the
 * current bank from the database. Each selection handler takes the new choice into
 * storedInstrument, dtx.Categorie or storedBank and repeats it in a read-only field. OnOkClick
 * builds one row from these values, writes it, and copies the tier, instrument and bank to dtx
 * once the write has succeeded. The instrument on screen is translated, so its stored name travels
 * apart from the displayed text.
 */
#include "thirdparties/prototype.h"

#include "foundation/dberror.h"
#include "foundation/text.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"
#include "thirdparties/prototype_edits.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(Prototype, wxDialog);

wxBEGIN_EVENT_TABLE(Prototype, wxDialog)
    EVT_CHOICE(ID_CHOICE_INSTRUMENTS, Prototype::OnCHOICEInstrumentsSelected)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_CATEGORIES, Prototype::OnTREECTRLCategoriesSelChanged)
    EVT_COMBOBOX(ID_COMBO_PT_BANKS, Prototype::OnCOMBOPTBanksSelected)
    EVT_BUTTON(wxID_OK, Prototype::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Prototype::OnCancelClick)
wxEND_EVENT_TABLE()

void Prototype::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Three rows of four cells, filled left to right: captions, current values, then the controls
    // to choose from. A control added out of turn shifts all that follow it.
    auto* grid = new wxFlexGridSizer(3, 4, 0, 0);
    const auto valueField = [this](wxWindowID id, int width) {
        auto* field = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), wxTE_READONLY);
        field->SetBackgroundColour(wxColour(210, 210, 210));
        return field;
    };
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Third party")), 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Instrument")), 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Category")), 0, centred, 5);
    // Kept as a member, unlike the other captions, because it is hidden together with the bank
    // controls.
    labelBank = new wxStaticText(this, wxID_STATIC, _("Bank"));
    grid->Add(labelBank, 0, centred, 5);

    textTier = valueField(ID_TEXTCTRL_PT_TIER, 200);
    grid->Add(textTier, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    textInstrument = valueField(ID_TEXTCTRL_PT_INSTRUMENT, 150);
    grid->Add(textInstrument, 0, centred, 5);
    textCategorie = valueField(ID_TEXTCTRL_PT_CATEGORIE, 200);
    grid->Add(textCategorie, 0, centred, 5);
    textBank = valueField(ID_TEXTCTRL_PT_BANK, 150);
    grid->Add(textBank, 0, centred, 5);

    // An empty cell under the third party, which is shown but cannot be changed here; it keeps the
    // choosers under their own columns.
    grid->Add(5, 5, 0, wxALL, 5);
    choiceInstruments = new wxChoice(this, ID_CHOICE_INSTRUMENTS, wxDefaultPosition, wxSize(150, -1));
    grid->Add(choiceInstruments, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP | wxALL, 5);
    treeCategories = new wxTreeCtrl(this, ID_TREECTRL_CATEGORIES, wxDefaultPosition, wxSize(200, 150),
                                    wxTR_HIDE_ROOT | wxTR_NO_BUTTONS | wxTR_SINGLE);
    grid->Add(treeCategories, 0, centred, 5);
    comboBanks = new wxComboBox(this, ID_COMBO_PT_BANKS, wxEmptyString, wxDefaultPosition, wxSize(150, -1),
                                wxArrayString(), wxCB_READONLY);
    grid->Add(comboBanks, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP | wxALL, 5);
    top->Add(grid, 0, wxALL, 5);

    AddOkCancel(this, top, _("&OK"), _("Cancel"));
    top->Add(5, 5, 0, wxALL, 5);
}

bool Prototype::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // Hiding the bank does not drop it: storedBank is still read below, and OK writes it back as
    // it was.
    for (wxWindow* bankControl : std::initializer_list<wxWindow*>{labelBank, textBank, comboBanks})
        bankControl->Show(dtx.ShowBank);
    database = dtx.Database;
    textTier->ChangeValue(dtx.Tier);
    // Entries are appended in the order of InstrumentList and the control does not sort, so a
    // position in the choice is also a position in the list. OnCHOICEInstrumentsSelected relies on
    // this.
    choiceInstruments->Clear();
    if (dtx.InstrumentList != nullptr)
        for (const wxString& name : *dtx.InstrumentList)
            choiceInstruments->Append(wxGetTranslation(name));
    textInstrument->ChangeValue(dtx.Instrument);
    // dtx.Instrument holds the name as displayed. Turning it back into the stored term here lets
    // OK write the right name when no other instrument is chosen.
    storedInstrument = EnglishTerm(dtx.Instrument, dtx.DbTermsEnglish, dtx.DbTermsLocal);

    if (dtx.CategoryList != nullptr)
    {
        categoryRoot = GenerateTree(treeCategories, wxEmptyString, dtx.CategoryList);
        // The tree is searched at its first level, so only the part before the colon is compared:
        // "Food:Bread" looks for "Food". Without a colon the whole text is used.
        const wxString main = dtx.Categorie.BeforeFirst(':');
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = treeCategories->GetFirstChild(categoryRoot, cookie); item.IsOk();
             item = treeCategories->GetNextChild(categoryRoot, cookie))
            if (treeCategories->GetItemText(item) == main)
            {
                // Scrolls without selecting, so dtx.Categorie keeps its full value, subcategory
                // included.
                treeCategories->ScrollTo(item);
                break;
            }
    }
    textCategorie->ChangeValue(dtx.Categorie);

    // The remembered bank stays unless the user picks another.
    GuardDatabase(this, {}, [&] { storedBank = StoredBankOf(*database, dtx.Tier); });
    comboBanks->Clear();
    if (dtx.ShowBank)
    {
        if (dtx.BankList != nullptr && !dtx.BankList->empty())
            comboBanks->Append(*dtx.BankList);
        // The match is case-sensitive. A remembered bank that is not in the list leaves the combo
        // without a selection, yet it still shows in textBank and is still what OK writes.
        const int at = comboBanks->FindString(storedBank, true);
        if (at != wxNOT_FOUND)
            comboBanks->SetSelection(at);
        textBank->ChangeValue(storedBank);
    }
    // Comes after the bank controls are shown or hidden and the lists filled, since both affect
    // the room needed; centring then uses the new size.
    Refit(this);
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void Prototype::OnCHOICEInstrumentsSelected(wxCommandEvent&)
{
    const int at = choiceInstruments->GetSelection();
    // Guards the index below: no selection, no list, or a position past its end leaves the
    // instrument as it was.
    if (at == wxNOT_FOUND || dtx.InstrumentList == nullptr || at >= static_cast<int>(dtx.InstrumentList->size()))
        return;
    storedInstrument = (*dtx.InstrumentList)[at];
    textInstrument->ChangeValue(choiceInstruments->GetString(at));
}

void Prototype::OnTREECTRLCategoriesSelChanged(wxTreeEvent&)
{
    const wxTreeItemId item = treeCategories->GetSelection();
    // The hidden root is no category, and an emptied selection gives an invalid item; in both
    // cases the previous category stays.
    if (item.IsOk() && item != categoryRoot)
        dtx.Categorie = TreeItemName(treeCategories, item);
    textCategorie->ChangeValue(dtx.Categorie);
}

void Prototype::OnCOMBOPTBanksSelected(wxCommandEvent&)
{
    const int at = comboBanks->GetSelection();
    if (at == wxNOT_FOUND)
        return;
    storedBank = comboBanks->GetString(at);
    textBank->ChangeValue(storedBank);
}

void Prototype::OnOkClick(wxCommandEvent&)
{
    // The tier comes from a read-only field and serves as the key of the update, so it names the
    // same third party the dialog was opened for.
    const PrototypeRow row{textTier->GetValue(), storedInstrument, dtx.Categorie, storedBank};
    // When the write fails the dialog stays open with the choices intact, and the output fields
    // below are not set.
    if (!GuardDatabase(this, {database}, [&] { UpdatePrototype(*database, row); }))
        return;
    dtx.Tier = row.tier;
    dtx.Instrument = row.instrument;
    dtx.Banque = row.banque;
    EndModal(wxID_OK);
}
