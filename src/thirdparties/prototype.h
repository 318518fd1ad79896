/*
 * Declares the dialog, its control ids and the values it holds between loading and OK. The caller
 * sets dtx before the dialog is shown, and the pointers inside it must stay valid until it closes,
 * because the handlers read them again.
 */
#pragma once
// The prototype editor: the instrument, category and bank remembered for
// one third party, changed by choosing from the lists.

#include "foundation/dialogskeleton.h"
#include "thirdparties/prototypedtx.h"

#include <wx/treebase.h>

class wxChoice;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

// The event table ties handlers to these ids, so each needs a value of its own.
enum PrototypeIds
{
    ID_PROTOTYPE = 10452,
    ID_TEXTCTRL_PT_TIER = 10453,
    ID_TEXTCTRL_PT_INSTRUMENT = 10454,
    ID_CHOICE_INSTRUMENTS = 10455,
    ID_TEXTCTRL_PT_CATEGORIE = 10456,
    ID_TREECTRL_CATEGORIES = 10457,
    ID_TEXTCTRL_PT_BANK = 10458,
    ID_COMBO_PT_BANKS = 10459,
};

class Prototype : public DialogSkeleton<Prototype>
{
    DECLARE_DIALOG(Prototype, ID_PROTOTYPE);
    static wxString DefaultCaption() { return _("Prototype"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnCHOICEInstrumentsSelected(wxCommandEvent& event);
    void OnTREECTRLCategoriesSelChanged(wxTreeEvent& event);
    void OnCOMBOPTBanksSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    PrototypeDTX dtx;
    // Borrowed from dtx by TransferDataToWindow; null until then.
    wxSQLite3Database* database = nullptr;
    // Set only when a category list was given; the selection handler compares with it to ignore
    // the root.
    wxTreeItemId categoryRoot;
    wxString storedInstrument; // what OK writes unless another is chosen
    wxString storedBank;       // likewise for the bank

    // The controls are children of the dialog, which destroys them; these pointers only refer to
    // them.
    wxTextCtrl* textTier = nullptr;
    wxTextCtrl* textInstrument = nullptr;
    wxChoice* choiceInstruments = nullptr;
    wxTextCtrl* textCategorie = nullptr;
    wxTreeCtrl* treeCategories = nullptr;
    wxTextCtrl* textBank = nullptr;
    wxComboBox* comboBanks = nullptr;
    wxStaticText* labelBank = nullptr;
};
