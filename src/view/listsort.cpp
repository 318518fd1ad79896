#include "view/listsort.h"

#include <wx/tokenzr.h>

#include <algorithm>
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

// Negative, zero or positive as a sorts before, with or after b.
int Compare(const Movement& a, const Movement& b, MovementSortKey::Field field)
{
    if (field == MovementSortKey::montant)
        return a.montant < b.montant ? -1 : a.montant > b.montant ? 1 : 0;
    if (field == MovementSortKey::ordinal)
    {
        const long x = OrdinalNumber(a), y = OrdinalNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // wxString holds code points, whose order is UTF-8's byte order.
    return Text(a, field).compare(Text(b, field));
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
    const auto less = [&](std::size_t a, std::size_t b) {
        for (const MovementSortKey& key : keys)
        {
            const int c = Compare(rows[a], rows[b], key.field);
            if (c != 0)
                return key.descending ? c > 0 : c < 0;
        }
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
