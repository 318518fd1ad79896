// A file replaced or copied is whole at any stop and on a full disk: the old
// content or the new, never a part, and no copy takes its name unfinished.

#include "foundation/durablefile.h"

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
