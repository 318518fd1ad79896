#include "securities/pamp.h"

#include <wx/msgdlg.h>

#include <iomanip>
#include <locale>
#include <sstream>

wxString CNumberText(double value, int decimals)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value;
    return wxString::FromUTF8(out.str());
}

double ReadStoredNumber(const wxString& text)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    number.Replace(",", ".");
    std::istringstream in(number.utf8_string());
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value))
        return 0.0;
    return value;
}

namespace
{

long ReadWhole(const wxString& text)
{
    long value = 0;
    if (text.empty() || !text.ToLong(&value, 10))
        return 0;
    return value;
}

} // namespace

double FoldIntoAverage(wxSQLite3Database* db, const wxString& share, long quantity, long cost,
                       long fees, const wxString& schema)
{
    const wxString table = "\"" + schema + "\".Titres";
    long held = 0;
    long counted = 0;
    double average = 0.0;
    {
        wxSQLite3Statement read =
            db->PrepareStatement("SELECT Nombre, NombrePamp, PAMP FROM " + table + " WHERE Nom=?");
        read.Bind(1, share);
        wxSQLite3ResultSet row = read.ExecuteQuery();
        if (row.NextRow())
        {
            held = row.GetInt64(0, 0).ToLong();
            counted = row.GetInt64(1, 0).ToLong();
            average = ReadStoredNumber(row.GetAsString(2));
        }
    }
    const long newCounted = counted + quantity;
    // Past an emptied holding or average the quotient has no finite value.
    double newAverage = 0.0;
    if (held + quantity != 0 && newCounted > 0)
        newAverage = (static_cast<double>(counted) * average * 100.0 + static_cast<double>(cost) +
                      static_cast<double>(fees)) /
                     static_cast<double>(newCounted * 100);

    wxSQLite3Statement update =
        db->PrepareStatement("UPDATE " + table + " SET NombrePamp=?, PAMP=? WHERE Nom=?");
    update.Bind(1, wxLongLong(newCounted));
    update.Bind(2, CNumberText(newAverage, 6));
    update.Bind(3, share);
    update.ExecuteUpdate();
    return newAverage;
}

double RecalculPAMP(wxSQLite3Database* globalDb, const wxString& share, long quantity, long cost,
                    long fees)
{
    try
    {
        return FoldIntoAverage(globalDb, share, quantity, cost, fees);
    }
    catch (const wxSQLite3Exception&)
    {
        wxMessageBox(_("Update PAMP failed"), _("Message"), wxOK);
        return -1;
    }
}

double RecalculPAMP(wxSQLite3Database* globalDb, const wxString& share, const wxString& quantity,
                    const wxString& cost, const wxString& fees)
{
    return RecalculPAMP(globalDb, share, ReadWhole(quantity), ReadWhole(cost), ReadWhole(fees));
}
