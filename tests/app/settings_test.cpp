// The settings file and the folders around it.

#include "app/settings.h"

#include "app_support.h"

#include <wx/ffile.h>
#include <wx/filename.h>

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
