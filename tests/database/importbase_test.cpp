// "Import base" copies a data folder so that a power cut at any point keeps
// what the copy had finished: each file whole (the new one or the earlier
// copy's), and once the copy is said done, every file of it; a sync that
// fails is reported, never counted copied.

#include "diskfaults.h"
#include "filebytes.h"
#include "harness.h"

#include "app/settings.h"
#include "database/datafolders.h"

#include <wx/ffile.h>
#include <wx/filename.h>


namespace
{

struct Copied
{
    const char* source; // under the source folder
    const char* target; // under the destination, the program's name in it
    std::string bytes;
};

} // namespace

TEST(ImportBase, ACopyCutAtEverySyncKeepsEachFileWholeAndAllOnceDone)
{
    testsupport::TempDir temp;
    const wxString source = temp.File("Comptes");
    const wxString destination = temp.File("Tallora");
    const std::vector<Copied> files = {
        {"/Comptes.db", "/Tallora.db", std::string(9000, 'g')},
        {"/Comptes2025.db", "/Tallora2025.db", std::string(20000, 'y')},
        {"/ExcelDir/Comptes export.txt", "/ExcelDir/Tallora export.txt", "exported\n"},
    };
    for (const Copied& file : files)
        testsupport::WriteFileBytes(source + file.source, file.bytes);

    for (bool overEarlier : {false, true})
    {
        SCOPED_TRACE(overEarlier ? "over an earlier copy" : "into a new folder");
        const auto prepare = [&] {
            wxFileName::Rmdir(destination, wxPATH_RMDIR_RECURSIVE);
            if (overEarlier)
                for (const Copied& file : files)
                    testsupport::WriteFileBytes(destination + file.target, "earlier " + std::string(file.target));
        };
        // As the menu command does: the folder made, then the files copied;
        // 0 when the copy is said done.
        const auto copy = [&] {
            if (!MakePrivateFolder(destination))
                return 2;
            const ImportResult result = CopyBaseFolder(source, destination, "Comptes", "Tallora", temp.File("inuse/"));
            return result.failed.IsEmpty() && result.copied == 3 ? 0 : 1;
        };
        const auto work = [&] { copy(); };
        const int syncs = testsupport::AtEverySync(prepare, work, [&](int n) {
            SCOPED_TRACE(n);
            for (const Copied& file : files)
            {
                const std::string now = testsupport::FileBytes(destination + file.target);
                const std::string earlier = overEarlier ? "earlier " + std::string(file.target) : "<missing>";
                if (n == 0)
                    EXPECT_EQ(now, file.bytes) << file.target << ": the copy was said done";
                else
                    EXPECT_TRUE(now == file.bytes || now == earlier)
                        << file.target << " is neither whole nor as before: " << now.size() << " bytes";
            }
        });
        EXPECT_GE(syncs, 6) << "each file and its folder";

        // A sync that fails is reported: the import is never said done.
        for (int n = 1; n <= syncs; ++n)
        {
            prepare();
            EXPECT_NE(testsupport::WithFailedSync(n, copy), 0) << "sync " << n;
        }
    }
}
