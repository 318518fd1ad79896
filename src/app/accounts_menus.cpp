// The report and budget menu items follow what the open fiscal year holds.

#include "app/accounts.h"

#include "foundation/dberror.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

// Decides which report and budget items can be used by probing tables for rows. Transactions in
// the open year, or a January to December year, are enough for the category and payee reports;
// otherwise last year's file is opened, asked for rows from the start month on, and closed. That
// answer is kept in reportsPossible, because the budget report further down needs both it and at
// least one budget row.
void Accounts::CheckMenus(wxSQLite3Database* yearDb)
{
    if (menuBar == nullptr || yearDb == nullptr)
        return;
    // Created on first use and kept in the member; later calls reuse the object and only open and
    // close its file.
    if (lastYearDb == nullptr)
        lastYearDb = new wxSQLite3Database;

    GuardDatabase(this, {yearDb, lastYearDb}, [&]() {
        try
        {
            const int accountCount = yearDb->ExecuteScalar("SELECT COUNT(*) FROM TousLesComptes");

            bool reportsPossible = false;
            bool hasTransactions = false;
            {
                wxSQLite3ResultSet rows = yearDb->ExecuteQuery("SELECT * FROM Mouvements");
                hasTransactions = rows.NextRow();
            }
            const bool calendarYear = exerciseStartMonth == 1 && exerciseEndMonth == 12;
            if (hasTransactions || calendarYear)
            {
                menuBar->Enable(ID_MENUITEM_RAPPORT_PAR_CATEGORIE, true);
                menuBar->Enable(ID_MENUITEM_RAPPORT_PAR_TIERS, true);
                reportsPossible = true;
            }
            else
            {
                // A year that does not run January to December and holds
                // nothing yet: the reports look at last year's file. Only the
                // file name changes, so a folder whose name holds the year
                // stays as it is.
                wxFileName previous(baseFile);
                wxString name = previous.GetFullName();
                // The lower year has to go first. With start year 2024 and last start year 2023,
                // "2024-2025" becomes "2023-2025", then "2023-2024". The other order would give
                // "2024-2024" and then "2023-2023".
                name.Replace(wxString::Format("%ld", exerciseStartYear),
                             wxString::Format("%ld", lastExerciseStartYear));
                name.Replace(wxString::Format("%ld", exerciseStartYear + 1),
                             wxString::Format("%ld", lastExerciseStartYear + 1));
                previous.SetFullName(name);
                if (!previous.FileExists())
                {
                    wxMessageBox(_("Incoherent bases for a non-standard year.\n\nReport abandoned."),
                                 _("Message"), wxOK | wxCENTRE, this);
                    return;
                }
                OpenDatabase(*lastYearDb, previous.GetFullPath(), WXSQLITE_OPEN_READWRITE);
                sqlQuery = "SELECT * FROM Mouvements WHERE DateOperation > 'd*ateDebut'";
                // Day 00 sorts before every real day, so the strict comparison keeps the first of
                // the month: for 2024 and month 4 the bound is "2024-04-00", which "2024-04-01"
                // passes and "2024-03-31" does not.
                sqlQuery.Replace("d*ateDebut", wxString::Format("%ld-%02d-00", currentYear,
                                                               static_cast<int>(exerciseStartMonth)));
                bool lastYearRows = false;
                {
                    // The inner block ends the result set before the database it reads from is
                    // closed.
                    wxSQLite3ResultSet rows = lastYearDb->ExecuteQuery(sqlQuery);
                    lastYearRows = rows.NextRow();
                }
                lastYearDb->Close();
                if (lastYearRows)
                {
                    menuBar->Enable(ID_MENUITEM_RAPPORT_PAR_CATEGORIE, true);
                    menuBar->Enable(ID_MENUITEM_RAPPORT_PAR_TIERS, true);
                    reportsPossible = true;
                }
                else
                {
                    menuBar->Enable(ID_MENUITEM_RAPPORT_BUDGET, false);
                    menuBar->Enable(ID_MENUITEM_RAPPORT_PAR_CATEGORIE, false);
                    menuBar->Enable(ID_MENUITEM_RAPPORT_PAR_TIERS, false);
                }
            }

            if (accountCount < 2)
                menuBar->Enable(ID_MENUITEM_RAPPORT_GLOBAL, false);
            if (!wxFileName::FileExists(lastYearBaseFile))
                menuBar->Enable(ID_MENUITEM_GESTION_BUDGET_CREATE_FROM_LAST_YEAR, false);

            bool hasBudget = false;
            {
                wxSQLite3ResultSet rows = yearDb->ExecuteQuery("SELECT * FROM Budget");
                hasBudget = rows.NextRow();
            }
            if (hasBudget)
            {
                // With budget rows but no possible reports, the item stays disabled as the
                // last-year branch left it.
                if (reportsPossible)
                    menuBar->Enable(ID_MENUITEM_RAPPORT_BUDGET, true);
                menuBar->Enable(ID_MENUITEM_GESTION_BUDGET_MODIFY, true);
            }
            else
            {
                menuBar->Enable(ID_MENUITEM_RAPPORT_BUDGET, false);
                menuBar->Enable(ID_MENUITEM_GESTION_BUDGET_MODIFY, false);
            }
        }
        catch (const wxSQLite3Exception&)
        {
            // Never leave last year's file open behind a failure.
            CloseQuietly(lastYearDb);
            // Passed on so that GuardDatabase, which runs this lambda, still learns of the
            // failure.
            throw;
        }
    });
}
