// The About menu's "Version" item.

#include "app/accounts.h"
#include "app/apropos.h"

#include <wx/intl.h>

// Fills an AproposDTX with the version, build date, font, translated name and data folder, and
// hands it to the dialog before ShowModal(), which blocks until the user closes the window.
void Accounts::OnMENUITEMAProposClick(wxCommandEvent&)
{
    Apropos dialog(this, ID_APROPOS, _("A propos"), wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP
                       | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    AproposDTX dtx;
    dtx.Version = version;
    dtx.BuildDate = buildDate;
    dtx.Font = applicationFont;
    dtx.ApplicationName = _("Tallora");
    dtx.DataFolder = dataFolder;
    dialog.dtx = dtx;
    dialog.ShowModal();
}
