/*
 * Builds and takes apart "group:member" rows as plain text, without touching the base. The first
 * ':' is the divider, so a group's name cannot hold one but a member can. The functions that take
 * a list pointer change the caller's array in place.
 */
#include "accounts/group_rows.h"

namespace accounts
{

bool BelongsToGroup(const wxString& row, const wxString& group)
{
    return row == group || row.StartsWith(group + ":");
}

wxString GroupOfRow(const wxString& row)
{
    return row.BeforeFirst(':');
}

wxString MemberOfRow(const wxString& row)
{
    return row.AfterFirst(':');
}

wxString MembershipRow(const wxString& group, const wxString& member)
{
    return group + ":" + member;
}

void RemoveGroupRows(wxArrayString* list, const wxString& group)
{
    if (list == nullptr)
        return;
    // Goes backwards so that a removal does not shift rows still to be visited.
    for (size_t i = list->size(); i-- > 0;)
        if (BelongsToGroup((*list)[i], group))
            list->RemoveAt(i);
}

void RemoveExact(wxArrayString* list, const wxString& text)
{
    if (list == nullptr)
        return;
    const int at = list->Index(text, true);
    if (at != wxNOT_FOUND)
        list->RemoveAt(at);
}

void RenameMemberInRows(wxArrayString* list, const wxString& oldMember, const wxString& newMember)
{
    if (list == nullptr)
        return;
    // The ':' test keeps bare rows out: their member reads as empty and would match an empty
    // oldMember.
    for (wxString& row : *list)
        if (row.Contains(":") && MemberOfRow(row) == oldMember)
            row = MembershipRow(GroupOfRow(row), newMember);
}

wxString CategoryOfMember(const wxString& member, const wxArrayString& categories)
{
    if (member.Contains(":") || categories.Index(member, true) != wxNOT_FOUND)
        return member;
    // Each try changes one point on a fresh copy: "A.B.C" is looked up as "A:B.C", then as
    // "A.B:C", and the first one listed wins.
    for (size_t at = member.find('.'); at != wxString::npos; at = member.find('.', at + 1))
    {
        wxString path = member;
        path[at] = ':';
        if (categories.Index(path, true) != wxNOT_FOUND)
            return path;
    }
    return member;
}

wxArrayString GroupMembers(const wxArrayString& rows, const wxString& group, const wxArrayString* categories)
{
    wxArrayString members;
    for (const wxString& row : rows)
        if (row.Contains(":") && GroupOfRow(row) == group)
            members.Add(categories != nullptr ? CategoryOfMember(MemberOfRow(row), *categories) : MemberOfRow(row));
    return members;
}

} // namespace accounts
