#include "app/settings.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

wxString UserConfigFolder()
{
    wxString folder;
    if (wxGetEnv("XDG_CONFIG_HOME", &folder) && folder.StartsWith("/"))
    {
        while (folder.length() > 1 && folder.EndsWith("/"))
            folder.RemoveLast();
        return folder;
    }
    return wxGetHomeDir() + "/.config";
}

wxString SettingsFilePath(const wxString& appName)
{
    return UserConfigFolder() + "/" + appName + "/" + appName.Lower() + ".ini";
}

bool ReadSettingsFile(const wxString& path, wxString* dataFolder, wxString* purgeFolder)
{
    dataFolder->clear();
    purgeFolder->clear();
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet; // the caller decides what a failure means
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8))
        return false;
    if (file.GetLineCount() > 0)
        *dataFolder = file.GetLine(0).Strip(wxString::both);
    if (file.GetLineCount() > 1)
        *purgeFolder = file.GetLine(1).Strip(wxString::both);
    file.Close();
    return true;
}

bool WriteSettingsFile(const wxString& path, const wxString& dataFolder,
                       const wxString& purgeFolder)
{
    wxLogNull quiet; // the caller reports a failure
    const wxFileName name(path);
    if (!MakePrivateFolder(name.GetPath()))
        return false;
    wxString text = dataFolder + "\n";
    if (!purgeFolder.empty())
        text += purgeFolder + "\n";
    // Written beside the file and renamed over it, so that a failed write
    // never leaves half a file.
    const wxString temporary = path + ".new";
    {
        wxFFile out;
        if (!out.Open(temporary, "w"))
            return false;
        chmod(temporary.fn_str(), 0600);
        if (!out.Write(text, wxConvUTF8) || !out.Close())
        {
            wxRemoveFile(temporary);
            return false;
        }
    }
    if (!wxRenameFile(temporary, path, true))
    {
        wxRemoveFile(temporary);
        return false;
    }
    return true;
}

wxString CurrentUserName()
{
    wxString user;
    if (wxGetEnv("USER", &user) && !user.empty())
        return user;
    if (const passwd* entry = getpwuid(geteuid()))
        return wxString(entry->pw_name, wxConvLibc);
    return wxGetUserId();
}

bool MakePrivateFolder(const wxString& path)
{
    if (path.empty())
        return false;
    if (wxFileName::DirExists(path))
        return true;
    wxLogNull quiet; // the caller reports a failure
    return wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL) && wxFileName::DirExists(path);
}

