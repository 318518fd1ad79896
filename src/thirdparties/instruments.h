/*
 * Declares a dialog that its caller feeds through dtx and reads back through dtx.ReloadAccount.
 * Its state has two sets of parallel containers: the list rows with their stored names and senses,
 * and the check boxes with their account type words. The handlers rely on the control pointers set
 * by CreateControls and on database, which TransferDataToWindow takes from dtx.
 */
#pragma once
// The instrument dialog: the sense, the display flag and the account types
// of each payment instrument, its name, its deletion.

#include "foundation/dialogskeleton.h"
#include "thirdparties/instrument_edits.h"
#include "thirdparties/instrumentsdtx.h"

#include <vector>

class wxButton;
class wxCheckBox;
class wxListBox;
class wxMouseEvent;
class wxRadioButton;
class wxStaticBoxSizer;
class wxTextCtrl;

// The list, the name field and the buttons reach their handlers through these ids in the event
// table; the radio buttons and the account type boxes are bound directly.
enum InstrumentsIds
{
    ID_INSTRUMENTS = 10292,
    ID_LISTBOX_INSTRUMENTS = 10293,
    ID_TEXTCTRL_INSTRUMENT = 10294,
    ID_RADIOBUTTON_DEBIT = 10295,
    ID_RADIOBUTTON_CREDIT = 10296,
    ID_RADIOBUTTON_YES = 10297,
    ID_RADIOBUTTON_NO = 10298,
    ID_BUTTON_ADD_INSTRUMENT = 10299,
    ID_BUTTON_MODIFY_INSTRUMENT = 10300,
    ID_BUTTON_DELETE_INSTRUMENTS = 10301,
};

class Instruments : public DialogSkeleton<Instruments>
{
    DECLARE_DIALOG(Instruments, ID_INSTRUMENTS);
    static wxString DefaultCaption() { return _("Instruments"); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnLISTBOXInstrumentsSelected(wxCommandEvent& event);
    void OnLISTBOXInstrumentsDoubleClicked(wxCommandEvent& event);
    void OnTEXTCTRLInstrumentTextUpdated(wxCommandEvent& event);
    void OnBUTTONAddInstrumentClick(wxCommandEvent& event);
    void OnBUTTONModifyInstrumentClick(wxCommandEvent& event);
    void OnBUTTONDeleteInstrumentsClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);

    // Database and Font must be set before the dialog is shown, as TransferDataToWindow reads
    // them.
    InstrumentsDTX dtx;
    // Null until TransferDataToWindow copies it from dtx.
    wxSQLite3Database* database = nullptr;
    // Parallel to the list's items: stored names and senses.
    wxArrayString instrumentNames;
    wxArrayString instrumentSenses;
    std::vector<wxCheckBox*> accountTypeCheckBoxes;
    wxArrayString accountTypeWords; // the TypesDeCompte word of each check box
    // True at the start and whenever the name field is emptied; cleared once a first letter has
    // been raised.
    bool capitalizeNext = true;

    wxListBox* listInstruments = nullptr;
    wxTextCtrl* textName = nullptr;
    wxRadioButton* radioDebit = nullptr;
    wxRadioButton* radioCredit = nullptr;
    wxRadioButton* radioYes = nullptr;
    wxRadioButton* radioNo = nullptr;
    wxStaticBoxSizer* typesBox = nullptr;
    wxStaticBoxSizer* dataBox = nullptr;
    wxButton* buttonAdd = nullptr;
    wxButton* buttonModify = nullptr;
    wxButton* buttonDelete = nullptr;

private:
    bool FillList();
    InstrumentFlags FlagsShown() const;
    void ClearChoice();
    int Selected() const;
};
