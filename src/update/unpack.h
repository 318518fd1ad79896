#pragma once
// What happens to a downloaded archive: its digest, taken as it arrived, is
// checked against the one the version file lists, then it is unpacked with
// /bin/tar into a new folder of its own on the desktop, never over the
// user's files. tar runs as a process of its own while the window goes on;
// these are the steps around it. The archive is deleted in every case.

#include <wx/string.h>

#include <string>
#include <vector>

enum class UnpackResult
{
    Unpacked,
    NoDigest,       // the version file listed none: nothing is trusted
    DigestMismatch, // the archive is not the one listed
    NoFolder,       // the new folder could not be made
    TarFailed,      // tar failed or unpacked nothing
};

struct UnpackOutcome
{
    UnpackResult result = UnpackResult::TarFailed;
    wxString folder; // the new folder (ready for tar, then unpacked)
};

// Checks the archive's digest (receivedSha256, lower-case hex) against the
// one listed, syncs the archive with its folder and makes the new folder, folderName in targetFolder (a suffix
// "-2", "-3", ... when it is taken): Unpacked with the folder when tar may
// run, else why not, the archive deleted.
UnpackOutcome PrepareUnpack(const wxString& archive, const std::string& expectedSha256,
                            const std::string& receivedSha256, const wxString& targetFolder,
                            const wxString& folderName);

// The command that unpacks archive into folder, argument by argument: no
// shell, no splitting at blanks.
std::vector<std::string> TarArguments(const wxString& tar, const wxString& archive, const wxString& folder);

// After tar ended with its exit status: Unpacked once the folder and all it
// holds are synced, or TarFailed with the folder removed (tar failed, or a
// sync did). The archive is deleted.
UnpackOutcome FinishUnpack(const wxString& archive, const wxString& folder, int status);
