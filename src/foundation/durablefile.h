#pragma once
// Files that must survive a power cut. Data written to a file sits in the
// system's cache until it is synced; a rename is only as lasting as the
// folder that holds it. So a file is synced before anything relies on it
// (a rename over an old one, a setting that names it, the deletion of its
// original), and its folder after it takes its name.

#include <wx/string.h>

#include <cstddef>

// Syncs the file's data to the disk; false when it cannot be opened or synced.
bool SyncFile(const wxString& path);

// Syncs a folder, so that the names created, renamed or removed in it last.
bool SyncFolder(const wxString& folder);

// Syncs every file and folder under folder (links are left alone), then
// the folder itself and the folder that holds it: a tree written by another
// program lasts from then on. False when one of them cannot be synced.
bool SyncTree(const wxString& folder);

// The folder of a file's path.
wxString FolderOf(const wxString& path);

// Makes the folder and its missing parents with the permissions mode, each
// synced into the folder that holds it, so that what is written in it later
// does not vanish with it at a power cut. True when it exists afterwards.
bool MakeFolderDurably(const wxString& folder, int mode = 0777);

// Writes size bytes as the whole new content of path: into a temporary file
// of the same folder (path + ".new"), synced, renamed over path, the folder
// synced. On any failure path is left as it was, the temporary file removed,
// and false given. The file gets the permissions mode, or, when mode is -1,
// keeps its own (a new one is the user's alone).
bool ReplaceFileContent(const wxString& path, const void* data, std::size_t size, int mode = -1);

// Copies from to `to` the same way: through to + ".part", synced and checked
// to have the original's size before it takes its name; the folder synced.
// On failure `to` is left as it was and false given.
bool CopyFileDurably(const wxString& from, const wxString& to);
