#pragma once
// The small settings file of the program and the folders around it.
//
// Every write replaces the whole file through a synced temporary file
// (foundation/durablefile.h): a stop leaves the old file or the new one.
//
// The file lives in the user's own configuration folder (never under /etc,
// where one user could name another user's folder for the purge). Its first
// two lines are the chosen data folder and a folder whose database files are
// to be removed at the next start (empty when there is none). Lines after
// those two are "key=value" settings; every line the program does not know is
// kept when the file is rewritten.

#include <wx/string.h>

// WithTrailingSlash: one for the whole program
#include "database/currentyear.h"

// $XDG_CONFIG_HOME (when it is an absolute path), else ~/.config; no "/" at
// the end.
wxString UserConfigFolder();

// The settings file for the program named appName:
// UserConfigFolder() + "/" + appName + "/" + lower-case appName + ".ini".
wxString SettingsFilePath(const wxString& appName);

// Reads the two lines of the file. False when the file cannot be read; the
// outputs are then left empty. A missing second line reads as empty.
bool ReadSettingsFile(const wxString& path, wxString* dataFolder, wxString* purgeFolder);

// Writes the two first lines (UTF-8, line feeds, readable by the user only),
// keeping the lines after them, creating its folder when missing. The second
// line is written only when purgeFolder is not empty and no line follows.
// False when the file could not be written.
bool WriteSettingsFile(const wxString& path, const wxString& dataFolder,
                       const wxString& purgeFolder);
// The same with the line "key=value" set (see WriteSettingsValue) in the
// same write, so that no stop leaves one without the other.
bool WriteSettingsFile(const wxString& path, const wxString& dataFolder, const wxString& purgeFolder,
                       const wxString& key, const wxString& value);

// The value of the line "key=value" after the first two lines. False, and
// value empty, when the file or the line is absent.
bool ReadSettingsValue(const wxString& path, const wxString& key, wxString* value);

// Replaces the line "key=..." after the first two lines, or adds it, keeping
// every other line; written like WriteSettingsFile. False when the file could
// not be written (or the key is empty or holds "=" or a line break).
bool WriteSettingsValue(const wxString& path, const wxString& key, const wxString& value);

// The keyed line of the files a move of the data folder copied, as they were
// (see CopyRecordOf): the purge removes only those still alike.
inline constexpr const char* purgeCopiesKey = "PurgeCopies";

// The user's name: $USER, else the login name of the process.
wxString CurrentUserName();

// Creates the folder and its missing parents, each readable by the user only
// (they hold financial records). True when the folder exists afterwards.
bool MakePrivateFolder(const wxString& path);
