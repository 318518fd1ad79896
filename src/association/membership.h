#pragma once
// The member list: each opening numbers the year's member cards again and
// lists the members; a click on the label of the name or number column
// lists the stored numbers in that order; "Excel" writes the list to a file
// for spreadsheets. The numbering is association/members.h's.

#include "association/membershipdtx.h"

#include <wx/dialog.h>

class wxButton;
class wxGrid;
class wxGridEvent;
class TextTable;

enum MembershipIds
{
    ID_MEMBERSHIP = 10340,
    ID_GRID_MEMBERS = 10341,
    ID_BUTTON_MM_END = 10342,
    ID_BUTTON_MM_EXCEL = 10343,
};

class Membership : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Membership);
    wxDECLARE_EVENT_TABLE();

public:
    Membership();
    Membership(wxWindow* parent, wxWindowID id = ID_MEMBERSHIP, const wxString& caption = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~Membership() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_MEMBERSHIP, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnLabelLeftClick(wxGridEvent& event);
    void OnBUTTONMMEndClick(wxCommandEvent& event);
    void OnBUTTONMMExcelClick(wxCommandEvent& event);

    wxGrid* gridMembers;
    wxButton* buttonMMEnd;
    wxButton* buttonMMExcel;
    MembershipDTX dtxMembership;
    wxSQLite3Database* database;
    int memberCount; // rows listed

private:
    void FitList(bool centre);
    TextTable* table;
};
