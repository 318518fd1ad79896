#include "toolkitwarnings.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport
{

ToolkitWarnings::ToolkitWarnings()
{
    // GTK logs through GLib's structured writer, which no log handler of
    // the program sees: its line on stderr is what a user sees too.
    char name[] = "/tmp/tallora-stderr-XXXXXX";
    file = mkstemp(name);
    if (file < 0)
        return;
    unlink(name);
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
}

ToolkitWarnings::~ToolkitWarnings()
{
    Take();
    if (saved >= 0)
    {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (file >= 0)
        close(file);
}

std::vector<std::string> ToolkitWarnings::Take()
{
    std::vector<std::string> complaints;
    if (file < 0)
        return complaints;
    std::fflush(stderr);
    char buffer[4096];
    ssize_t got = 0;
    // The file is read from where the last call left it; stderr writes at its end.
    while ((got = pread(file, buffer, sizeof buffer, static_cast<off_t>(offset))) > 0)
    {
        offset += static_cast<size_t>(got);
        pending.append(buffer, static_cast<size_t>(got));
        if (saved >= 0)
            (void)!write(saved, buffer, static_cast<size_t>(got));
    }
    size_t end = 0;
    while ((end = pending.find('\n')) != std::string::npos)
    {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        for (const char* kind : {"-CRITICAL **", "-WARNING **", "-ERROR **"})
            if (line.find(kind) != std::string::npos)
            {
                // Without the program's name and number.
                const size_t start = line.find("): ");
                complaints.push_back(start == std::string::npos ? line : line.substr(start + 3));
                break;
            }
    }
    return complaints;
}

} // namespace testsupport
