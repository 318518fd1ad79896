#pragma once
// The loan-limit dialog: a new authorised limit for one loan account.

#include "accounts/updateloanlimitdtx.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxTextCtrl;

enum UpdateloanlimitIds
{
    ID_UPDATELOANLIMIT = 10546,
    ID_LISTBOX_LOAN_ACCOUNTS = 10547,
    ID_TEXTCTRL_LOAN_LIMIT = 10548,
};

class Updateloanlimit : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Updateloanlimit);
    wxDECLARE_EVENT_TABLE();

public:
    Updateloanlimit();
    Updateloanlimit(wxWindow* parent, wxWindowID id = ID_UPDATELOANLIMIT,
                    const wxString& caption = _("Update loan limit"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~Updateloanlimit() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_UPDATELOANLIMIT,
                const wxString& caption = _("Update loan limit"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnLISTBOXLoanAccountsSelected(wxCommandEvent& event);
    void OnTEXTCTRLLoanLimitTextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    UpdateLoanLimitDTX dtx;
    wxListBox* listBoxLoanAccounts;
    wxTextCtrl* textCtrlLoanLimit;
    wxButton* buttonOk;
    wxSQLite3Database* database;
};
