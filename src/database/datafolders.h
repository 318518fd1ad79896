#pragma once
// Whole data folders: copying one beside itself under the program's name,
// and the search for a data folder on a drive letter.

#include <wx/arrstr.h>
#include <wx/string.h>

// Where "Import base" copies a chosen folder: beside it, named after the
// program: the name as written when the chosen folder bears the translated
// name, else the translated name.
struct ImportPlan
{
    wxString sourceName; // the chosen folder's name, without what follows its last point
    wxString targetName;
    wxString destination; // parent of the source + targetName, no trailing "/"
};
ImportPlan PlanImport(const wxString& sourceFolder, const wxString& writtenName,
                      const wxString& translatedName);

struct ImportResult
{
    bool refused = false;  // the destination is the folder in use or the source itself
    long copied = 0;
    wxArrayString failed;  // source files that could not be copied
};

// Copies every file under source (subfolders and hidden files included) to
// the same place under destination, creating the subfolders; in each file's
// own name (never in its folders') the source name becomes the target name.
// Existing files are replaced, except that nothing is ever written into
// folderInUse, whose databases the program holds open. Each file is copied
// whole through a temporary name and synced with its folder: what is counted
// copied stays at a power cut; an earlier copy stays whole until replaced.
ImportResult CopyBaseFolder(const wxString& source, const wxString& destination,
                            const wxString& sourceName, const wxString& targetName,
                            const wxString& folderInUse);

// The first of "<letter>:/<path>/" that is an existing folder, trying every
// letter with the path as given, then with the written and the translated
// program name swapped; empty when none is.
wxString FindDriveFolder(const wxString& path, const wxString& letters, const wxString& writtenName,
                         const wxString& translatedName);
