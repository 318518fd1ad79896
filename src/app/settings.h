#pragma once
// The small settings file of the program and the folders around it.
//
// The file lives in the user's own configuration folder (never under /etc,
// where one user could name another user's folder for the purge). It holds
// two lines: the chosen data folder and a folder whose database files are to
// be removed at the next start (empty when there is none).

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

// Writes the file (UTF-8, line feeds, readable by the user only), creating
// its folder when missing. The second line is written only when purgeFolder
// is not empty. False when the file could not be written.
bool WriteSettingsFile(const wxString& path, const wxString& dataFolder,
                       const wxString& purgeFolder);

// The user's name: $USER, else the login name of the process.
wxString CurrentUserName();

// Creates the folder and its missing parents, each readable by the user only
// (they hold financial records). True when the folder exists afterwards.
bool MakePrivateFolder(const wxString& path);
