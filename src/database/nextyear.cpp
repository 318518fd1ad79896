#include "database/nextyear.h"
#include "foundation/dberror.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>

namespace
{

// The temporary name never ends in ".db", so no list of year files picks it up.
wxString TemporaryName(const wxString& newFile)
{
    return newFile + ".creating";
}

// Pending rows dated from the new year's first day on belong to it; the
// others stay in the source year, whose dates they carry.
const char* const newYearPending = "IFNULL(DateOperation, '') >= ?";
const char* const sourceYearPending = "IFNULL(DateOperation, '') < ?";

void EmptyYearData(const wxString& file, bool clearMemberCards, const wxString& firstDay)
{
    wxSQLite3Database copy;
    OpenDatabase(copy, file, WXSQLITE_OPEN_READWRITE);
    DbTransaction transaction(&copy);
    wxSQLite3Statement earlier =
        copy.PrepareStatement(wxString("DELETE FROM MouvementsEnAttente WHERE ") + sourceYearPending);
    earlier.Bind(1, firstDay);
    earlier.ExecuteUpdate();
    earlier.Finalize();
    copy.ExecuteUpdate("DELETE FROM Mouvements");
    copy.ExecuteUpdate("DELETE FROM MouvementsTitres");
    copy.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial='0',SoldeReel='N' "
                       "WHERE Compte IN (SELECT Compte FROM TousLesComptes "
                       "WHERE Type='Checking' OR Type='Checking Pro')");
    if (clearMemberCards)
        copy.ExecuteUpdate("UPDATE Tiers SET NCarte = ''");
    transaction.Commit();
    copy.Close();
}

} // namespace

NextYearCreation CreateBaseForNextExercise(const wxString& newFile, const wxString& sourceFile,
                                           const wxString& sourceLabel, long firstMonth)
{
    if (wxFileName::Exists(newFile))
        return NextYearCreation::AlreadyExists;
    const wxString newLabel = YearLabelOfFile(newFile);
    if (!wxFileName::FileExists(sourceFile) || newLabel.empty())
        return NextYearCreation::Failed;
    if (newLabel.length() == 4 || firstMonth < 1 || firstMonth > 12)
        firstMonth = 1;
    const wxString firstDay = FirstYearOfLabel(newLabel) + wxString::Format("-%02ld-01", firstMonth);

    wxLogNull quiet; // failures are reported by the result
    const wxString temporary = TemporaryName(newFile);
    bool renamed = false;
    try
    {
        wxSQLite3Database source;
        OpenDatabase(source, sourceFile, WXSQLITE_OPEN_READWRITE);
        // The write lock keeps the source still from the copy to the commit,
        // so the pending rows copied are exactly those removed below.
        DbTransaction transaction(&source, WXSQLITE_TRANSACTION_IMMEDIATE);
        source.ExecuteScalar("SELECT COUNT(*) FROM MouvementsEnAttente");

        if (wxFileName::Exists(temporary))
            wxRemoveFile(temporary);
        if (!wxCopyFile(sourceFile, temporary, true))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "copy failed");
        EmptyYearData(temporary, sourceLabel.Contains("-"), firstDay);

        wxSQLite3Statement moved =
            source.PrepareStatement(wxString("DELETE FROM MouvementsEnAttente WHERE ") + newYearPending);
        moved.Bind(1, firstDay);
        moved.ExecuteUpdate();
        moved.Finalize();
        if (!wxRenameFile(temporary, newFile, false))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "rename failed");
        renamed = true;
        transaction.Commit();
        source.Close();
        return NextYearCreation::Created;
    }
    catch (const wxSQLite3Exception&)
    {
        // The source's transaction has rolled back; take away what was made.
        if (renamed && wxFileName::FileExists(newFile))
            wxRemoveFile(newFile);
        if (wxFileName::FileExists(temporary))
            wxRemoveFile(temporary);
        if (wxFileName::FileExists(temporary + "-journal"))
            wxRemoveFile(temporary + "-journal");
        return NextYearCreation::Failed;
    }
}

wxString NextYearCreationReport(const wxString& newLabel, const wxString& sourceLabel, bool ask)
{
    wxString report = ask ? _("A new base - Tallora*.db - will be created\n")
                          : _("A new base - Tallora*.db - was created\n");
    report += _("with the same accounts, third parties, payment instruments and categories used "
                "in %.\n\nPending transactions (generated through the 'Repeat' mechanism) $$ "
                "ported to the new base.\n\nIn *, the checking accounts start from an initial balance of "
                "0; the other accounts keep the initial balance they had in %.\n\nMenu entry 'Generation of initial balances' will set the initial balances "
                "of * to the closing balances of % when all the transactions of % are "
                "reconciled.");
    if (ask)
        report += _("Create the base for * ? ");
    report.Replace("$$", ask ? _("will be") : _("were"));
    // Labels hold neither marker, so the order of the replacements is safe.
    report.Replace("*", newLabel);
    report.Replace("%", sourceLabel);
    return report;
}
