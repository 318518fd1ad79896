#include "app_support.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <sys/stat.h>

namespace apptest
{

Accounts* MakeFrame(const wxString& home, bool runStartUp)
{
    Accounts* frame = new Accounts();
    frame->homeRoot = home;
    frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(800, 500),
                  wxDEFAULT_FRAME_STYLE);
    if (!runStartUp)
        frame->timerStart.Stop();
    return frame;
}

void DisposeFrame(Accounts* frame)
{
    if (!frame->IsClosing())
    {
        frame->timerStart.Stop();
        frame->ReleaseResources();
        frame->Destroy();
    }
    testsupport::RunPendingEvents();
}

wxString ProgramFolder()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/";
}

wxString BuildFolder()
{
    wxFileName folder = wxFileName::DirName(ProgramFolder());
    folder.RemoveLastDir();
    return folder.GetPath() + "/";
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name(name)
{
    const char* current = getenv(name);
    had = current != nullptr;
    if (had)
        old = current;
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had)
        setenv(name.c_str(), old.c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace apptest
