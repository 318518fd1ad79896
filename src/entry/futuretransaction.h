#pragma once
// The warning shown when a transaction is dated after today, with the
// choice of not showing it again (kept in the global base's preferences).

#include "entry/futuretransactiondtx.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxCheckBox;
class wxStaticText;

enum FutureTransactionIds
{
    ID_FUTURETRANSACTION = 10231,
    ID_CHECKBOX_DISPLAY = 10232,
};

// Writes the preference ('Y' when the warning stays on).
void StoreFutureWarning(wxSQLite3Database& globalDb, bool display);

class FutureTransaction : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(FutureTransaction);
    wxDECLARE_EVENT_TABLE();

public:
    FutureTransaction();
    FutureTransaction(wxWindow* parent, wxWindowID id = ID_FUTURETRANSACTION,
                      const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~FutureTransaction() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnCHECKBOXDisplayClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    wxStaticText* staticTextFutureTitle;
    wxCheckBox* checkBoxDisplay;
    wxButton* buttonRemember;
    FutureTransactionDTX futureTransactionData;
    wxSQLite3Database* preferencesDb;
};
