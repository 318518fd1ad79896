#pragma once
// The writes of a composite amount. A group is one bank line (Nature
// 'Global') and its elements (Nature 'Detail' or 'Multi') under one Note,
// the reference: the account counts the bank line, the reports count the
// elements. Every write keeps the bank line's amount equal to the sum of its
// elements, in one transaction of the year base; numbers come from the
// global counter in one batch, taken before the transaction.

#include "composite/composite_store.h"
#include "entry/entry_rules.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

namespace composite
{

// What every element of a group takes from its bank line and the year.
struct GroupContext
{
    wxString table = "Mouvements"; // where the bank line and its elements stand
    wxString compte;
    wxString debitCredit;          // the bank line's sense
    wxString reference;            // the Note of every row of the group
    wxString groupCategory;        // the bank line's category, as the composite dialog made it
    wxString dateOperation;        // the bank line's date, "YYYY-MM-DD"
    entry::Exercise exercise;
    wxString membershipCategory;   // the membership-fee category of the preferences
    wxArrayString termsLocal;      // instrument names as shown ...
    wxArrayString termsEnglish;    // ... and as stored
};

// The changes of one opening of the composite dialog on a stored row:
// elements changed (by their Ordinal), elements added, Ordinals removed.
struct GroupChanges
{
    std::vector<Element> modified;
    std::vector<Element> added;
    wxArrayString deleted;
    wxString instrument;           // the bank line's instrument as shown; empty: kept
};

// Inserts the elements under the context's reference, with their card
// numbers and the anticipated fee of a membership fee. Inside the caller's
// transaction; the numbers were reserved by the caller from firstOrdinal on
// (ElementOrdinalsNeeded of them).
void InsertElements(wxSQLite3Database& db, const GroupContext& context, const std::vector<Element>& elements,
                    long firstOrdinal);
// How many numbers InsertElements takes for these elements.
long ElementOrdinalsNeeded(const GroupContext& context, const std::vector<Element>& elements);

// Reserves the numbers InsertElements needs (one batch); -1 when the counter
// gave none.
long ReserveElementOrdinals(wxSQLite3Database* db, wxSQLite3Database* globalDb, const GroupContext& context,
                            const std::vector<Element>& elements);

// Rewrites one stored element (by its Ordinal, in whichever table holds it;
// none when it has no Ordinal yet) with its card number. Inside the
// caller's transaction.
void UpdateElement(wxSQLite3Database& db, const GroupContext& context, const Element& element);
// Deletes stored elements by Ordinal, booked or pending (never a bank
// line). Inside the caller's transaction.
void DeleteElements(wxSQLite3Database& db, const GroupContext& context, const wxArrayString& ordinals);
// Makes bankOrdinal the bank line of the context's group: 'Global', its
// amount the sum of the group's elements in both tables, their sense its
// own, the elements in its table; a bank line left without elements is
// deleted. Inside the caller's transaction; gives the amount in cents (0:
// deleted).
long FinishGroup(wxSQLite3Database& db, const GroupContext& context, const wxString& bankOrdinal,
                 const wxString& instrument);

// The stored row bankOrdinal becomes (or stays) the bank line of the
// context's group, its amount the sum of its elements once the changes are
// applied; all in one transaction. A row whose elements all went is deleted
// with them. Gives the bank line's new amount in cents (0: deleted).
// Throws wxSQLite3Exception after rolling back; false when no number could
// be had (nothing written).
struct ApplyResult
{
    bool written = false;
    long totalCents = 0;
};
ApplyResult ApplyGroupChanges(wxSQLite3Database* db, wxSQLite3Database* globalDb, const GroupContext& context,
                              const wxString& bankOrdinal, const GroupChanges& changes);

// Deletes the account's group of reference (bank line and elements, booked
// or pending) and the row bankOrdinal, in one transaction.
void DeleteGroup(wxSQLite3Database& db, const wxString& compte, const wxString& reference,
                 const wxString& bankOrdinal);

// Whether any row of either table but the given one has that note.
bool NoteUsedElsewhere(wxSQLite3Database& db, const wxString& note, const wxString& ordinal);

} // namespace composite
