#pragma once
#include <wx/app.h>

// The application object: creates and shows the main window.
class TalloraApp : public wxApp
{
    wxDECLARE_CLASS(TalloraApp);
    wxDECLARE_EVENT_TABLE();

public:
    TalloraApp();
    bool OnInit() override;
    int OnExit() override;
};
