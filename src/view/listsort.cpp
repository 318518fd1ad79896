#include "view/listsort.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <numeric>

namespace
{

bool FieldOf(const wxString& name, int* field)
{
    static const struct
    {
        const char* name;
        int field;
    } fields[] = {
        {"Ordinal", Movement::ordinal},
        {"Compte", Movement::compte},
        {"DateComptabilisation", Movement::dateComptabilisation},
        {"DateOperation", Movement::dateOperation},
        {"Instrument", Movement::instrument},
        {"Tier", Movement::tier},
        {"DebitCredit", Movement::debitCredit},
        {"Montant", MovementSortKey::montant},
        {"Categorie", Movement::categorie},
        {"Rapprochement", Movement::rapprochement},
        {"Note", Movement::note},
        {"Nature", Movement::nature},
    };
    // SQLite's column names ignore case.
    for (const auto& f : fields)
        if (name.CmpNoCase(f.name) == 0)
        {
            *field = f.field;
            return true;
        }
    return false;
}

// The field of a text key (every key but the amount).
Movement::Field TextField(int field)
{
    return static_cast<Movement::Field>(field);
}

// Each row's place in the order of one key, as a number: rows are then
// compared on numbers, and each text is looked at once instead of at every
// comparison. Equal values share a number; descending keys are negated.
std::vector<long> KeyRanks(const Movements& rows, const MovementSortKey& key)
{
    std::vector<long> ranks(rows.size());
    if (key.field == MovementSortKey::montant)
        for (std::size_t i = 0; i < rows.size(); ++i)
            ranks[i] = rows[i].montant;
    else if (key.field == Movement::ordinal)
        for (std::size_t i = 0; i < rows.size(); ++i)
            ranks[i] = rows[i].OrdinalNumber();
    else
    {
        // UTF-8's byte order is the code point order of SQLite's binary
        // collation.
        const Movement::Field field = TextField(key.field);
        std::unordered_map<std::string_view, long> distinct;
        distinct.reserve(rows.size() / 4 + 16);
        // Each row's entry, found once: map entries stay where they are.
        std::vector<long*> entry(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            entry[i] = &distinct.emplace(rows[i].Bytes(field), 0).first->second;
        std::vector<std::pair<std::string_view, long*>> values;
        values.reserve(distinct.size());
        for (auto& value : distinct)
            values.emplace_back(value.first, &value.second);
        std::sort(values.begin(), values.end());
        for (std::size_t v = 0; v < values.size(); ++v)
            *values[v].second = static_cast<long>(v);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ranks[i] = *entry[i];
    }
    if (key.descending)
        for (long& rank : ranks)
            rank = rank == LONG_MIN ? LONG_MAX : -rank;
    return ranks;
}

// a against b on one key, as its ranks would compare them.
int CompareOn(const Movement& a, const Movement& b, int field)
{
    if (field == MovementSortKey::montant)
        return a.montant < b.montant ? -1 : a.montant > b.montant ? 1 : 0;
    if (field == Movement::ordinal)
    {
        const long na = a.OrdinalNumber(), nb = b.OrdinalNumber();
        return na < nb ? -1 : na > nb ? 1 : 0;
    }
    const Movement::Field text = TextField(field);
    return a.Bytes(text).compare(b.Bytes(text));
}

} // namespace

bool ParseOrderBy(const wxString& body, std::vector<MovementSortKey>* keys)
{
    keys->clear();
    wxStringTokenizer terms(body, ",");
    while (terms.HasMoreTokens())
    {
        wxStringTokenizer words(terms.GetNextToken(), " \t");
        if (!words.HasMoreTokens())
            continue;
        MovementSortKey key{Movement::dateOperation, false};
        if (!FieldOf(words.GetNextToken(), &key.field))
        {
            keys->clear();
            return false;
        }
        if (words.HasMoreTokens())
        {
            const wxString direction = words.GetNextToken();
            if (direction.CmpNoCase("DESC") == 0)
                key.descending = true;
            else if (direction.CmpNoCase("ASC") != 0)
            {
                keys->clear();
                return false;
            }
        }
        keys->push_back(key);
    }
    return !keys->empty();
}

std::vector<std::size_t> SortedOrder(const Movements& rows, const std::vector<MovementSortKey>& keys,
                                     const std::vector<std::size_t>* from)
{
    std::vector<std::size_t> order;
    if (from != nullptr && from->size() == rows.size())
        order = *from;
    else
    {
        order.resize(rows.size());
        std::iota(order.begin(), order.end(), 0);
    }
    // Rows read in the order asked for (the query's own ORDER BY) need no
    // sort: one pass over neighbours tells, before any rank is made.
    const auto direct = [&](std::size_t a, std::size_t b) {
        for (const MovementSortKey& key : keys)
            if (const int c = CompareOn(rows[a], rows[b], key.field))
                return key.descending ? c > 0 : c < 0;
        return false;
    };
    if (std::is_sorted(order.begin(), order.end(), direct))
        return order;
    // A last key on the number only parts rows tied on all the others,
    // which are few: it is read for them alone.
    const bool lastOrdinal = !keys.empty() && keys.back().field == Movement::ordinal;
    const bool ordinalDescending = lastOrdinal && keys.back().descending;
    std::vector<std::vector<long>> ranks;
    ranks.reserve(keys.size());
    for (std::size_t k = 0; k + (lastOrdinal ? 1 : 0) < keys.size(); ++k)
        ranks.push_back(KeyRanks(rows, keys[k]));
    const auto less = [&](std::size_t a, std::size_t b) {
        for (const std::vector<long>& rank : ranks)
            if (rank[a] != rank[b])
                return rank[a] < rank[b];
        if (!lastOrdinal)
            return false;
        const long na = rows[a].OrdinalNumber(), nb = rows[b].OrdinalNumber();
        return ordinalDescending ? nb < na : na < nb;
    };
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

void SortMovements(Movements& rows, const std::vector<MovementSortKey>& keys)
{
    const std::vector<std::size_t> order = SortedOrder(rows, keys);
    Movements sorted;
    sorted.reserve(rows.size());
    for (std::size_t index : order)
        sorted.push_back(rows[index]);
    rows.swap(sorted);
}
