#include "securities/share_positions.h"

#include "database/transaction.h"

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
        wxSQLite3ResultSet rows =
            year.db.ExecuteQuery("SELECT Titre, Nombre FROM MouvementsTitres");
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
    std::vector<double> running;
    for (size_t i = 0; i < names->GetCount(); ++i)
    {
        quantities->Add(0);
        quantitiesInAverage->Add(0);
        costs->Add(0.0);
        double start = 0.0;
        if (i < averages->GetCount() && !(*averages)[i].ToCDouble(&start))
            start = 0.0;
        running.push_back(start);
        if (i >= averages->GetCount())
            averages->Add(wxString::FromCDouble(0.0, 6));
    }

    for (const wxString& path : YearFilesOfList(*files, global))
    {
        YearFile year(path);
        if (!year.db.TableExists("MouvementsTitres"))
            continue;
        wxSQLite3ResultSet rows = year.db.ExecuteQuery(
            "SELECT Titre, Nombre, Operation, CoutTitres, Frais FROM MouvementsTitres "
            "ORDER BY DateOperation");
        while (rows.NextRow())
        {
            const int i = names->Index(rows.GetString(0), true);
            if (i == wxNOT_FOUND)
                continue;
            const int n = rows.GetInt(1, 0);
            const wxString operation = rows.GetString(2);
            if (operation == "Buy" || operation == "No-cost shares addition")
            {
                const double cost = rows.GetDouble(3, 0.0);
                const double fees = rows.GetDouble(4, 0.0);
                (*costs)[i] += cost;
                const int counted = (*quantitiesInAverage)[i];
                // An emptied holding has no average: it stores 0.
                running[i] = counted + n == 0
                                 ? 0.0
                                 : (running[i] * 100.0 * counted + fees + cost) / (counted + n) / 100.0;
                (*averages)[i] = wxString::FromCDouble(running[i], 6);
                (*quantitiesInAverage)[i] = counted + n;
            }
            (*quantities)[i] += n;
        }
    }
}
