#include "app/settings.h"

#include "foundation/durablefile.h"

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

namespace
{

// Every line of the file; false when it is missing or cannot be read.
bool ReadSettingsLines(const wxString& path, wxArrayString* lines)
{
    lines->clear();
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet; // the caller decides what a failure means
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8))
        return false;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        lines->Add(file.GetLine(i));
    file.Close();
    return true;
}

// Writes the lines, dropping empty ones at the end (a file without keyed
// lines and without a purge stays the one line it always was). The text is
// synced before it replaces the file: the file names the folder the next
// start opens, and the folder whose files that start removes.
bool WriteSettingsLines(const wxString& path, wxArrayString lines)
{
    while (lines.size() > 1 && lines.Last().Strip(wxString::both).empty())
        lines.RemoveAt(lines.size() - 1);
    wxLogNull quiet; // the caller reports a failure
    const wxFileName name(path);
    if (!MakePrivateFolder(name.GetPath()))
        return false;
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileContent(path, utf8.data(), utf8.length(), 0600);
}

// The first two lines are folders, never "key=value" lines.
constexpr size_t kFirstKeyedLine = 2;

bool IsLineOfKey(const wxString& line, const wxString& key)
{
    const int equal = line.Find('=');
    return equal != wxNOT_FOUND && line.Left(equal).Strip(wxString::both) == key;
}

bool IsUsableKey(const wxString& key)
{
    return !key.empty() && key == key.Strip(wxString::both) && !key.Contains("=") &&
           !key.Contains("\n") && !key.Contains("\r");
}

} // namespace

bool ReadSettingsFile(const wxString& path, wxString* dataFolder, wxString* purgeFolder)
{
    dataFolder->clear();
    purgeFolder->clear();
    wxArrayString lines;
    if (!ReadSettingsLines(path, &lines))
        return false;
    if (lines.size() > 0)
        *dataFolder = lines[0].Strip(wxString::both);
    if (lines.size() > 1)
        *purgeFolder = lines[1].Strip(wxString::both);
    return true;
}

namespace
{

// The lines of the file with the first two set to the folders.
wxArrayString LinesWithFolders(const wxString& path, const wxString& dataFolder, const wxString& purgeFolder)
{
    wxArrayString lines;
    ReadSettingsLines(path, &lines); // a missing file has no lines to keep
    while (lines.size() < kFirstKeyedLine)
        lines.Add(wxString());
    lines[0] = dataFolder;
    lines[1] = purgeFolder;
    return lines;
}

// Sets the line "key=value" after the first two lines (one line per key);
// false when the key or the value cannot be written.
bool SetKeyedLine(wxArrayString& lines, const wxString& key, const wxString& value)
{
    if (!IsUsableKey(key) || value.Contains("\n") || value.Contains("\r"))
        return false;
    while (lines.size() < kFirstKeyedLine)
        lines.Add(wxString());
    const wxString line = key + "=" + value;
    bool replaced = false;
    for (size_t i = kFirstKeyedLine; i < lines.size();)
    {
        if (!IsLineOfKey(lines[i], key))
        {
            ++i;
            continue;
        }
        if (replaced)
        {
            lines.RemoveAt(i); // one line per key
            continue;
        }
        lines[i] = line;
        replaced = true;
        ++i;
    }
    if (!replaced)
        lines.Add(line);
    return true;
}

} // namespace

bool WriteSettingsFile(const wxString& path, const wxString& dataFolder,
                       const wxString& purgeFolder)
{
    return WriteSettingsLines(path, LinesWithFolders(path, dataFolder, purgeFolder));
}

bool WriteSettingsFile(const wxString& path, const wxString& dataFolder, const wxString& purgeFolder,
                       const wxString& key, const wxString& value)
{
    wxArrayString lines = LinesWithFolders(path, dataFolder, purgeFolder);
    return SetKeyedLine(lines, key, value) && WriteSettingsLines(path, lines);
}

bool ReadSettingsValue(const wxString& path, const wxString& key, wxString* value)
{
    value->clear();
    wxArrayString lines;
    if (!IsUsableKey(key) || !ReadSettingsLines(path, &lines))
        return false;
    for (size_t i = kFirstKeyedLine; i < lines.size(); ++i)
    {
        if (IsLineOfKey(lines[i], key))
        {
            *value = lines[i].AfterFirst('=');
            return true;
        }
    }
    return false;
}

bool WriteSettingsValue(const wxString& path, const wxString& key, const wxString& value)
{
    wxArrayString lines;
    ReadSettingsLines(path, &lines);
    return SetKeyedLine(lines, key, value) && WriteSettingsLines(path, lines);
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
    return MakeFolderDurably(path, 0700);
}

