#include "database/nextyear.h"
#include "foundation/dberror.h"
#include "database/transaction.h"
#include "database/linkedrows.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "foundation/durablefile.h"

#include <wx/dir.h>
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

// The source year records, in the transaction that takes next year's rows
// out of it, the file that receives them: that commit is the point from
// which the creation must be finished rather than undone.
const char* const creationTable = "YearCreation";

void RecordCreation(wxSQLite3Database& source, const wxString& newFile)
{
    source.ExecuteUpdate(wxString("CREATE TABLE IF NOT EXISTS ") + creationTable + " (NewFile TEXT)");
    wxSQLite3Statement record =
        source.PrepareStatement(wxString("INSERT INTO ") + creationTable + " (NewFile) VALUES (?)");
    record.Bind(1, wxFileName(newFile).GetFullName());
    record.ExecuteUpdate();
}

bool CreationRecorded(const wxString& sourceFile, const wxString& newFile)
{
    wxSQLite3Database source;
    OpenDatabase(source, sourceFile, WXSQLITE_OPEN_READWRITE);
    if (!source.TableExists(creationTable))
        return false;
    wxSQLite3Statement find =
        source.PrepareStatement(wxString("SELECT 1 FROM ") + creationTable + " WHERE NewFile = ?");
    find.Bind(1, wxFileName(newFile).GetFullName());
    wxSQLite3ResultSet rows = find.ExecuteQuery();
    return rows.NextRow();
}

void ClearCreationRecord(const wxString& sourceFile)
{
    wxSQLite3Database source;
    OpenDatabase(source, sourceFile, WXSQLITE_OPEN_READWRITE);
    if (source.TableExists(creationTable))
        source.ExecuteUpdate(wxString("DROP TABLE ") + creationTable);
}

// Removes what an unfinished creation of newFile left beside it.
void RemoveLeftovers(const wxString& newFile)
{
    const wxString temporary = TemporaryName(newFile);
    for (const wxString& file : {temporary, temporary + "-journal", temporary + ".part"})
        if (wxFileName::FileExists(file))
            wxRemoveFile(file);
}

// Deletes the rows of table not in keep (numbers read from the same file).
void KeepOnly(wxSQLite3Database& db, const wxString& table, const std::vector<wxLongLong>& keep)
{
    db.ExecuteUpdate("DELETE FROM " + table + " WHERE NOT " + linked::OrdinalIn(keep));
}

void EmptyYearData(const wxString& file, bool clearMemberCards, const wxString& firstDay)
{
    wxSQLite3Database copy;
    OpenDatabase(copy, file, WXSQLITE_OPEN_READWRITE);
    DbTransaction transaction(&copy);
    // Next year keeps what belongs to it, whole groups placed by their bank
    // line, booked rows as well as pending ones (as the update moves them),
    // so that no group or transfer is split between the two files.
    const linked::YearRows next = linked::RowsPlacedFrom(copy, firstDay);
    KeepOnly(copy, "MouvementsEnAttente", next.pending);
    KeepOnly(copy, "Mouvements", next.booked);
    copy.ExecuteUpdate("DELETE FROM MouvementsTitres");
    copy.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial='0',SoldeReel='N' "
                       "WHERE Compte IN (SELECT Compte FROM TousLesComptes "
                       "WHERE Type='Checking' OR Type='Checking Pro')");
    if (clearMemberCards)
        copy.ExecuteUpdate("UPDATE Tiers SET NCarte = ''");
    if (copy.TableExists(creationTable))
        copy.ExecuteUpdate(wxString("DROP TABLE ") + creationTable);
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
    bool committed = false;
    try
    {
        // A creation stopped after its commit point is finished first.
        FinishYearCreation(newFile, sourceFile);
        if (wxFileName::Exists(newFile))
            return NextYearCreation::AlreadyExists;

        wxSQLite3Database source;
        OpenDatabase(source, sourceFile, WXSQLITE_OPEN_READWRITE);
        // The write lock keeps the source still from the copy to the commit,
        // so the rows copied are exactly those removed below.
        DbTransaction transaction(&source, WXSQLITE_TRANSACTION_IMMEDIATE);
        source.ExecuteScalar("SELECT COUNT(*) FROM MouvementsEnAttente");

        RemoveLeftovers(newFile);
        // On the disk, whole, before the source lets go of anything.
        if (!CopyFileDurably(sourceFile, temporary))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "copy failed");
        EmptyYearData(temporary, sourceLabel.Contains("-"), firstDay);

        const linked::YearRows moved = linked::RowsPlacedFrom(source, firstDay);
        source.ExecuteUpdate("DELETE FROM MouvementsEnAttente WHERE " + linked::OrdinalIn(moved.pending));
        source.ExecuteUpdate("DELETE FROM Mouvements WHERE " + linked::OrdinalIn(moved.booked));
        RecordCreation(source, newFile);
        transaction.Commit();
        committed = true;
        source.Close();
        FinishYearCreation(newFile, sourceFile);
        return wxFileName::FileExists(newFile) ? NextYearCreation::Created : NextYearCreation::Failed;
    }
    catch (const wxSQLite3Exception&)
    {
        // Before the commit the source's transaction has rolled back; take
        // away what was made. After it the next start finishes the creation.
        if (!committed)
            RemoveLeftovers(newFile);
        return NextYearCreation::Failed;
    }
}

