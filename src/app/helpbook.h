#pragma once
// Where the help book of the interface language is, and the keys of the
// window that shows it.

#include <wx/string.h>

class wxFrame;
class wxHtmlHelpController;
class wxWindow;

// The book in <programFolder><language>/ named after the locale's canonical
// name ("fr_FR"), with one of the extensions the help controller opens (zip,
// htb, hhp, chm); else another book of the same language ("fr_CA" finds
// fr/fr_FR.zip); else the English book. Empty when there is none at all.
wxString FindHelpBook(const wxString& programFolder, const wxString& language, const wxString& canonical);

// Escape and Ctrl+W close the help window, as they close other windows
// (without a window manager, nothing else would).
void GiveHelpWindowItsKeys(wxFrame* help);

// The help controller of the main window (parent), with the default style.
wxHtmlHelpController* NewHelpController(wxWindow* parent);
