#pragma once
// The composite element dialog: one element of a composite amount (date,
// third party, instrument, amount, category, note, numbers). OK writes the
// element into the caller's grid: the clicked row rewritten, or a new row
// appended and listed; a split between two persons replaces the element by
// its two parts. Abandon leaves the grid as it was.

#include "composite/compositeamountitemdtx.h"
#include "foundation/dialogskeleton.h"

#include "foundation/typeahead.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/treectrl.h>

#include <memory>

class wxBitmapButton;
class wxButton;
class wxGrid;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

enum CompositeAmountItemIds
{
    ID_COMPOSITEAMOUNTITEM = 10158,
    ID_TEXTCTRL_CAI_DATE = 10159,
    ID_CALCTRL_CAI = 10160,
    ID_TEXTCTRL_CAI_TIER = 10161,
    ID_LISTBOX_CAI_TIER = 10162,
    ID_TEXTCTRL_CAI_MONTANT = 10163,
    ID_TEXTCTRL_CAI_NOTE = 10164,
    ID_TEXTCTRL_CAI_NATURE = 10165,
    ID_TEXTCTRL_CAI_INSTRUMENT = 10166,
    ID_LISTBOX_CAI_INSTRUMENTS = 10167,
    ID_BITMAPBUTTON_CAI_LETTRE = 10168,
    ID_TEXTCTRL_CAI_CATEGORIE = 10169,
    ID_TREECTRL_CAI = 10170,
    ID_BUTTON_CAI_OK = 10171,
    ID_BUTTON_CAI_CANCEL = 10172,
    ID_BUTTON_CAI_SUPPRIMER = 10173,
    ID_TEXTCTRL_CAI_CARD_NUMBER = 10174,
    ID_TEXTCTRL_CAI_NUM_GL = 10175,
    ID_BUTTON_SPLIT = 10176,
};

class CompositeAmountItem : public DialogSkeleton<CompositeAmountItem>
{
    DECLARE_DIALOG(CompositeAmountItem, ID_COMPOSITEAMOUNTITEM);
    static wxString DefaultCaption() { return _("Composite Amount Item"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    void AfterCreate();

    bool TransferDataToWindow() override;

    // Enables OK when the element is whole: date, third party, instrument,
    // category, an amount above zero and an acceptable ledger number.
    void CheckOk();
    // Appends one element row to the grid at row (its end).
    static void NewRow(wxGrid* grid, int row, const wxString& date, const wxString& tier,
                       const wxString& instrument, const wxString& category, long cents, const wxString& note,
                       const wxString& nature, const wxString& card, const wxString& ledger);
    // The next member card number (empty when cards are not in use).
    wxString GetNextCardNumber();

    void OnCalctrlcaiDoubleClicked(wxCalendarEvent& event);
    void OnCalctrlcaiSelChanged(wxCalendarEvent& event);
    void OnCalctrlcaiDayChanged(wxCalendarEvent& event);
    void OnCalctrlcaiMonthChanged(wxCalendarEvent& event);
    void OnCalctrlcaiYearChanged(wxCalendarEvent& event);
    void OnLISTBOXCAITierSelected(wxCommandEvent& event);
    void OnTEXTCTRLCAIMontantTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLCAINoteTextUpdated(wxCommandEvent& event);
    void OnLISTBOXCAIInstruemntsSelected(wxCommandEvent& event);
    void OnBITMAPBUTTONCAILettreClick(wxCommandEvent& event);
    void OnTreectrlcaiSelChanged(wxTreeEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnBUTTONCAISupprimerClick(wxCommandEvent& event);
    void OnTEXTCTRLCAICardNumberTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLCAINumGLTextUpdated(wxCommandEvent& event);
    void OnBUTTONSplitClick(wxCommandEvent& event);

    CompositeAmountItemDTX dtx;

    wxTextCtrl* textDate = nullptr;
    wxGenericCalendarCtrl* calendar = nullptr;
    wxTextCtrl* textTier = nullptr;
    wxListBox* listTiers = nullptr;
    wxTextCtrl* textMontant = nullptr;
    wxTextCtrl* textNote = nullptr;
    wxTextCtrl* textNature = nullptr;
    wxStaticText* labelCard = nullptr;
    wxTextCtrl* textCard = nullptr;
    wxTextCtrl* textLedger = nullptr;
    wxButton* buttonSplit = nullptr;
    wxTextCtrl* textInstrument = nullptr;
    wxListBox* listInstruments = nullptr;
    wxBitmapButton* buttonLetter = nullptr;
    wxTextCtrl* textCategorie = nullptr;
    wxTreeCtrl* treeCategories = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
    wxButton* buttonDelete = nullptr;

    std::unique_ptr<NameCompletion> tierCompletion;
    bool ledgerNumberValid = true;
    wxTreeItemId rootItem;
    // The two persons of a confirmed split, written at OK only.
    wxArrayString splitPersons;

private:
    // The known third party typed, in its own form, else the text as typed.
    wxString TierText() const;
    void ShowDate(const wxString& iso);
    long AmountCents() const;
    bool CheckLedgerNumber();
    void AddNewTier(const wxString& tier);
    bool cardSeedRead = false;
    long cardSeed = 0;
};
