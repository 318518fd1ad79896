/*
 * Copies a data folder under the program's other name and looks for a data folder across drive
 * letters. PlanImport only works out names and touches no file; its results have the form
 * CopyBaseFolder takes, and that function does the writing. A file that fails is listed in the
 * result and the copying goes on.
 */
#include "database/datafolders.h"

#include "app/settings.h"
#include "database/startupsteps.h"
#include "foundation/durablefile.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{

wxString WithoutTrailingSlash(wxString path)
{
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    return path;
}

} // namespace

ImportPlan PlanImport(const wxString& sourceFolder, const wxString& writtenName,
                      const wxString& translatedName)
{
    // With its last "/" left on, the path would be read as a folder without a file name, and
    // GetName would be empty.
    const wxFileName source(WithoutTrailingSlash(sourceFolder));
    ImportPlan plan;
    plan.sourceName = source.GetName();
    plan.targetName = plan.sourceName == translatedName ? writtenName : translatedName;
    plan.destination = source.GetPathWithSep() + plan.targetName;
    return plan;
}

ImportResult CopyBaseFolder(const wxString& source, const wxString& destination,
                            const wxString& sourceName, const wxString& targetName,
                            const wxString& folderInUse)
{
    ImportResult result;
    if (SameFolder(destination, folderInUse) || SameFolder(destination, source))
    {
        result.refused = true;
        return result;
    }
    wxLogNull quiet; // failures are gathered in the result
    const wxString from = WithoutTrailingSlash(source) + "/";
    const wxString to = WithoutTrailingSlash(destination) + "/";
    wxArrayString files;
    // The list is complete before the first copy, so files created in a destination inside the
    // source are not copied in turn.
    wxDir::GetAllFiles(from, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    files.Sort();
    for (const wxString& file : files)
    {
        // Since from ends with one "/", Mid leaves the relative path: "/old/sub/a.db" under
        // "/old/" gives "sub/a.db".
        wxFileName target(to + file.Mid(from.length()));
        wxString name = target.GetFullName();
        // Every occurrence in the name is replaced, the extension included.
        if (!sourceName.empty())
            name.Replace(sourceName, targetName);
        target.SetFullName(name);
        // A subfolder of the destination may be the folder in use.
        if (SameFolder(target.GetPath(), folderInUse))
        {
            result.failed.Add(file);
            continue;
        }
        // Each file whole or not at all, synced with its folder before the
        // import is said done: a power cut keeps what was copied.
        const bool copied = MakePrivateFolder(target.GetPath()) && CopyFileDurably(file, target.GetFullPath());
        if (copied)
            ++result.copied;
        else
            result.failed.Add(file);
    }
    return result;
}

wxString FindDriveFolder(const wxString& path, const wxString& letters, const wxString& writtenName,
                         const wxString& translatedName)
{
    wxString swapped = path;
    if (swapped.Contains(writtenName))
        swapped.Replace(writtenName, translatedName);
    else
        swapped.Replace(translatedName, writtenName);
    // Every letter is tried with the path as given before any with the swapped name: letters "CD"
    // give C then D, then both again. A path holding neither name is just tried twice.
    for (const wxString& tried : {path, swapped})
        for (wxUniChar letter : letters)
        {
            const wxString folder = wxString(letter) + ":/" + tried + "/";
            if (wxFileName::DirExists(folder))
                return folder;
        }
    return wxString();
}
