#include "app/talloraapp.h"

#include "app/accounts.h"
#include "foundation/uihelpers.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>

wxIMPLEMENT_CLASS(TalloraApp, wxApp);

wxBEGIN_EVENT_TABLE(TalloraApp, wxApp)
wxEND_EVENT_TABLE()

TalloraApp::TalloraApp()
{
    Init();
}

TalloraApp::~TalloraApp() = default;

void TalloraApp::Init()
{
}

bool TalloraApp::OnInit()
{
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    ShowMessageBoxCaptions();
    // The toolkit's debugging notes ("window ... lost focus even though it
    // didn't have it") are no message for the user: errors and warnings stay.
    wxLog::SetLogLevel(wxLOG_Info);

    Accounts* frame = new Accounts(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition,
                                   wxSize(800, 500), wxDEFAULT_FRAME_STYLE);
    // A screen that is too narrow has been refused: the frame is on its way
    // out and must not be shown.
    if (frame->IsClosing())
        return false;
    ShowMainWindow(frame);
    return true;
}

void ShowMainWindow(wxFrame* frame)
{
    frame->Show(true);
    const wxRect area = wxGetClientDisplayRect();
    frame->SetSize(area.GetWidth(), area.GetHeight());
    frame->Move(0, 0);
    // A window manager adds a title bar and borders that the toolkit knows
    // only once it has framed the window: the screen's size would put them
    // beyond its edges. Maximized, the window fits the screen with them
    // (without a window manager, the size above stands).
    frame->Maximize(true);
}

int TalloraApp::OnExit()
{
    return wxApp::OnExit();
}
