#pragma once
// The split picker: the persons who share one element of a composite
// amount. OK is offered only while exactly two names are checked.

#include "composite/splitamountdtx.h"

#include <wx/dialog.h>
#include <wx/dynarray.h>

class wxButton;
class wxCheckListBox;

enum SplitAmountIds
{
    ID_SPLITAMOUNT = 10541,
    ID_CHECKLISTBOX_PERSONS = 10542,
};

class SplitAmount : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(SplitAmount);
    wxDECLARE_EVENT_TABLE();

public:
    SplitAmount();
    SplitAmount(wxWindow* parent, wxWindowID id = ID_SPLITAMOUNT, const wxString& caption = _("SplitPersons"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~SplitAmount() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_SPLITAMOUNT, const wxString& caption = _("SplitPersons"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnCHECKLISTBOXPersonsToggled(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    SplitAmountDTX dtx;
    wxCheckListBox* listPersons;
    wxButton* buttonOk;
    wxArrayInt checkedPositions;
};
