#pragma once
// The chooser of third parties with similar names: one check box per name,
// the chosen one ticked; "All", "Selected" or "Cancel".

#include "query/similarthirdpartiesdtx.h"

#include <wx/dialog.h>

#include <vector>

class wxBoxSizer;
class wxButton;
class wxCheckBox;

enum SimilarThirdPartiesIds
{
    ID_SIMILARTHIRDPARTIES = 10536,
    ID_BUTTON_SIMILAR_ALL = 10537,
    ID_BUTTON_SIMILAR_SELECTED = 10538,
    ID_BUTTON_SIMILAR_CANCEL = 10539,
    ID_CHECKBOX_SIMILAR_FIRST = 10540,
};

class SimilarThirdParties : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(SimilarThirdParties);
    wxDECLARE_EVENT_TABLE();

public:
    SimilarThirdParties();
    SimilarThirdParties(wxWindow* parent, wxWindowID id = ID_SIMILARTHIRDPARTIES,
                        const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~SimilarThirdParties() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_SIMILARTHIRDPARTIES, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnAllClick(wxCommandEvent& event);
    void OnSelectedClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    // Puts the ticked names (every name when all is true, ticking them) into
    // the caller's list.
    void Collect(bool all);

    SimilarThirdPartiesDTX dtxSimilarThirdParties;
    wxBoxSizer* sizerCheckBoxes;
    wxButton* buttonAll;
    std::vector<wxCheckBox*> checkBoxes;
};
