// The archive tar reads is on the disk under its name before tar starts, and
// the unpacked new version is before the program says it is ready: at a
// power cut right after, each is there whole; a sync that fails is a failed
// preparation or unpacking, the archive deleted and the folder removed.

#include "diskfaults.h"
#include "filebytes.h"
#include "harness.h"

#include "update/unpack.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <sys/stat.h>

TEST(Unpack, TheNewVersionIsOnTheDiskBeforeItIsSaidReady)
{
    testsupport::TempDir temp;
    const wxString archive = temp.File("Tallora0302.tar.gz");
    const wxString folder = temp.File("Tallora0302");
    const std::string program(30000, 'p');
    const std::string help = "help pages\n";
    // What tar leaves: files in the system's cache, never synced.
    const auto unpackAsTarDoes = [&] {
        ::mkdir(folder.fn_str(), 0755);
        ::mkdir((folder + "/help").fn_str(), 0755);
        testsupport::WriteFileBytes(folder + "/tallora", program);
        testsupport::WriteFileBytes(folder + "/help/index.html", help);
    };
    const auto finish = [&] {
        unpackAsTarDoes();
        return FinishUnpack(archive, folder, 0).result == UnpackResult::Unpacked ? 0 : 1;
    };
    const auto prepare = [&] {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        testsupport::WriteFileBytes(archive, "archive");
    };
    const int syncs = testsupport::AtEverySync(prepare, [&] { finish(); }, [&](int n) {
        if (n != 0)
            return; // not said ready yet: nothing is promised
        EXPECT_EQ(testsupport::FileBytes(folder + "/tallora"), program);
        EXPECT_EQ(testsupport::FileBytes(folder + "/help/index.html"), help);
        EXPECT_FALSE(wxFileName::FileExists(archive));
    });
    EXPECT_GE(syncs, 4) << "each file, each folder and the folder that holds them";

    for (int n = 1; n <= syncs; ++n)
    {
        SCOPED_TRACE(n);
        prepare();
        EXPECT_EQ(testsupport::WithFailedSync(n, finish), 1);
        EXPECT_FALSE(wxFileName::DirExists(folder)) << "a folder not known whole is removed";
    }
    prepare();
    EXPECT_EQ(finish(), 0);
}

TEST(Unpack, TheArchiveIsOnTheDiskBeforeTarReadsIt)
{
    testsupport::TempDir temp;
    const wxString downloaded = temp.File("download-1.tmp");
    const wxString archive = temp.File("Tallora0302.tar.gz");
    const wxString folder = temp.File("Tallora0302");
    const std::string bytes(30000, 'a');
    const auto prepare = [&] {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        for (const wxString& file : {downloaded, archive})
            if (wxFileName::FileExists(file))
                wxRemoveFile(file);
    };
    // The download as the request leaves it (written, never synced) in the
    // desktop folder, renamed to the archive's own name, then prepared.
    const auto work = [&] {
        testsupport::WriteFileBytes(downloaded, bytes);
        if (!wxRenameFile(downloaded, archive, false))
            return 2;
        const UnpackOutcome prepared = PrepareUnpack(archive, "digest", "digest", temp.Path(), "Tallora0302");
        return prepared.result == UnpackResult::Unpacked && prepared.folder == folder ? 0 : 1;
    };
    const int syncs = testsupport::AtEverySync(prepare, [&] { work(); }, [&](int n) {
        if (n != 0)
            return; // tar has not started: nothing is promised
        const std::string left = testsupport::FileBytes(archive);
        EXPECT_TRUE(left == bytes) << "the archive tar reads, whole: " << left.size() << " bytes of " << bytes.size()
                                   << " (" << left.substr(0, 9) << ")";
    });
    EXPECT_GE(syncs, 2) << "the archive and the folder that holds its name";

    for (int n = 1; n <= syncs; ++n)
    {
        SCOPED_TRACE(n);
        prepare();
        EXPECT_EQ(testsupport::WithFailedSync(n, work), 1);
        EXPECT_FALSE(wxFileName::FileExists(archive)) << "an archive not known whole is deleted";
        EXPECT_FALSE(wxFileName::DirExists(folder)) << "nothing to unpack into";
    }
    prepare();
    EXPECT_EQ(work(), 0);
}
