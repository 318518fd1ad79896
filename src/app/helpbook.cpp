#include "app/helpbook.h"

#include <wx/dir.h>
#include <wx/filename.h>

namespace
{

const char* const bookExtensions[] = {"zip", "htb", "hhp", "chm"};

wxString ExistingBook(const wxString& base)
{
    for (const char* extension : bookExtensions)
        if (wxFileName::FileExists(base + "." + extension))
            return base + "." + extension;
    return wxString();
}

// Any book of the language's folder, the first by name.
wxString AnyBookIn(const wxString& folder)
{
    if (!wxDir::Exists(folder))
        return wxString();
    wxArrayString found;
    for (const char* extension : bookExtensions)
        wxDir::GetAllFiles(folder, &found, wxString("*.") + extension, wxDIR_FILES);
    if (found.empty())
        return wxString();
    found.Sort();
    return found[0];
}

} // namespace

wxString FindHelpBook(const wxString& programFolder, const wxString& language, const wxString& canonical)
{
    const wxString folder = programFolder + language + "/";
    wxString book = ExistingBook(folder + canonical);
    if (book.empty())
        book = AnyBookIn(folder);
    if (book.empty() && language != "en")
        book = ExistingBook(programFolder + "en/en_US");
    return book;
}
