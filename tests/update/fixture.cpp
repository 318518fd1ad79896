/*
 * Makes the data the update tests serve and controls the surroundings they run in. ScopedSite
 * swaps the program-wide update site and puts back the one it found, so such objects must end in
 * the reverse order of their making. When polls its condition every 20 ms and needs a running
 * event loop, modal or not; it acts once at most.
 */
#include "fixture.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <fstream>
#include <iterator>

namespace updatetest
{

std::string MakeArchive()
{
    testsupport::TempDir work;
    wxFileName::Mkdir(work.File("Tallora"), 0755);
    {
        wxFFile file(work.File("Tallora/README"), "w");
        file.Write("The new version.\n");
    }
    const std::string archive = work.File("new.tar.gz").utf8_string();
    const std::string folder = work.Path().utf8_string();
    const char* argv[] = {"/bin/tar", "-czf", archive.c_str(), "-C", folder.c_str(), "Tallora",
                          nullptr};
    // wxEXEC_BLOCK waits for tar to end without running the event loop, so the archive is complete
    // when it is read.
    wxExecute(const_cast<char**>(argv), wxEXEC_BLOCK);
    return ReadFile(work.File("new.tar.gz"));
}

std::string VersionFileText(const std::string& digits, const std::string& sha)
{
    std::string body = "LatestVersion=" + digits + "\n";
    if (!sha.empty())
        body += "SHA-256 " + sha + "\n";
    body += "What is new: faster reports.\n\nQuoi de neuf : des rapports plus rapides.\n";
    return body;
}

ScopedSite::ScopedSite(const std::string& address, long timeoutMs) : saved(CurrentUpdateSite())
{
    UpdateSite site;
    site.address = wxString::FromUTF8(address);
    site.checkTimeoutMs = timeoutMs;
    site.connectTimeoutMs = timeoutMs;
    site.stallTimeoutMs = timeoutMs;
    SetUpdateSite(site);
}

ScopedSite::~ScopedSite()
{
    SetUpdateSite(saved);
}

When::When(std::function<bool()> cond, std::function<void()> action, int timeoutMs)
    : cond(std::move(cond)), action(std::move(action)), left(timeoutMs)
{
    Start(20);
}

void When::Notify()
{
    left -= 20;
    if (!fired && cond())
    {
        // Set, and the timer stopped, before the action: an action that runs an event loop of its
        // own can't be started again from it.
        fired = true;
        Stop();
        action();
        return;
    }
    if (left <= 0)
        Stop();
}

std::string ReadFile(const wxString& path)
{
    std::ifstream file(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace updatetest
