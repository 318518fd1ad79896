#include "update/unpack.h"

#include "update/sha256.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{

wxString FreeFolder(const wxString& targetFolder, const wxString& name)
{
    wxString folder = targetFolder + name;
    for (int n = 2; wxFileName::Exists(folder); ++n)
        folder = targetFolder + name + wxString::Format("-%d", n);
    return folder;
}

} // namespace

UnpackOutcome VerifyAndUnpack(const wxString& archive, const std::string& expectedSha256,
                              const wxString& targetFolder, const wxString& folderName,
                              const wxString& tar)
{
    UnpackOutcome outcome;
    struct RemoveArchive
    {
        const wxString& path;
        ~RemoveArchive()
        {
            if (wxFileName::FileExists(path))
                wxRemoveFile(path);
        }
    } removeArchive{archive};

    if (expectedSha256.empty())
    {
        outcome.result = UnpackResult::NoDigest;
        return outcome;
    }
    if (Sha256OfFile(archive) != expectedSha256)
    {
        outcome.result = UnpackResult::DigestMismatch;
        return outcome;
    }

    const wxString folder = FreeFolder(targetFolder, folderName);
    if (!wxFileName::Mkdir(folder, 0755))
    {
        outcome.result = UnpackResult::NoFolder;
        return outcome;
    }

    // Arguments one by one: no shell, no splitting at blanks.
    const std::string program = tar.utf8_string();
    const std::string file = archive.utf8_string();
    const std::string into = folder.utf8_string();
    const char* argv[] = {program.c_str(), "-xzf", file.c_str(), "-C", into.c_str(),
                          "--no-same-owner", nullptr};
    const long status = wxExecute(const_cast<char**>(argv), wxEXEC_BLOCK);

    wxDir unpacked(folder);
    if (status != 0 || !unpacked.IsOpened() ||
        (!unpacked.HasFiles() && !unpacked.HasSubDirs()))
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        outcome.result = UnpackResult::TarFailed;
        return outcome;
    }
    outcome.result = UnpackResult::Unpacked;
    outcome.folder = folder;
    return outcome;
}
