#include "printing/exportfiles.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>
#include <wx/textfile.h>
#include <wx/wfstream.h>

FileChooser& Files()
{
    static FileChooser chooser{
        [](wxWindow* parent, const wxString& message) {
            // The final name may differ from the chosen one (".XLS" added),
            // so the question before replacing is asked for it afterwards.
            wxFileDialog dialog(parent, message, wxEmptyString, wxEmptyString, wxFileSelectorDefaultWildcardStr,
                                wxFD_SAVE);
            return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
        },
        [](wxWindow* parent, const wxString& message) {
            wxDirDialog dialog(parent, message, wxEmptyString, wxDD_DEFAULT_STYLE);
            return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
        }};
    return chooser;
}

wxString ExportFilePath(const wxString& chosen)
{
    if (wxFileName(chosen).GetFullName().Lower().EndsWith(".xls"))
        return chosen;
    return chosen + ".XLS";
}

bool ConfirmReplace(wxWindow* parent, const wxString& path)
{
    if (!wxFileName::Exists(path))
        return true;
    return wxMessageBox(wxString::Format(_("The file '%s' already exists.\n\nReplace it?"), path), _("Message"),
                        wxYES_NO | wxNO_DEFAULT | wxCENTRE, parent) == wxYES;
}

bool WriteExportFile(wxWindow* parent, const wxString& path, const wxString& content)
{
    bool written = false;
    {
        wxLogNull quiet;
        const wxScopedCharBuffer bytes = content.utf8_str();
        wxTempFileOutputStream out(path);
        written = out.IsOk() && out.WriteAll(bytes.data(), bytes.length()) && out.Commit();
    }
    if (!written)
        wxMessageBox(wxString::Format(_("The file '%s' could not be written."), path), _("Message"),
                     wxOK | wxCENTRE, parent);
    return written;
}
