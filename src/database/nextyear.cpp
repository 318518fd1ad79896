#include "database/nextyear.h"
#include "foundation/dberror.h"
#include "database/transaction.h"
#include "database/carried.h"
#include "database/yearline.h"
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

bool CreationRecorded(const wxString& sourceFile, const wxString& newFile, int flags = WXSQLITE_OPEN_READWRITE)
{
    wxSQLite3Database source;
    OpenDatabase(source, sourceFile, flags);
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

// Whether a commit of the creation that reported a failure took place, as
// the source reads once what it left is rolled back.
enum class Committed
{
    Yes,
    No,
    Unknown,
};

Committed CreationCommitted(const wxString& sourceFile, const wxString& newFile)
{
    // A journal still beside the source, its connection closed, is a commit
    // that never ended, as a commit ends when its journal goes: whoever
    // reads the source next rolls it back, so it let go of nothing.
    if (wxFileName::FileExists(sourceFile + "-journal"))
        return Committed::No;
    // Read without writing anything, not even a connection's temporary
    // tables: the disk may be full.
    for (const int flags : {WXSQLITE_OPEN_READONLY, WXSQLITE_OPEN_READWRITE})
    {
        try
        {
            return CreationRecorded(sourceFile, newFile, flags) ? Committed::Yes : Committed::No;
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }
    return Committed::Unknown;
}

// Removes what an unfinished creation of newFile left beside it.
void RemoveLeftovers(const wxString& newFile)
{
    const wxString temporary = TemporaryName(newFile);
    for (const wxString& file : {temporary, temporary + "-journal", temporary + ".part"})
        if (wxFileName::FileExists(file))
            wxRemoveFile(file);
}

void EmptyYearData(const wxString& file, bool clearMemberCards, const yearline::Rows& nextYear)
{
    wxSQLite3Database copy;
    OpenDatabase(copy, file, WXSQLITE_OPEN_READWRITE);
    DbTransaction transaction(&copy);
    // Next year keeps what belongs to it: the rows the source lets go.
    yearline::KeepOnly(copy, nextYear);
    copy.ExecuteUpdate("DELETE FROM MouvementsTitres");
    copy.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial='0' "
                       "WHERE Compte IN (SELECT Compte FROM TousLesComptes "
                       "WHERE Type='Checking' OR Type='Checking Pro')");
    // No opening balance of the new year is the real one yet: each is carried
    // from the closing balance of the source by Generation.
    copy.ExecuteUpdate("UPDATE ComptesCourants SET SoldeReel='N'");
    if (clearMemberCards)
        copy.ExecuteUpdate("UPDATE Tiers SET NCarte = ''");
    for (const wxString& table : {wxString(creationTable), wxString(carried::kFollowRecord)})
        if (copy.TableExists(table))
            copy.ExecuteUpdate("DROP TABLE " + table);
    transaction.Commit();
    copy.Close();
}

} // namespace

NextYearCreation CreateBaseForNextExercise(const wxString& newFile, const wxString& sourceFile,
                                           const wxString& sourceLabel, long firstMonth, wxArrayString* movedBooked)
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
    yearline::Rows moving;
    try
    {
        // A creation recorded earlier is finished first. While its temporary
        // file cannot take its name it holds the only copy of the rows it
        // took from the source: nothing is made over it.
        const CreationFinish earlier = FinishYearCreation(newFile, sourceFile);
        if (wxFileName::Exists(newFile))
            return earlier == CreationFinish::Finished ? NextYearCreation::Created : NextYearCreation::AlreadyExists;
        if (earlier == CreationFinish::NotRenamed)
            return NextYearCreation::EarlierUnfinished;
    }
    catch (const wxSQLite3Exception&)
    {
        // Whether one is recorded cannot be told: nothing is touched.
        return NextYearCreation::Failed;
    }
    bool committing = false;
    try
    {
        wxSQLite3Database source;
        OpenDatabase(source, sourceFile, WXSQLITE_OPEN_READWRITE);
        // The write lock keeps the source still from the copy to the commit,
        // so the rows copied are exactly those removed below.
        DbTransaction transaction(&source, WXSQLITE_TRANSACTION_IMMEDIATE);
        moving = yearline::RowsOfLaterYearsWhole(source, firstDay);

        RemoveLeftovers(newFile);
        // On the disk, whole, before the source lets go of anything.
        if (!CopyFileDurably(sourceFile, temporary))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "copy failed");
        EmptyYearData(temporary, sourceLabel.Contains("-"), moving);

        yearline::Remove(source, moving);
        RecordCreation(source, newFile);
        committing = true;
        transaction.Commit();
        source.Close();
    }
    catch (const wxSQLite3Exception&)
    {
        // Before its commit the source is as it was: what was made goes. A
        // commit that reports a failure may have taken place all the same (a
        // sync failing after the journal went): the source decides.
        const Committed committed = committing ? CreationCommitted(sourceFile, newFile) : Committed::No;
        if (committed == Committed::Unknown)
            return NextYearCreation::Unfinished; // the next start decides, from the record
        if (committed == Committed::No)
        {
            RemoveLeftovers(newFile);
            return NextYearCreation::Failed;
        }
    }
    if (movedBooked != nullptr)
    {
        movedBooked->Clear();
        for (const wxLongLong& ordinal : moving.booked)
            movedBooked->Add(ordinal.ToString());
    }
    // Past the commit the creation has happened: the new file takes its
    // name now, or at the next start (its record stays in the source).
    try
    {
        FinishYearCreation(newFile, sourceFile);
    }
    catch (const wxSQLite3Exception&)
    {
    }
    return wxFileName::FileExists(newFile) ? NextYearCreation::Created : NextYearCreation::Unfinished;
}

