#include "database/closebooks.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "database/yearfiles.h"

#include <wx/datetime.h>
#include <wx/filename.h>

long CloseBooks(wxSQLite3Database* yearDb, const wxString& lastYearFile, const wxString& firstDay,
               wxArrayString* renamedReferences)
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
        DbTransaction transaction(yearDb, WXSQLITE_TRANSACTION_IMMEDIATE);

        // The open card rows, and those already dated firstDay; a composite
        // moves whole or stays whole, as its bank line decides.
        yearline::Rows redated;
        yearline::MoveRequest move;
        move.from = "LastYearBase";
        move.to = "main";
        move.rows = yearline::RowsClosingTheBooks(*yearDb, "LastYearBase", firstDay, &redated);
        move.landBooked = true;

        // Those moved as open card rows take the new year's dates.
        wxSQLite3Statement redate = yearDb->PrepareStatement(
            "UPDATE " + lastYear.Schema() + ".Mouvements SET DateOperation = ?1, DateComptabilisation = ?2 WHERE " +
            linked::OrdinalIn(redated.booked));
        redate.Bind(1, firstDay);
        redate.Bind(2, accounted);
        redate.ExecuteUpdate();
        redate.Finalize();

        const yearline::MoveResult moved = yearline::MoveRows(*yearDb, move);
        if (renamedReferences != nullptr)
            *renamedReferences = moved.renamedReferences;
        transaction.Commit();
        return moved.moved;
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
