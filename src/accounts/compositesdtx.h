#pragma once
// Data carried between the groups manager and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class CompositesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CompositesDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxString MembersCaption;                 // caption over the candidates
    wxArrayString* GroupList = nullptr;      // the caller's rows of the mode's table, kept sorted
    wxString GroupKind;                      // one of GroupCaptions: the mode
    wxArrayString* GroupCaptions = nullptr;  // the four captions of the modes
    wxArrayString* AllAccountList = nullptr; // consolidated mode: the caller's accounts
    wxString NameCaption;
    wxString ConsolidatedAccount; // in: open on this consolidated account; out: the one Add created
    wxArrayString* CurrencyList = nullptr;
    wxFont Font;
    wxString GroupsCaption;
    wxArrayString* MemberList = nullptr;       // categories or third parties offered
    wxArrayString* AccountTypeList = nullptr;  // parallel to AllAccountList
    wxArrayString* AccountGroupList = nullptr; // the frame's account groups, which hold the consolidated rows too
};