CreationFinish FinishYearCreation(const wxString& newFile, const wxString& sourceFile)
{
    wxLogNull quiet; // what cannot be finished is told by the result
    if (!wxFileName::FileExists(sourceFile))
        return CreationFinish::Nothing;
    const bool recorded = CreationRecorded(sourceFile, newFile);
    const wxString temporary = TemporaryName(newFile);
    if (!recorded)
    {
        RemoveLeftovers(newFile);
        return CreationFinish::Nothing;
    }
    if (!wxFileName::Exists(newFile))
    {
        // The new file was whole and synced before the source's commit: it
        // only lacks its name.
        if (!wxFileName::FileExists(temporary))
            return CreationFinish::NewFileMissing;
        if (!wxRenameFile(temporary, newFile, false))
            return CreationFinish::NotRenamed;
        if (!SyncFolder(FolderOf(newFile)))
            return CreationFinish::NotRenamed;
    }
    if (!wxFileName::FileExists(newFile))
        return CreationFinish::NewFileMissing;
    ClearCreationRecord(sourceFile);
    return CreationFinish::Finished;
}

namespace
{

// The new files a year file records as being created from it, whether the
// file is in this version's shape, and whether it records a follow of
// carried balances that a stop cut short.
wxArrayString RecordedCreations(const wxString& yearFile, bool* current, bool* follow)
{
    wxArrayString names;
    // Read-write: a stop may have left a journal to roll back first.
    wxSQLite3Database source;
    OpenDatabase(source, yearFile, WXSQLITE_OPEN_READWRITE);
    *current = YearFileVersion(source) == kYearFileVersion;
    *follow = source.TableExists(carried::kFollowRecord);
    if (!source.TableExists(creationTable))
        return names;
    wxSQLite3ResultSet rows = source.ExecuteQuery(wxString("SELECT NewFile FROM ") + creationTable);
    while (rows.NextRow())
        names.Add(rows.GetAsString(0));
    return names;
}

// Why a creation is left unfinished, as the start says it.
wxString Unfinished(const wxString& newFile, const wxString& why)
{
    return wxFileName(newFile).GetFullName() + ": " + why;
}

wxString WhyUnfinished(CreationFinish finish)
{
    switch (finish)
    {
    case CreationFinish::NewFileMissing:
        return _("its new file is missing");
    case CreationFinish::NotRenamed:
        return _("its new file could not take its name");
    default:
        return wxString();
    }
}

} // namespace

wxArrayString FinishYearCreations(const wxString& folder, StartFindings* findings)
{
    wxArrayString current;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    const wxArrayString years = YearFilesOf(files);
    StartFindings found;
    // The new files whose creation was looked at from its record: their
    // temporary file is theirs, not a leftover.
    wxArrayString recorded;
    const auto tell = [&](const wxString& newFile, CreationFinish finish) {
        const wxString why = WhyUnfinished(finish);
        if (!why.empty())
            found.unfinished.Add(Unfinished(newFile, why));
        if (finish == CreationFinish::NotRenamed)
            found.waiting.Add(newFile);
    };
    // Creations past their commit point, recorded in their source...
    for (const wxString& source : years)
    {
        try
        {
            bool shaped = false, follow = false;
            for (const wxString& name : RecordedCreations(source, &shaped, &follow))
            {
                const wxString newFile = wxFileName(source).GetPathWithSep() + name;
                recorded.Add(newFile);
                tell(newFile, FinishYearCreation(newFile, source));
            }
            if (shaped)
                current.Add(source);
            if (follow)
                found.follows.Add(source);
        }
        catch (const wxSQLite3Exception&)
        {
            // A file that cannot be read is named by the start's upgrade.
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
        if (label.empty() || recorded.Index(newFile) != wxNOT_FOUND)
            continue;
        const wxString source = LatestYearFileBefore(years, label);
        try
        {
            tell(newFile, FinishYearCreation(newFile, source));
        }
        catch (const wxSQLite3Exception&)
        {
            // Whether the source let go of next year's rows cannot be told.
            wxString why = _("the year file it is made from, %s, cannot be read");
            why.Replace("%s", wxFileName(source).GetFullName());
            found.unfinished.Add(Unfinished(newFile, why));
            found.waiting.Add(newFile);
        }
    }
    if (findings != nullptr)
        *findings = found;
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

wxString NextYearCreationTrouble(NextYearCreation made, const wxString& newLabel)
{
    wxString text;
    switch (made)
    {
    case NextYearCreation::Unfinished:
        text = _("The base for * was made, but its file could not take its name yet; the next start "
                 "gives it. Until then, the transactions it took from this year are out of sight.");
        break;
    case NextYearCreation::EarlierUnfinished:
        text = _("The base for * was made earlier, but its file still cannot take its name; nothing was made "
                 "again and nothing was removed. The next start tries again; until then, the transactions it "
                 "took from the year before are out of sight.");
        break;
    case NextYearCreation::Failed:
        text = _("Create base for year plus 1 failed");
        break;
    default:
        break;
    }
    text.Replace("*", newLabel);
    return text;
}
