/*
 * Turns texts into ';'-separated fields and puts finished exports on disk. A caller gets its
 * target from Files(), may complete it with ExportFilePath, asks ConfirmReplace and then calls
 * WriteExportFile, which itself replaces an existing file without a question. The dialogs sit
 * behind one shared FileChooser, so a function replaced there serves later callers too.
 */
#include "printing/exportfiles.h"

#include "foundation/durablefile.h"
#include "foundation/uihelpers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>
#include <wx/textfile.h>

#include <sys/stat.h>

namespace
{

// "-12", "+1234,56" or "-0.05": an amount, which stays a number.
bool IsNumber(const wxString& text)
{
    // The text must not be empty, as its first and last characters are read; CsvField checks that
    // before calling.
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    size_t digits = 0;
    bool mark = false;
    for (; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if ((c == ',' || c == '.') && !mark && digits > 0)
            mark = true;
        else
            return false;
    }
    // A lone "-" has no digit and "12," ends in a mark, so neither counts as a number; ".5"
    // already failed above, since a mark needs a digit before it.
    return digits > 0 && text.Last() != ',' && text.Last() != '.';
}

} // namespace

wxString CsvField(const wxString& text)
{
    wxString field = text;
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =A1;B
    // becomes '=A1;B and then "'=A1;B".
    if (!field.empty() && wxString("=+-@").Find(field[0]) != wxNOT_FOUND && !IsNumber(field))
        field.insert(0, "'");
    if (field.find_first_of(";\"\r\n") != wxString::npos)
    {
        // Doubled before the outer quotes are added, which would otherwise be doubled as well.
        field.Replace("\"", "\"\"");
        field = "\"" + field + "\"";
    }
    return field;
}

FileChooser& Files()
{
    static FileChooser chooser{
        [](wxWindow* parent, const wxString& message, const wxString& folder) {
            // The final name may differ from the chosen one (".csv" added),
            // so the question before replacing is asked for it afterwards.
            wxFileDialog dialog(parent, message, folder, wxEmptyString, wxFileSelectorDefaultWildcardStr,
                                wxFD_SAVE);
            FitChooserToScreen(&dialog);
            return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
        },
        [](wxWindow* parent, const wxString& message) {
            wxDirDialog dialog(parent, message, wxEmptyString, wxDD_DEFAULT_STYLE);
            FitChooserToScreen(&dialog);
            return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
        }};
    return chooser;
}

wxString ExportFilePath(const wxString& chosen)
{
    if (wxFileName(chosen).HasExt())
        return chosen;
    return chosen + ".csv";
}

bool ConfirmReplace(wxWindow* parent, const wxString& path)
{
    if (!wxFileName::Exists(path))
        return true;
    // "No" is the default button, so a hasty Enter replaces nothing.
    return wxMessageBox(wxString::Format(_("The file '%s' already exists.\n\nReplace it?"), path), _("Message"),
                        wxYES_NO | wxNO_DEFAULT | wxCENTRE, parent) == wxYES;
}

bool WriteExportFile(wxWindow* parent, const wxString& path, const wxString& content)
{
    const wxScopedCharBuffer bytes = content.utf8_str();
    // A new file is made as any program makes the user's files; one replaced
    // keeps its own permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask can only be read by setting it, hence the two calls above. With a mask of 022 a new
    // file gets 0666 & ~022 = 0644; -1 asks to keep the permissions of the file replaced. The
    // length is in bytes, which for accented text exceeds the number of characters.
    const bool written = ReplaceFileContent(path, bytes.data(), bytes.length(),
                                            wxFileName::FileExists(path) ? -1 : static_cast<int>(0666 & ~mask));
    if (!written)
        wxMessageBox(wxString::Format(_("The file '%s' could not be written."), path), _("Message"),
                     wxOK | wxCENTRE, parent);
    return written;
}
