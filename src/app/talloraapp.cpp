#include "app/talloraapp.h"

#include <wx/frame.h>
#include <wx/image.h>

wxIMPLEMENT_CLASS(TalloraApp, wxApp);

wxBEGIN_EVENT_TABLE(TalloraApp, wxApp)
wxEND_EVENT_TABLE()

TalloraApp::TalloraApp() = default;

bool TalloraApp::OnInit()
{
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    auto* frame = new wxFrame(nullptr, 10000, "Tallora", wxDefaultPosition, wxSize(800, 500));
    frame->Show(true);
    return true;
}

int TalloraApp::OnExit()
{
    return wxApp::OnExit();
}
