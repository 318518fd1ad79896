#include "view/listsort.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <numeric>

namespace
{

bool FieldOf(const wxString& name, MovementSortKey::Field* field)
{
    static const struct
    {
        const char* name;
        MovementSortKey::Field field;
    } fields[] = {
        {"Ordinal", MovementSortKey::ordinal},
        {"Compte", MovementSortKey::compte},
        {"DateComptabilisation", MovementSortKey::dateComptabilisation},
        {"DateOperation", MovementSortKey::dateOperation},
        {"Instrument", MovementSortKey::instrument},
        {"Tier", MovementSortKey::tier},
        {"DebitCredit", MovementSortKey::debitCredit},
        {"Montant", MovementSortKey::montant},
        {"Categorie", MovementSortKey::categorie},
        {"Rapprochement", MovementSortKey::rapprochement},
        {"Note", MovementSortKey::note},
        {"Nature", MovementSortKey::nature},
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

const wxString& Text(const Movement& m, MovementSortKey::Field field)
{
    switch (field)
    {
    case MovementSortKey::ordinal:
        return m.ordinal;
    case MovementSortKey::compte:
        return m.compte;
    case MovementSortKey::dateComptabilisation:
        return m.dateComptabilisation;
    case MovementSortKey::dateOperation:
        return m.dateOperation;
    case MovementSortKey::instrument:
        return m.instrument;
    case MovementSortKey::tier:
        return m.tier;
    case MovementSortKey::debitCredit:
        return m.debitCredit;
    case MovementSortKey::categorie:
        return m.categorie;
    case MovementSortKey::rapprochement:
        return m.rapprochement;
    case MovementSortKey::note:
        return m.note;
    case MovementSortKey::nature:
    case MovementSortKey::montant:
        break;
    }
    return m.nature;
}

long OrdinalNumber(const Movement& m)
{
    long n = 0;
    m.ordinal.ToLong(&n);
    return n;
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
    else if (key.field == MovementSortKey::ordinal)
        for (std::size_t i = 0; i < rows.size(); ++i)
            ranks[i] = OrdinalNumber(rows[i]);
    else
    {
        // wxString holds code points, whose order is UTF-8's byte order (and
        // SQLite's binary collation).
        std::unordered_map<std::wstring_view, long> distinct;
        distinct.reserve(rows.size() / 4 + 16);
        std::vector<std::wstring_view> views(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const wxString& text = Text(rows[i], key.field);
            views[i] = std::wstring_view(text.wc_str(), text.length());
            distinct.emplace(views[i], 0);
        }
        std::vector<std::wstring_view> values;
        values.reserve(distinct.size());
        for (const auto& entry : distinct)
            values.push_back(entry.first);
        std::sort(values.begin(), values.end());
        for (std::size_t v = 0; v < values.size(); ++v)
            distinct[values[v]] = static_cast<long>(v);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ranks[i] = distinct[views[i]];
    }
    if (key.descending)
        for (long& rank : ranks)
            rank = rank == LONG_MIN ? LONG_MAX : -rank;
    return ranks;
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
        MovementSortKey key{MovementSortKey::dateOperation, false};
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
    std::vector<std::vector<long>> ranks;
    ranks.reserve(keys.size());
    for (const MovementSortKey& key : keys)
        ranks.push_back(KeyRanks(rows, key));
    const auto less = [&](std::size_t a, std::size_t b) {
        for (const std::vector<long>& rank : ranks)
            if (rank[a] != rank[b])
                return rank[a] < rank[b];
        return false;
    };
    // Rows read in the order asked for need no sort.
    if (!std::is_sorted(order.begin(), order.end(), less))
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