void FinishYearCreation(const wxString& newFile, const wxString& sourceFile)
{
    if (!wxFileName::FileExists(sourceFile))
        return;
    const bool recorded = CreationRecorded(sourceFile, newFile);
    const wxString temporary = TemporaryName(newFile);
    if (recorded && !wxFileName::Exists(newFile) && wxFileName::FileExists(temporary))
    {
        // The new file was whole and synced before the source's commit: it
        // only lacks its name.
        if (!wxRenameFile(temporary, newFile, false))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "rename failed");
        if (!SyncFolder(FolderOf(newFile)))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "folder not synced");
    }
    if (!recorded)
        RemoveLeftovers(newFile);
    else if (wxFileName::FileExists(newFile))
        ClearCreationRecord(sourceFile);
}

namespace
{

// The new files a year file records as being created from it, and whether
// the file is in this version's shape.
wxArrayString RecordedCreations(const wxString& yearFile, bool* current)
{
    wxArrayString names;
    // Read-write: a stop may have left a journal to roll back first.
    wxSQLite3Database source;
    OpenDatabase(source, yearFile, WXSQLITE_OPEN_READWRITE);
    *current = YearFileVersion(source) == kYearFileVersion;
    if (!source.TableExists(creationTable))
        return names;
    wxSQLite3ResultSet rows = source.ExecuteQuery(wxString("SELECT NewFile FROM ") + creationTable);
    while (rows.NextRow())
        names.Add(rows.GetAsString(0));
    return names;
}

} // namespace

wxArrayString FinishYearCreations(const wxString& folder)
{
    wxArrayString current;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    const wxArrayString years = YearFilesOf(files);
    // Creations past their commit point, recorded in their source...
    for (const wxString& source : years)
    {
        try
        {
            bool shaped = false;
            for (const wxString& name : RecordedCreations(source, &shaped))
                FinishYearCreation(wxFileName(source).GetPathWithSep() + name, source);
            if (shaped)
                current.Add(source);
        }
        catch (const wxSQLite3Exception&)
        {
            // Left as it is: the next start tries again.
        }
    }
    // ...and what the others left beside their new file.
    for (const wxString& file : files)
    {
        const int at = file.Find(".db.creating");
        if (at == wxNOT_FOUND || !wxFileName::FileExists(file))
            continue;
        const wxString newFile = file.Left(at + 3);
        const wxString label = YearLabelOfFile(newFile);
        if (label.empty())
            continue;
        try
        {
            FinishYearCreation(newFile, LatestYearFileBefore(years, label));
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }
    return current;
}

wxString NextYearCreationReport(const wxString& newLabel, const wxString& sourceLabel, bool ask)
{
    wxString report = ask ? _("A new base - Tallora*.db - will be created\n")
                          : _("A new base - Tallora*.db - was created\n");
    report += _("with the same accounts, third parties, payment instruments and categories used "
                "in %.\n\nPending transactions (generated through the 'Repeat' mechanism) $$ "
                "ported to the new base.\n\nIn *, the checking accounts start from an initial balance of "
                "0; the other accounts keep the initial balance they had in %.\n\nWith * open, the menu entry "
                "'Management > New year > Generate opening balances of *' sets the opening balances of * to "
                "the closing balances of %.");
    if (ask)
        report += _("Create the base for * ? ");
    report.Replace("$$", ask ? _("will be") : _("were"));
    // Labels hold neither marker, so the order of the replacements is safe.
    report.Replace("*", newLabel);
    report.Replace("%", sourceLabel);
    return report;
}
