#include "securities/share_positions.h"

#include "database/transaction.h"
#include "securities/pamp.h"

#include <wx/filename.h>

#include <map>

namespace
{

// A year file opened for reading and writing, never created.
struct YearFile
{
    explicit YearFile(const wxString& path)
    {
        db.Open(path, wxString(), WXSQLITE_OPEN_READWRITE);
    }
    ~YearFile()
    {
        try
        {
            db.Close();
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }
    wxSQLite3Database db;
};

} // namespace

wxArrayString YearFilesOfList(const wxArrayString& files, const wxString& globalName)
{
    wxArrayString years;
    for (const wxString& path : files)
    {
        const wxFileName name(path);
        if (name.GetExt() == "db" && name.GetName() != globalName)
            years.Add(path);
    }
    return years;
}

void UpdateSharesPositions(wxSQLite3Database& globalDb, const wxArrayString& baseFiles,
                           const wxString& globalName)
{
    std::vector<wxString> names;
    std::map<wxString, long long> counts;
    {
        wxSQLite3ResultSet rows = globalDb.ExecuteQuery("SELECT Nom FROM Titres");
        while (rows.NextRow())
        {
            names.push_back(rows.GetString(0));
            counts[names.back()] = 0;
        }
    }
    for (const wxString& path : YearFilesOfList(baseFiles, globalName))
    {
        YearFile year(path);
        if (!year.db.TableExists("MouvementsTitres"))
            continue;
        wxSQLite3ResultSet rows = year.db.ExecuteQuery(
            "SELECT Titre, SUM(Nombre) FROM MouvementsTitres GROUP BY Titre");
        while (rows.NextRow())
        {
            const auto share = counts.find(rows.GetString(0));
            if (share != counts.end())
                share->second += rows.GetInt64(1, 0).GetValue();
        }
    }

    DbTransaction transaction(&globalDb);
    wxSQLite3Statement update = globalDb.PrepareStatement("UPDATE Titres SET Nombre=? WHERE Nom=?");
    for (const wxString& name : names)
    {
        update.Bind(1, wxLongLong(counts[name]));
        update.Bind(2, name);
        update.ExecuteUpdate();
        update.Reset();
    }
    transaction.Commit();
}

void PampPortefeuille(const wxArrayString* files, const wxArrayString* names,
                      wxArrayInt* quantities, wxArrayInt* quantitiesInAverage,
                      wxArrayDouble* costs, wxArrayString* averages, const wxString& globalName)
{
    const wxString global = globalName.empty() ? wxString(_("Tallora")) : globalName;
    std::map<wxString, size_t> position;
    std::vector<double> spent(names->GetCount(), 0.0);
    for (size_t i = 0; i < names->GetCount(); ++i)
    {
        position.emplace((*names)[i], i);
        quantities->Add(0);
        quantitiesInAverage->Add(0);
        costs->Add(0.0);
        if (i >= averages->GetCount())
            averages->Add(CNumberText(0.0, 6));
    }

    // Folding the purchases one by one into a running average gives their
    // total cost and fees over their total quantity: sums per share suffice.
    for (const wxString& path : YearFilesOfList(*files, global))
    {
        YearFile year(path);
        if (!year.db.TableExists("MouvementsTitres"))
            continue;
        wxSQLite3ResultSet rows = year.db.ExecuteQuery(
            "SELECT Titre, SUM(Nombre), "
            "SUM(CASE WHEN Operation IN ('Buy','No-cost shares addition') THEN Nombre END), "
            "SUM(CASE WHEN Operation IN ('Buy','No-cost shares addition') THEN CoutTitres END), "
            "SUM(CASE WHEN Operation IN ('Buy','No-cost shares addition') THEN Frais END) "
            "FROM MouvementsTitres GROUP BY Titre");
        while (rows.NextRow())
        {
            const auto found = position.find(rows.GetString(0));
            if (found == position.end())
                continue;
            const size_t i = found->second;
            (*quantities)[i] += rows.GetInt(1, 0);
            if (rows.IsNull(2))
                continue;
            const double cost = rows.GetDouble(3, 0.0);
            (*quantitiesInAverage)[i] += rows.GetInt(2, 0);
            (*costs)[i] += cost;
            spent[i] += cost + rows.GetDouble(4, 0.0);
        }
    }

    for (size_t i = 0; i < names->GetCount(); ++i)
    {
        const int counted = (*quantitiesInAverage)[i];
        if (counted != 0)
            (*averages)[i] = CNumberText(spent[i] / counted / 100.0, 6);
        else if (spent[i] != 0.0 || (*costs)[i] != 0.0)
            (*averages)[i] = CNumberText(0.0, 6); // an emptied average stores 0
    }
}

void StockAccountSituation(const wxArrayString* files, const wxString& account, const wxArrayString* names,
                           wxArrayInt* quantities, const wxString& globalName)
{
    for (const wxString& path : YearFilesOfList(*files, globalName))
    {
        YearFile year(path);
        if (!year.db.TableExists("MouvementsTitres"))
            continue;
        wxSQLite3Statement read = year.db.PrepareStatement(
            "SELECT Titre, SUM(Nombre) FROM MouvementsTitres WHERE Compte=? GROUP BY Titre");
        read.Bind(1, account);
        wxSQLite3ResultSet rows = read.ExecuteQuery();
        while (rows.NextRow())
        {
            const int i = names->Index(rows.GetString(0), true);
            if (i != wxNOT_FOUND && static_cast<size_t>(i) < quantities->GetCount())
                (*quantities)[static_cast<size_t>(i)] += rows.GetInt(1, 0);
        }
    }
}
