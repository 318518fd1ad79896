#pragma once
// Rows of the group tables (CompositeCategories, CompositeTiers,
// CompositeAccounts, ComptesConsolides): a bare row holds a group's name, a
// membership row the group's name, ':' and the member.

#include <wx/arrstr.h>
#include <wx/string.h>

namespace accounts
{

// The row is the group's bare row or one of its membership rows. A row of
// "Home 2" does not belong to "Home".
bool BelongsToGroup(const wxString& row, const wxString& group);

// The group a row belongs to: the text before the first ':', or the whole row.
wxString GroupOfRow(const wxString& row);

// The member of a membership row (text after the first ':'), empty for a bare row.
wxString MemberOfRow(const wxString& row);

// The membership row of member in group.
wxString MembershipRow(const wxString& group, const wxString& member);

// Removes from list (when not null) every row that belongs to group.
void RemoveGroupRows(wxArrayString* list, const wxString& group);

// Removes from list (when not null) the first entry equal to text.
void RemoveExact(wxArrayString* list, const wxString& text);

// Renames member in every membership row of list (when not null).
void RenameMemberInRows(wxArrayString* list, const wxString& oldMember, const wxString& newMember);

// A group of categories holds each category as its path after the group's
// ':' ("Travel:Transport:Train"), so that any name, points included, reads
// back as written. Files written before held a sub-category's ':' as '.'
// ("Travel:Transport.Train"). The category a member names: a path holding
// ':', or a category of the list, is itself; an older member is the category
// of the list it names once one of its points is read as ':'; anything else
// stays as written (and matches nothing).
wxString CategoryOfMember(const wxString& member, const wxArrayString& categories);

// The members of group among rows, in row order; with categories (a group
// of categories) each read by CategoryOfMember.
wxArrayString GroupMembers(const wxArrayString& rows, const wxString& group,
                           const wxArrayString* categories = nullptr);

} // namespace accounts
