#pragma once
#include <wx/app.h>

class wxFrame;

// Shows the main window over the work area of the screen. It is shown first,
// then sized: sized while hidden, it is shown by wx at a size GTK gives its
// menu bar no width in, once a window manager frames it (a complaint on
// stderr at every start).
void ShowMainWindow(wxFrame* frame);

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
