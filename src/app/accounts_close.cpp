// Closing the program: the one question that can keep it running (ticked
// reconciliation marks), then the databases are closed and the frame goes.

#include "app/accounts.h"

#include "app/information.h"
#include "foundation/dberror.h"
#include "update/newversion.h"

#include <wx/html/helpctrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace
{

// Closes a connection whatever happens; a failure here must not stop the
// program from ending.
void CloseQuietly(wxSQLite3Database* connection)
{
    if (connection == nullptr || !connection->IsOpen())
        return;
    try
    {
        connection->Close();
    }
    catch (const wxSQLite3Exception&)
    {
    }
}

} // namespace

void Accounts::OnCloseWindow(wxCloseEvent&)
{
    CloseApplication();
}

void Accounts::CloseApplication()
{
    CloseOpenReports();

    if (nbRapprochesNonValides > 0)
    {
        answer = wxMessageBox(_("There are reconciled transactions which have not been validated.\n\n"
                                "Should they be validated before closing the application?"),
                              wxEmptyString, wxYES_NO | wxCANCEL, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES)
        {
            // The marks name the month before this one ("R-00" in January).
            const wxString mark = wxString::Format("R-%02d", static_cast<int>(currentMonth - 1));
            wxArrayString accounts = consolidatedMembers;
            if (accounts.empty())
                accounts.Add(compte);
            wxString condition;
            for (size_t i = 0; i < accounts.size(); ++i)
                condition += i == 0 ? "Compte=?" : " OR Compte=?";
            sqlQuery = "UPDATE Mouvements SET Rapprochement = ? WHERE (" + condition +
                       ") AND Rapprochement = 'r'";
            // A failed validation keeps the program open with its marks, so
            // that the user can try again or close without validating.
            const bool validated = GuardDatabase(this, {db}, [&]() {
                wxSQLite3Statement statement = db->PrepareStatement(sqlQuery);
                statement.Bind(1, mark);
                for (size_t i = 0; i < accounts.size(); ++i)
                    statement.Bind(static_cast<int>(i) + 2, accounts[i]);
                statement.ExecuteUpdate();
            });
            if (!validated)
                return;
            // The window goes now: the account is not shown again.
        }
    }

    ReleaseResources();
    Destroy();
}

void Accounts::ReleaseResources()
{
    // No update check outlives the databases.
    timerNewVersion.Stop();
    if (newVersion != nullptr)
        newVersion->StopRequest();

    // The reconciliation window's data-transfer object is released here once
    // the reconciliation subsystem creates it.

    delete helpController;
    helpController = nullptr;

    delete locale;
    locale = nullptr;

    FinalizeResultSets();

    if (globalDb != nullptr)
    {
        CloseQuietly(globalDb);
        delete globalDb;
        globalDb = nullptr;
    }

    delete windowInformation;
    windowInformation = nullptr;

    if (db != nullptr)
    {
        if (db->IsOpen())
        {
            // Work tables left behind by old schema upgrades.
            GuardDatabase(this, {db}, [&]() {
                for (const char* table : {"InstrumentsOld", "MouvementsTitresOld", "DetailNoteDeFrais"})
                    if (db->TableExists(table))
                        db->ExecuteUpdate(wxString("DROP TABLE ") + table);
            });
            CloseQuietly(db);
        }
        delete db;
        db = nullptr;
    }

    if (lastYearDb != nullptr)
    {
        CloseQuietly(lastYearDb);
        delete lastYearDb;
        lastYearDb = nullptr;
    }
}

void Accounts::FinalizeResultSets()
{
    for (wxSQLite3ResultSet* rows : {&resultSetStart, &resultSet, &resultSetCompte, &resultSetDelete, &encoursCarteRows})
    {
        try
        {
            rows->Finalize();
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }
}
