// A file replaced or copied is whole at any stop and on a full disk: the old
// content or the new, never a part, and no copy takes its name unfinished.

#include "foundation/durablefile.h"
#include "foundation/dberror.h"

#include "diskfaults.h"
#include "harness.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <unistd.h>

namespace
{

std::string Read(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString content;
    if (!file.IsOpened() || !file.ReadAll(&content, wxConvISO8859_1))
        return "<missing>";
    return std::string(content.mb_str(wxConvISO8859_1));
}

void Write(const wxString& path, const std::string& content)
{
    wxFFile file(path, "wb");
    file.Write(content.data(), content.size());
}

const std::string kOld(5000, 'o');
const std::string kNew(70000, 'n');

} // namespace

TEST(DurableFile, AReplacedFileIsOldOrNewAtEverySync)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("results.csv");
    const int syncs = testsupport::AtEverySync([&] { Write(path, kOld); },
                                               [&] { ReplaceFileContent(path, kNew.data(), kNew.size()); },
                                               [&](int n) {
                                                   const std::string now = Read(path);
                                                   EXPECT_TRUE(now == kOld || now == kNew) << now.size();
                                                   if (n == 0)
                                                   {
                                                       EXPECT_EQ(now, kNew);
                                                   }
                                               });
    EXPECT_EQ(syncs, 2) << "the file, then its folder";
}

TEST(DurableFile, AFullDiskLeavesTheOldContentAndNoTemporaryFile)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("results.csv");
    for (const long long budget : {0LL, 4096LL, 69999LL})
    {
        SCOPED_TRACE(budget);
        Write(path, kOld);
        EXPECT_TRUE(testsupport::RunWithDiskBudget(budget, [&] {
            if (ReplaceFileContent(path, kNew.data(), kNew.size()))
                _exit(1);
        }));
        EXPECT_EQ(Read(path), kOld);
        EXPECT_FALSE(wxFileName::Exists(path + ".new"));
    }
}

TEST(DurableFile, ACopyTakesItsNameOnlyWhole)
{
    testsupport::TempDir from, to;
    Write(from.File("Tallora2026.db"), kNew);
    const wxString copy = to.File("Tallora2026.db");
    testsupport::AtEverySync([&] {
        if (wxFileName::Exists(copy))
            wxRemoveFile(copy);
    },
                             [&] { CopyFileDurably(from.File("Tallora2026.db"), copy); },
                             [&](int n) {
                                 if (wxFileName::Exists(copy) || n == 0)
                                 {
                                     EXPECT_EQ(Read(copy), kNew);
                                 }
                             });
    EXPECT_FALSE(CopyFileDurably(from.File("missing.db"), copy));
    EXPECT_EQ(Read(copy), kNew);
    EXPECT_TRUE(testsupport::RunWithDiskBudget(1000, [&] {
        if (CopyFileDurably(from.File("Tallora2026.db"), to.File("other.db")))
            _exit(1);
    }));
    EXPECT_FALSE(wxFileName::Exists(to.File("other.db")));
    EXPECT_FALSE(wxFileName::Exists(to.File("other.db.part")));
}

// The stand-ins see SQLite's own commits, so a sweep stops inside them too.
TEST(DurableFile, SqliteCommitsAreSyncPoints)
{
    testsupport::TempDir temp;
    wxSQLite3Database db;
    db.Open(temp.File("year.db"));
    const int before = testsupport::SyncsSoFar();
    db.ExecuteUpdate("CREATE TABLE T (A)");
    EXPECT_GT(testsupport::SyncsSoFar(), before);
}

// The power cut of the stand-ins keeps a name only where its folder was
// synced after it took it: a rename, a creation, an unlink and a new folder
// are undone otherwise, and kept once the folder is synced.
TEST(DurableFile, APowerCutUndoesTheNamesNoFolderSyncKept)
{
    testsupport::TempDir temp;
    const wxString old = temp.File("old.txt"), gone = temp.File("gone.txt"), made = temp.File("made.txt");
    const wxString folder = temp.File("sub");
    for (const bool synced : {false, true})
    {
        SCOPED_TRACE(synced ? "folder synced" : "folder not synced");
        for (const wxString& file : {old, gone, made, folder + "/inner.txt", temp.File("renamed.txt")})
            if (wxFileName::FileExists(file))
                wxRemoveFile(file);
        if (wxFileName::DirExists(folder))
            wxFileName::Rmdir(folder);
        Write(old, kOld);
        Write(gone, kOld);
        SyncFile(old);
        SyncFile(gone);
        SyncFolder(temp.Path());
        EXPECT_FALSE(testsupport::StopsAtSync(
            1000,
            [&] {
                wxRenameFile(old, temp.File("renamed.txt"));
                wxRemoveFile(gone);
                Write(made, kNew);
                SyncFile(made);
                wxFileName::Mkdir(folder);
                Write(folder + "/inner.txt", kNew);
                SyncFile(folder + "/inner.txt");
                SyncFolder(folder);
                if (synced)
                    SyncFolder(temp.Path());
            },
            true));
        EXPECT_EQ(Read(old), synced ? "<missing>" : kOld);
        EXPECT_EQ(Read(temp.File("renamed.txt")), synced ? kOld : "<missing>");
        EXPECT_EQ(Read(gone), synced ? "<missing>" : kOld);
        EXPECT_EQ(Read(made), synced ? kNew : "<missing>");
        EXPECT_EQ(Read(folder + "/inner.txt"), synced ? kNew : "<missing>");
        EXPECT_EQ(wxFileName::DirExists(folder), synced);
    }
}

// A commit is on the disk when it returns: SQLite syncs the folder once its
// journal is gone, or a power cut would bring the journal back and the next
// opening would roll the commit back.
TEST(DurableFile, ACommitOutlastsAPowerCutRightAfterIt)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("year.db");
    EXPECT_FALSE(testsupport::StopsAtSync(
        1000,
        [&] {
            wxSQLite3Database db;
            OpenDatabase(db, path);
            db.ExecuteUpdate("CREATE TABLE T (A)");
            db.ExecuteUpdate("INSERT INTO T VALUES (1)");
            db.Close();
        },
        true));
    wxSQLite3Database db;
    OpenDatabase(db, path);
    EXPECT_EQ(db.ExecuteScalar("SELECT COUNT(*) FROM T"), 1);
}
