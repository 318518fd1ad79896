/*
 * Does the work on either side of the tar process that unpacks an update. PrepareUnpack compares
 * the digests and makes the empty folder, TarArguments builds the command for it, and FinishUnpack
 * judges the exit status and what tar left. Nothing is remembered between the calls, so the caller
 * hands the folder from the first outcome on to the other two. The archive outlives PrepareUnpack
 * only when the result is Unpacked.
 */
#include "update/unpack.h"

#include "foundation/durablefile.h"

#include <wx/dir.h>
#include <wx/filename.h>

namespace
{

// The two parts are joined as they are, so targetFolder must end with a separator. With App and
// App-2 taken, by folders or files, the loop stops at App-3.
wxString FreeFolder(const wxString& targetFolder, const wxString& name)
{
    wxString folder = targetFolder + name;
    for (int n = 2; wxFileName::Exists(folder); ++n)
        folder = targetFolder + name + wxString::Format("-%d", n);
    return folder;
}

void RemoveArchive(const wxString& archive)
{
    if (wxFileName::FileExists(archive))
        wxRemoveFile(archive);
}

} // namespace

UnpackOutcome PrepareUnpack(const wxString& archive, const std::string& expectedSha256,
                            const std::string& receivedSha256, const wxString& targetFolder,
                            const wxString& folderName)
{
    UnpackOutcome outcome;
    if (expectedSha256.empty())
        outcome.result = UnpackResult::NoDigest;
    else if (receivedSha256 != expectedSha256)
        outcome.result = UnpackResult::DigestMismatch;
    else
    {
        const wxString folder = FreeFolder(targetFolder, folderName);
        // The archive as renamed is what tar reads: synced with its folder.
        if (SyncFile(archive) && SyncFolder(FolderOf(archive)) && wxFileName::Mkdir(folder, 0755))
        {
            outcome.result = UnpackResult::Unpacked;
            outcome.folder = folder;
            return outcome;
        }
        outcome.result = UnpackResult::NoFolder;
    }
    RemoveArchive(archive);
    return outcome;
}

std::vector<std::string> TarArguments(const wxString& tar, const wxString& archive, const wxString& folder)
{
    return {tar.utf8_string(), "-xzf", archive.utf8_string(), "-C", folder.utf8_string(), "--no-same-owner"};
}

UnpackOutcome FinishUnpack(const wxString& archive, const wxString& folder, int status)
{
    RemoveArchive(archive);
    UnpackOutcome outcome;
    wxDir unpacked(folder);
    // An exit status of 0 is not enough: an archive that left the folder empty counts as failed,
    // and the fresh outcome already says TarFailed.
    if (status != 0 || !unpacked.IsOpened() || (!unpacked.HasFiles() && !unpacked.HasSubDirs()))
    {
        if (unpacked.IsOpened())
            unpacked.Close();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        return outcome;
    }
    unpacked.Close();
    // tar leaves its files in the system's cache: the new version is said
    // ready only once all of it and its name are on the disk.
    if (!SyncTree(folder))
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        return outcome;
    }
    outcome.result = UnpackResult::Unpacked;
    outcome.folder = folder;
    return outcome;
}
