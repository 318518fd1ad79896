#pragma once
// What happens to a downloaded archive: its digest is checked against the
// one the version file lists, then it is unpacked with /bin/tar into a new
// folder of its own on the desktop, never over the user's files. The
// archive is deleted in every case.

#include <wx/string.h>

#include <string>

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
    wxString folder; // the new folder, when unpacked
};

// archive: the downloaded file; folderName: the new folder's name wanted in
// targetFolder (a suffix "-2", "-3", ... when it is taken); tar: the program
// run to unpack (the system's "/bin/tar").
UnpackOutcome VerifyAndUnpack(const wxString& archive, const std::string& expectedSha256,
                              const wxString& targetFolder, const wxString& folderName,
                              const wxString& tar = "/bin/tar");
