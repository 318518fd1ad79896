/*
 * Hands out a year's card numbers to the third parties with a fee receipt and turns members into
 * grid rows. NumberMembers rewrites NCarte in Tiers and returns the list it has just numbered,
 * while StoredMembers only reads back what is there. MemberLines takes the result of either and
 * shortens the cards through CardOrdinal.
 */
#include "association/members.h"

#include "database/transaction.h"

#include <wx/intl.h>

#include <unordered_map>
#include <unordered_set>

namespace association
{

wxString CardNumber(const wxString& year, int ordinal)
{
    return wxString::Format("%s-%03d", year, ordinal);
}

wxString CardOrdinal(const wxString& card)
{
    // The first hyphen decides, so the year put into a card must hold none itself. A card without
    // a hyphen comes back whole.
    const int hyphen = card.Find('-');
    return hyphen == wxNOT_FOUND ? card : card.Mid(static_cast<size_t>(hyphen) + 1);
}

std::vector<Member> NumberMembers(wxSQLite3Database* db, const wxString& year, const wxString& feeCategory)
{
    // IMMEDIATE takes SQLite's write lock before the first read, so no other connection can change
    // receipts or third parties while numbers are given.
    DbTransaction transaction(db, WXSQLITE_TRANSACTION_IMMEDIATE);
    // Numbers of earlier years, the old "no card" '0', and the year's own
    // numbers, which go again to the members of the receipts below: one left
    // to a third party whose receipt has gone would be handed out twice.
    wxSQLite3Statement reset = db->PrepareStatement(
        "UPDATE Tiers SET NCarte='' WHERE NCarte < ? OR NCarte='0' OR NCarte LIKE ?");
    // Compared as text, "2023-045" is below "2024-000" and is cleared, while "2025-001" of a later
    // year stays.
    reset.Bind(1, year + "-000");
    reset.Bind(2, year + "-%");
    reset.ExecuteUpdate();

    // A member is one third party whatever the case its receipts write it
    // in: the third parties by name folded, as the list stores them.
    std::unordered_map<std::wstring, std::vector<wxString>> stored;
    wxSQLite3ResultSet tiers = db->ExecuteQuery("SELECT Tier FROM Tiers ORDER BY Tier");
    while (tiers.NextRow())
    {
        const wxString tier = tiers.GetAsString(0);
        // "Ann" and "ANN" both go under the key "ann", in the query's order.
        stored[tier.Lower().ToStdWstring()].push_back(tier);
    }
    tiers.Finalize();

    wxSQLite3Statement receipts = db->PrepareStatement(
        "SELECT Tier FROM Mouvements WHERE Categorie=? AND DebitCredit='C' ORDER BY Tier");
    receipts.Bind(1, feeCategory);
    wxSQLite3Statement store = db->PrepareStatement("UPDATE Tiers SET NCarte = ? WHERE Tier = ?");
    std::vector<Member> members;
    std::unordered_set<std::wstring> seen;
    wxSQLite3ResultSet rows = receipts.ExecuteQuery();
    while (rows.NextRow())
    {
        const wxString name = rows.GetAsString(0);
        const std::wstring key = name.Lower().ToStdWstring();
        // A second receipt of the same member, in whatever case, uses up no number.
        if (!seen.insert(key).second)
            continue;
        const auto known = stored.find(key);
        // The first stored spelling is the one listed. A name absent from Tiers is still listed
        // with a number, but nothing is stored for it.
        Member member{known == stored.end() ? name : known->second.front(),
                      CardNumber(year, static_cast<int>(members.size()) + 1)};
        if (known != stored.end())
            for (const wxString& tier : known->second)
            {
                // Every spelling gets the same card.
                store.Bind(1, member.card);
                store.Bind(2, tier);
                store.ExecuteUpdate();
                // SQLite needs the statement reset before it can be bound and run again.
                store.Reset();
            }
        members.push_back(std::move(member));
    }
    rows.Finalize();
    transaction.Commit();
    return members;
}

std::vector<Member> StoredMembers(wxSQLite3Database* db, int column)
{
    // Any column but 1 gives name order. NCarte and Tier at the end settle ties between equal
    // ordinals.
    const wxString order =
        column == 1 ? "SUBSTR(NCarte, 1, INSTR(NCarte, '-')), "
                      "CAST(SUBSTR(NCarte, INSTR(NCarte, '-') + 1) AS INTEGER), NCarte, Tier"
                    : "Tier";
    wxSQLite3ResultSet rows =
        db->ExecuteQuery("SELECT Tier, NCarte FROM Tiers WHERE NCarte != '' ORDER BY " + order);
    std::vector<Member> members;
    while (rows.NextRow())
        members.push_back({rows.GetAsString(0), rows.GetAsString(1)});
    rows.Finalize();
    return members;
}

std::vector<TextTable::Column> MemberColumnSet()
{
    return {{_("Name"), wxALIGN_LEFT}, {_("Card #"), wxALIGN_CENTRE}, {"    ", wxALIGN_CENTRE}};
}

std::vector<TextRow> MemberLines(const std::vector<Member>& members)
{
    std::vector<TextRow> lines;
    lines.reserve(members.size());
    for (const Member& member : members)
        lines.push_back({member.name, CardOrdinal(member.card), "    "});
    return lines;
}

} // namespace association
