#include "database/closebooks.h"

#include "database/attached.h"
#include "database/linkedrows.h"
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
        const wxString schema = lastYear.Schema();
        const wxString last = schema + ".Mouvements";
        DbTransaction transaction(yearDb, WXSQLITE_TRANSACTION_IMMEDIATE);

        // The open card rows, and those already dated firstDay; a composite
        // moves whole or stays whole, as its bank line decides.
        const wxString openCard = "(Instrument = 'Card debit' OR Instrument = 'Card credit') AND "
                                  "IFNULL(Rapprochement, '') = ''";
        std::vector<wxLongLong> moving;
        {
            wxSQLite3Statement select = yearDb->PrepareStatement(
                "SELECT Ordinal FROM " + last + " WHERE " +
                linked::PlacingTest("(" + openCard + ") OR DateOperation = ?1", schema) + " ORDER BY Ordinal");
            select.Bind(1, firstDay);
            wxSQLite3ResultSet rows = select.ExecuteQuery();
            while (rows.NextRow())
                moving.push_back(rows.GetInt64(0));
        }
        const wxString moved = linked::OrdinalIn(moving);

        // Those moved as open card rows take the new year's dates.
        wxSQLite3Statement redate = yearDb->PrepareStatement(
            "UPDATE " + last + " SET DateOperation = ?1, DateComptabilisation = ?2 WHERE " + moved + " AND " +
            linked::PlacingTest(openCard, schema));
        redate.Bind(1, firstDay);
        redate.Bind(2, accounted);
        redate.ExecuteUpdate();
        redate.Finalize();

        wxString columns;
        for (const wxString& column : SharedColumns(yearDb, "main", "LastYearBase", "Mouvements"))
            columns += (columns.empty() ? "" : ",") + QuoteSqlIdentifier(column);
        const long copied = yearDb->ExecuteUpdate("INSERT INTO main.Mouvements (" + columns + ") SELECT " + columns +
                                                  " FROM " + last + " WHERE " + moved);
        if (yearDb->ExecuteUpdate("DELETE FROM " + last + " WHERE " + moved) != copied ||
            copied != static_cast<long>(moving.size()))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "rows changed while moving");

        // An opening balance already carried from last year counted these
        // rows there; they now count here, so it no longer does.
        yearDb->ExecuteUpdate(
            "UPDATE main.ComptesCourants SET SoldeInitial = CAST(IFNULL(SoldeInitial, 0) + (SELECT "
            "TOTAL(CASE WHEN m.DebitCredit = 'D' THEN m.Montant ELSE -m.Montant END) FROM main.Mouvements m "
            "WHERE m.Compte = ComptesCourants.Compte AND m." + moved + " AND " + linked::kNotElementSql +
            ") AS INTEGER) WHERE SoldeReel = 'Y' AND Compte IN (SELECT Compte FROM main.Mouvements WHERE " + moved +
            ")");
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
