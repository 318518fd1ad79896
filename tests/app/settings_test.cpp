// The settings file and the folders around it.

#include "app/settings.h"

#include "app_support.h"
#include "diskfaults.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <functional>
#include <unistd.h>

using apptest::Permissions;
using testsupport::TempDir;

namespace
{

wxString Contents(const wxString& path)
{
    wxString text;
    wxFFile(path, "rb").ReadAll(&text, wxConvUTF8);
    return text;
}

} // namespace

TEST(Settings, FileLivesInTheUsersConfigurationFolder)
{
    EXPECT_EQ(UserConfigFolder() + "/", testsupport::TestHome() + ".config/");
    EXPECT_EQ(SettingsFilePath("Tallora"), testsupport::TestHome() + ".config/Tallora/tallora.ini");
    EXPECT_FALSE(SettingsFilePath("Tallora").StartsWith("/etc"));

    // A relative XDG_CONFIG_HOME is not a configuration folder.
    wxString saved;
    wxGetEnv("XDG_CONFIG_HOME", &saved);
    wxSetEnv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(UserConfigFolder(), wxGetHomeDir() + "/.config");
    wxSetEnv("XDG_CONFIG_HOME", saved);
}

TEST(Settings, WrittenPrivatelyAndReadBack)
{
    TempDir temp;
    const wxString path = temp.File("config/Tallora/tallora.ini");
    ASSERT_TRUE(WriteSettingsFile(path, wxString::FromUTF8("/data/Comptes é/"), "/old/place/"));
    EXPECT_EQ(Permissions(path), 0600);
    EXPECT_EQ(Permissions(temp.File("config")), 0700);
    EXPECT_EQ(Permissions(temp.File("config/Tallora")), 0700);
    EXPECT_EQ(Contents(path), wxString::FromUTF8("/data/Comptes é/\n/old/place/\n"));

    wxString data, purge;
    ASSERT_TRUE(ReadSettingsFile(path, &data, &purge));
    EXPECT_EQ(data, wxString::FromUTF8("/data/Comptes é/"));
    EXPECT_EQ(purge, "/old/place/");

    // Rewritten without a purge: one line, and the purge reads empty.
    ASSERT_TRUE(WriteSettingsFile(path, "/data/", ""));
    EXPECT_EQ(Contents(path), "/data/\n");
    ASSERT_TRUE(ReadSettingsFile(path, &data, &purge));
    EXPECT_EQ(data, "/data/");
    EXPECT_TRUE(purge.empty());
    EXPECT_FALSE(wxFileName::FileExists(path + ".new"));

    EXPECT_FALSE(ReadSettingsFile(temp.File("missing.ini"), &data, &purge));
    EXPECT_TRUE(data.empty());
}

TEST(Settings, FailedWriteLeavesTheOldFile)
{
    TempDir temp;
    const wxString path = temp.File("tallora.ini");
    ASSERT_TRUE(WriteSettingsFile(path, "/data/", ""));
    // The file is written beside the old one first; make that impossible.
    ASSERT_TRUE(wxFileName::Mkdir(path + ".new"));
    EXPECT_FALSE(WriteSettingsFile(path, "/elsewhere/", ""));
    EXPECT_EQ(Contents(path), "/data/\n");
}

TEST(Settings, KeyedLinesAndUnknownLinesAreKept)
{
    TempDir temp;
    const wxString path = temp.File("tallora.ini");
    wxString value = "stale";
    EXPECT_FALSE(ReadSettingsValue(path, "RefreshFolder", &value)); // no file
    EXPECT_TRUE(value.empty());

    // A file of the former two-line shape gains a keyed line after an empty
    // purge line, and still reads as before.
    ASSERT_TRUE(WriteSettingsFile(path, "/data/", ""));
    ASSERT_TRUE(WriteSettingsValue(path, "RefreshFolder", "/data/x=y/"));
    EXPECT_EQ(Contents(path), "/data/\n\nRefreshFolder=/data/x=y/\n");
    EXPECT_EQ(Permissions(path), 0600);
    ASSERT_TRUE(ReadSettingsValue(path, "RefreshFolder", &value));
    EXPECT_EQ(value, "/data/x=y/");
    wxString data, purge;
    ASSERT_TRUE(ReadSettingsFile(path, &data, &purge));
    EXPECT_EQ(data, "/data/");
    EXPECT_TRUE(purge.empty());

    // A line written by a later version, and the folders rewritten: every
    // other line stays where it was.
    {
        wxFFile out(path, "a");
        out.Write(wxString("Unknown line\nOther=1\n"));
    }
    ASSERT_TRUE(WriteSettingsFile(path, "/new/", "/old/"));
    ASSERT_TRUE(WriteSettingsValue(path, "RefreshFolder", "/r/"));
    ASSERT_TRUE(WriteSettingsValue(path, "Added", ""));
    EXPECT_EQ(Contents(path), "/new/\n/old/\nRefreshFolder=/r/\nUnknown line\nOther=1\nAdded=\n");
    ASSERT_TRUE(ReadSettingsValue(path, "Added", &value));
    EXPECT_TRUE(value.empty());
    EXPECT_FALSE(ReadSettingsValue(path, "Unknown line", &value));
    EXPECT_FALSE(ReadSettingsValue(path, "Refresh", &value));

    // The folder lines are never read as keyed lines.
    ASSERT_TRUE(WriteSettingsFile(path, "/a=b/", "/c=d/"));
    EXPECT_FALSE(ReadSettingsValue(path, "/a", &value));
    EXPECT_FALSE(ReadSettingsValue(path, "/c", &value));
    ASSERT_TRUE(WriteSettingsValue(path, "/a", "z"));
    ASSERT_TRUE(ReadSettingsFile(path, &data, &purge));
    EXPECT_EQ(data, "/a=b/");
    EXPECT_EQ(purge, "/c=d/");

    // A value or key that would break the file is refused.
    EXPECT_FALSE(WriteSettingsValue(path, "Key", "two\nlines"));
    EXPECT_FALSE(WriteSettingsValue(path, "K=ey", "v"));
    EXPECT_FALSE(WriteSettingsValue(path, "", "v"));

    // Written into a missing file: empty folder lines, then the value.
    const wxString fresh = temp.File("sub/fresh.ini");
    ASSERT_TRUE(WriteSettingsValue(fresh, "RefreshFolder", "/f/"));
    EXPECT_EQ(Contents(fresh), "\n\nRefreshFolder=/f/\n");
    EXPECT_EQ(Permissions(fresh), 0600);
    ASSERT_TRUE(ReadSettingsFile(fresh, &data, &purge));
    EXPECT_TRUE(data.empty());
}

