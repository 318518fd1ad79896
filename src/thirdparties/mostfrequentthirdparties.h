#pragma once
// The shortlist of the most used third parties: remove entries, rebuild it.

#include "thirdparties/mostfrequentthirdpartiesdtx.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;

enum MostFrequentThirdPartiesIds
{
    ID_MOSTFREQUENTTHIRDPARTIES = 10356,
    ID_LISTBOX_MF_TIERS = 10357,
    ID_BUTTON_MFT_DELETE = 10358,
    ID_BUTTON_MFT_REGENERATE = 10359,
    ID_BUTTON_MFT_END = 10360,
};

class MostFrequentThirdParties : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(MostFrequentThirdParties);
    wxDECLARE_EVENT_TABLE();

public:
    MostFrequentThirdParties();
    MostFrequentThirdParties(wxWindow* parent, wxWindowID id = ID_MOSTFREQUENTTHIRDPARTIES,
                             const wxString& caption = _("Most frequent third parties"),
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(280, 300),
                             long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                          wxTAB_TRAVERSAL);
    ~MostFrequentThirdParties() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_MOSTFREQUENTTHIRDPARTIES,
                const wxString& caption = _("Most frequent third parties"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(280, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnLISTBOXMFTiersSelected(wxCommandEvent& event);
    void OnBUTTONMFTDeleteClick(wxCommandEvent& event);
    void OnBUTTONMFTRegenerateClick(wxCommandEvent& event);
    void OnBUTTONMFTEndClick(wxCommandEvent& event);

    MostFrequentThirdPartiesDTX dtx;
    wxSQLite3Database* database;
    int selectedIndex;

    wxListBox* listBoxMFTiers;
    wxButton* buttonMFTDelete;
    wxButton* buttonMFTRegenerate;
    wxButton* buttonMFTEnd;

private:
    void ShowShortlist();
};
