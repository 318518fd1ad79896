#pragma once
#include <wx/app.h>

// The application object: creates and shows the main window. Everything else
// happens in the main frame, from its start-up timer on.
class TalloraApp : public wxApp
{
    wxDECLARE_CLASS(TalloraApp);
    wxDECLARE_EVENT_TABLE();

public:
    TalloraApp();
    ~TalloraApp() override;

    void Init();
    bool OnInit() override;
    int OnExit() override;
};
