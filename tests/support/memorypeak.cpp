/*
 * Measures how far a process's resident memory rises during a piece of work. The work runs in a
 * forked child, which sends the rise back through a pipe as one number; if the child ends before
 * writing it, the parent finds the pipe empty and reports -1. The check on reading a file builds
 * on this and compares the rise with the file's size.
 */
#include "memorypeak.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cstdio>

#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // stoll skips the blanks and stops at the unit: "VmRSS:  2048 kB" gives 2048 * 1024 = 2097152.
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    return -1;
}

} // namespace

namespace testsupport
{

long long PeakMemoryOfWork(const std::function<void()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        // The peak starts again from what the child holds now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long long before = StatusBytes("VmRSS");
        work();
        const long long peak = StatusBytes("VmHWM");
        const long long grown = before < 0 || peak < 0 ? -1 : peak - before;
        if (write(channel[1], &grown, sizeof grown) != sizeof grown)
            _exit(1);
        _exit(0);
    }
    // Needed before the read: while the parent held a writing end itself, a child that died
    // silently would leave it waiting forever.
    close(channel[1]);
    long long grown = -1;
    if (child < 0 || read(channel[0], &grown, sizeof grown) != sizeof grown)
        grown = -1;
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return grown;
}

void ExpectReadWithin(const wxString& path, long long times, const std::function<void()>& read)
{
    const long long size = static_cast<long long>(wxFileName::GetSize(path).GetValue());
    const long long peak = PeakMemoryOfWork(read);
    // Ends the function on failure, so a -1 never reaches the ratio or the limit below.
    ASSERT_GT(peak, 0) << "the file was not read as written";
    ::testing::Test::RecordProperty("file_bytes", std::to_string(size));
    ::testing::Test::RecordProperty("peak_bytes", std::to_string(peak));
    std::printf("file %lld bytes, reading's peak %lld bytes (%.2f times)\n", size, peak,
                static_cast<double>(peak) / static_cast<double>(size));
    EXPECT_LT(peak, times * size);
}

} // namespace testsupport
