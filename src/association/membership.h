#pragma once
// The member list: each opening numbers the year's member cards again and
// lists the members; a click on the label of the name or number column
// lists the stored numbers in that order; "Excel" writes the list to a file
// for spreadsheets. The numbering is association/members.h's.

#include "association/membershipdtx.h"
#include "foundation/dialogskeleton.h"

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

class Membership : public DialogSkeleton<Membership>
{
    DECLARE_DIALOG(Membership, ID_MEMBERSHIP);
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnLabelLeftClick(wxGridEvent& event);
    void OnBUTTONMMEndClick(wxCommandEvent& event);
    void OnBUTTONMMExcelClick(wxCommandEvent& event);

    wxGrid* gridMembers = nullptr;
    wxButton* buttonMMEnd = nullptr;
    wxButton* buttonMMExcel = nullptr;
    MembershipDTX dtxMembership;
    wxSQLite3Database* database = nullptr;
    int memberCount = 0; // rows listed

private:
    void FitList(bool centre);
    TextTable* table = nullptr;
};
