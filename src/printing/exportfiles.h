#pragma once
// Writing the ';'-separated files of the exports: where they go (one seam
// for the file and folder dialogs), a question before an existing file is
// replaced, and a write that either leaves the whole new file or the old one
// untouched, at a full disk or a power cut.

#include <wx/string.h>

#include <functional>

class wxWindow;

struct FileChooser
{
    // A file to write, from a save dialog opening in folder; empty when
    // cancelled.
    std::function<wxString(wxWindow* parent, const wxString& message, const wxString& folder)> saveFile;
    // A folder, from a folder dialog; empty when cancelled.
    std::function<wxString(wxWindow* parent, const wxString& message)> folder;
};

// A text as one field of a ';'-separated file, read by spreadsheets as it
// stands: a text that a spreadsheet would run as a formula (starting with
// "=", "+", "-" or "@", and no number) gets a leading apostrophe; a field
// holding ';', a quote or a line end is quoted, its quotes doubled.
wxString CsvField(const wxString& text);

// The seam in use; it starts with the toolkit's dialogs.
FileChooser& Files();

// The displayed-list export's file: the chosen path as typed when its name
// has an extension, else with ".csv" (what the file is: values separated by
// semicolons).
wxString ExportFilePath(const wxString& chosen);

// When path exists, asks whether to replace it; true when it may be written.
bool ConfirmReplace(wxWindow* parent, const wxString& path);

// Writes content as UTF-8 (no byte-order mark) through a temporary file in
// the same folder, synced, renamed over path when complete, and the folder
// synced: a power cut leaves the old file or the new one. On failure path is
// left as it was, the user is told (caption "Message") and false is given.
bool WriteExportFile(wxWindow* parent, const wxString& path, const wxString& content);
