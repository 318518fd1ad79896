// Closing the program: the one question that can keep it running (ticked
// reconciliation marks), then the databases are closed and the frame goes.

#include "app/accounts.h"

#include "app/information.h"
#include "foundation/dberror.h"
#include "reports/reportdtx.h"
#include "reconciliation/rapprochement.h"
#include "reconciliation/rapprochementdtx.h"
#include "reconciliation/shownmarks.h"
#include "reconciliation/statementperiod.h"
#include "update/newversion.h"
#include "update/versioncheck.h"

#include <wx/html/helpctrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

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
                              _("Message"), wxYES_NO | wxCANCEL, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES)
        {
            // The marks name the month before this one (12 in January), in
            // the file each shown row came from. A failed validation keeps
            // the program open with its marks, so that the user can try
            // again or close without validating.
            const bool validated = GuardDatabase(
                this, {db}, [&]() { MarkShownTicks(*this, ValidationMarkOfPreviousMonth(todayIso)); });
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
    delete dtxReport;
    dtxReport = nullptr;
    delete versionCheck;
    versionCheck = nullptr;
    if (newVersion != nullptr)
        newVersion->StopRequest();

    // The matching window goes with its connection before the frame's.
    if (dialogRapprochement != nullptr)
    {
        dialogRapprochement->CloseYearDatabase();
        dialogRapprochement->Destroy();
        dialogRapprochement = nullptr;
    }
    delete dtxRapprochement;
    dtxRapprochement = nullptr;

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