TEST(Settings, FoldersAndNames)
{
    TempDir temp;
    EXPECT_TRUE(MakePrivateFolder(temp.File("a/b/c")));
    EXPECT_EQ(Permissions(temp.File("a")), 0700);
    EXPECT_EQ(Permissions(temp.File("a/b/c")), 0700);
    EXPECT_TRUE(MakePrivateFolder(temp.File("a/b/c"))); // already there

    EXPECT_EQ(WithTrailingSlash("/x"), "/x/");
    EXPECT_EQ(WithTrailingSlash("/x/"), "/x/");


    wxString saved;
    const bool had = wxGetEnv("USER", &saved);
    wxSetEnv("USER", "someone");
    EXPECT_EQ(CurrentUserName(), "someone");
    wxUnsetEnv("USER");
    EXPECT_FALSE(CurrentUserName().empty());
    if (had)
        wxSetEnv("USER", saved);
}

// Every write of the settings (the folders, a keyed line), into a folder
// that exists or one it must make: at each stop, a crash or a power cut,
// the file reads as before or as after, never torn nor gone once written;
// on a full disk it is as before.
TEST(Settings, EveryWriteIsWholeAtEveryStopAndOnAFullDisk)
{
    TempDir temp;
    const wxString folder = temp.File("config/Tallora");
    const wxString path = folder + "/tallora.ini";
    const wxString earlier = "/home/u/Old/\n\nPurgeCopies=a\n";
    const struct
    {
        const char* what;
        bool fresh; // the folder does not exist yet
        std::function<bool()> write;
    } writes[] = {
        {"the folders", false, [&] { return WriteSettingsFile(path, "/media/u/New/", "/home/u/Old/"); }},
        {"the folders and a keyed line", false,
         [&] { return WriteSettingsFile(path, "/media/u/New/", "/home/u/Old/", "PurgeCopies", "b"); }},
        {"a keyed line", false, [&] { return WriteSettingsValue(path, "Shown", "Main"); }},
        {"the first settings, their folder made", true,
         [&] { return WriteSettingsFile(path, "/media/u/New/", wxString()); }},
    };
    for (const auto& w : writes)
    {
        SCOPED_TRACE(w.what);
        const auto prepare = [&] {
            wxFileName::Rmdir(temp.File("config"), wxPATH_RMDIR_RECURSIVE);
            if (!w.fresh)
            {
                ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
                wxFFile(path, "wb").Write(earlier);
            }
        };
        const wxString none = "<missing>";
        const auto read = [&] { return wxFileName::FileExists(path) ? Contents(path) : none; };
        prepare();
        const wxString before = read();
        ASSERT_TRUE(w.write());
        const wxString after = read();
        testsupport::AtEverySync(prepare, [&] { w.write(); }, [&](int n) {
            const wxString now = read();
            EXPECT_TRUE(now == before || now == after) << now;
            if (n == 0)
            {
                EXPECT_EQ(now, after);
            }
        });
        for (const long long budget : {0LL, 10LL, static_cast<long long>(after.length()) - 1})
        {
            SCOPED_TRACE(budget);
            prepare();
            EXPECT_TRUE(testsupport::RunWithDiskBudget(budget, [&] {
                if (w.write())
                    _exit(1);
            }));
            EXPECT_EQ(read(), before);
        }
    }
}
