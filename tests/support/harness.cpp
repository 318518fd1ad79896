#include "harness.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <cstdlib>
#include <unistd.h>

namespace testsupport
{

TempDir::TempDir()
{
    char pattern[] = "/tmp/tallora-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path = wxString::FromUTF8(made) + "/";
}

TempDir::~TempDir()
{
    if (!path.empty())
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

void RunPendingEvents()
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (active != nullptr)
    {
        while (active->Pending())
            active->Dispatch();
        if (wxTheApp != nullptr)
            wxTheApp->ProcessPendingEvents();
        active->ProcessIdle();
        return;
    }
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (loop.Pending())
        loop.Dispatch();
    if (wxTheApp != nullptr)
        wxTheApp->ProcessPendingEvents();
    loop.ProcessIdle();
}

bool RunEventLoopUntil(const std::function<bool()>& cond, int timeoutMs)
{
    wxStopWatch watch;
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoop> own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (active == nullptr)
    {
        own = std::make_unique<wxEventLoop>();
        activate = std::make_unique<wxEventLoopActivator>(own.get());
        active = own.get();
    }
    while (!cond())
    {
        if (watch.Time() > timeoutMs)
            return cond();
        if (active->Pending())
            active->Dispatch();
        else
            active->DispatchTimeout(10);
        if (wxTheApp != nullptr)
            wxTheApp->ProcessPendingEvents();
        active->ProcessIdle();
    }
    return true;
}

void ClickButton(wxWindow* parent, int id)
{
    wxWindow* control = parent->FindWindow(id);
    ASSERT_NE(control, nullptr) << "no control with id " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(click);
}

} // namespace testsupport
