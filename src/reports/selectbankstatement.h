#pragma once
// The starting date of a former statement, picked among the twelve periods
// before the account's latest one.

#include "reports/selectbankstatementdtx.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;

enum SelectBankStatementIds
{
    ID_SELECTBANKSTATEMENT = 10524,
    ID_LISTBOX_SELECT_BANK_STATEMENT = 10525,
};

class SelectBankStatement : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(SelectBankStatement);
    wxDECLARE_EVENT_TABLE();

public:
    SelectBankStatement();
    SelectBankStatement(wxWindow* parent, wxWindowID id = ID_SELECTBANKSTATEMENT,
                        const wxString& caption = _("Statement starting date"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~SelectBankStatement() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_SELECTBANKSTATEMENT,
                const wxString& caption = _("Statement starting date"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    void OnLISTBOXSELECTBANKStatementSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    SelectBankStatementDTX dtxSelectBankStatement;
    wxListBox* listBoxDates;
    wxButton* buttonOk;
};
