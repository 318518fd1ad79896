#pragma once
// What the update tests share: an archive made with /bin/tar, a version file
// naming it, the update site pointed at a local server for one test, and
// waiting on a condition from inside a modal run.

#include "httpserver.h"

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "update/updatesite.h"

#include <wx/timer.h>

#include <functional>
#include <string>

namespace updatetest
{

// A gzip-compressed tar archive of one folder holding one file, made with
// /bin/tar in a temporary folder; its bytes.
std::string MakeArchive();

// A version file listing digits, the digest line (none when sha is empty)
// and the English and French parts.
std::string VersionFileText(const std::string& digits, const std::string& sha);

// The update site pointed at address for the life of the object, with short
// bounds so that a stalled request ends within a test.
class ScopedSite
{
public:
    explicit ScopedSite(const std::string& address, long timeoutMs = 1500);
    ~ScopedSite();

private:
    UpdateSite saved;
};

// Runs action once cond() holds, polling from a timer: it works inside the
// modal runs that a test's call starts. Stops after timeoutMs.
class When : public wxTimer
{
public:
    When(std::function<bool()> cond, std::function<void()> action, int timeoutMs = 15000);
    void Notify() override;
    bool fired = false;

private:
    std::function<bool()> cond;
    std::function<void()> action;
    int left;
};

// The bytes of a file ("" when missing).
std::string ReadFile(const wxString& path);

} // namespace updatetest
