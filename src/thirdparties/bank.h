#pragma once
// The bank list: add, rename (the third parties' remembered bank follows)
// and delete banks of the open year.

#include "thirdparties/bankdtx.h"

#include <wx/dialog.h>

class TransactionList;
class wxButton;
class wxListEvent;
class wxTextCtrl;

enum BankIds
{
    ID_BANK = 10096,
    ID_LISTCTRL_BANK = 10097,
    ID_TEXTCTRL_BANK_TR = 10098,
    ID_BUTTON_ADD_BANK = 10099,
    ID_BUTTON_MODIFY_BANK = 10100,
    ID_BUTTON_DELETE_BANK = 10101,
};

class Bank : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Bank);
    wxDECLARE_EVENT_TABLE();

public:
    Bank();
    Bank(wxWindow* parent, wxWindowID id = ID_BANK, const wxString& caption = _("Banks"),
         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~Bank() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_BANK, const wxString& caption = _("Banks"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnTEXTCTRLBankTRTextUpdated(wxCommandEvent& event);
    void OnBUTTONAddBankClick(wxCommandEvent& event);
    void OnBUTTONModifyBankClick(wxCommandEvent& event);
    void OnBUTTONDeleteBankClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnLISTCTRLBankRightClick(wxListEvent& event);
    // The row the arrows, Enter or Space reach is chosen as a right click
    // chooses it (unless it is the chosen one already).
    void OnLISTCTRLBankSelected(wxListEvent& event);

    void SetButtonsOnUpdate();
    void SetAlternatingColors();

    BankDTX dtx;
    wxSQLite3Database* database;
    int selectedRow;
    int lastClickedRow;
    bool choosing = false; // a choice is being made: its own selection changes are no new choice
    wxString selectedName;
    bool firstLetterDone;
    bool nameChanged;

    TransactionList* listBanks;
    wxTextCtrl* textBank;
    wxButton* buttonAdd;
    wxButton* buttonModify;
    wxButton* buttonDelete;

private:
    // The rows read again from Banks; false when the read failed.
    bool FillRows();
    void Unchoose();
};
