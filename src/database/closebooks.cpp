#include "database/closebooks.h"

#include "database/attached.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

#include <wx/datetime.h>
#include <wx/filename.h>

long CloseBooks(wxSQLite3Database* yearDb, const wxString& lastYearFile, const wxString& firstDay)
{
    // Attaching a missing file would create an empty year file.
    if (!wxFileName::FileExists(lastYearFile))
        return -1;
    long year = 0, month = 0;
    if (firstDay.length() != 10 || !firstDay.Left(4).ToLong(&year) || !firstDay.Mid(5, 2).ToLong(&month) ||
        month < 1 || month > 12)
        return -1;
    // Booked at the end of the open year's first month, as the card debit
    // of the month would be.
    const wxString accounted =
        firstDay.Left(8) + wxString::Format("%02d", static_cast<int>(wxDateTime::GetNumberOfDays(
                                                        static_cast<wxDateTime::Month>(month - 1),
                                                        static_cast<int>(year))));
    try
    {
        AttachedFile lastYear(yearDb, lastYearFile, "LastYearBase");
        const wxString last = lastYear.Schema() + ".Mouvements";
        DbTransaction transaction(yearDb, WXSQLITE_TRANSACTION_IMMEDIATE);

        wxSQLite3Statement redate = yearDb->PrepareStatement(
            "UPDATE " + last + " SET DateOperation = ?1, DateComptabilisation = ?2"
            " WHERE (Instrument = 'Card debit' OR Instrument = 'Card credit')"
            " AND (Rapprochement = '' OR Rapprochement IS NULL)");
        redate.Bind(1, firstDay);
        redate.Bind(2, accounted);
        redate.ExecuteUpdate();
        redate.Finalize();

        wxString columns;
        for (const wxString& column : SharedColumns(yearDb, "main", "LastYearBase", "Mouvements"))
            columns += (columns.empty() ? "" : ",") + QuoteSqlIdentifier(column);
        wxSQLite3Statement copy = yearDb->PrepareStatement("INSERT INTO main.Mouvements (" + columns +
                                                           ") SELECT " + columns + " FROM " + last +
                                                           " WHERE DateOperation = ?1");
        copy.Bind(1, firstDay);
        const long copied = copy.ExecuteUpdate();
        copy.Finalize();

        wxSQLite3Statement remove =
            yearDb->PrepareStatement("DELETE FROM " + last + " WHERE DateOperation = ?1");
        remove.Bind(1, firstDay);
        if (remove.ExecuteUpdate() != copied)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "rows changed while moving");
        remove.Finalize();
        transaction.Commit();
        return copied;
    }
    catch (const wxSQLite3Exception&)
    {
        return -1;
    }
}

int UpdateVersion(wxSQLite3Database* globalDb, const wxString& versionText)
{
    wxSQLite3Statement update = globalDb->PrepareStatement("Update Versions Set Version = ?");
    update.Bind(1, versionText);
    return update.ExecuteUpdate();
}
