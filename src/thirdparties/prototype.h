#pragma once
// The prototype editor: the instrument, category and bank remembered for
// one third party, changed by choosing from the lists.

#include "thirdparties/prototypedtx.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

class wxChoice;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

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

class Prototype : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Prototype);
    wxDECLARE_EVENT_TABLE();

public:
    Prototype();
    Prototype(wxWindow* parent, wxWindowID id = ID_PROTOTYPE, const wxString& caption = _("Prototype"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~Prototype() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_PROTOTYPE, const wxString& caption = _("Prototype"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnCHOICEInstrumentsSelected(wxCommandEvent& event);
    void OnTREECTRLCategoriesSelChanged(wxTreeEvent& event);
    void OnCOMBOPTBanksSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    PrototypeDTX dtx;
    wxSQLite3Database* database;
    wxTreeItemId categoryRoot;
    wxString storedInstrument; // what OK writes unless another is chosen
    wxString storedBank;       // likewise for the bank

    wxTextCtrl* textTier;
    wxTextCtrl* textInstrument;
    wxChoice* choiceInstruments;
    wxTextCtrl* textCategorie;
    wxTreeCtrl* treeCategories;
    wxTextCtrl* textBank;
    wxComboBox* comboBanks;
    wxStaticText* labelBank;
};
