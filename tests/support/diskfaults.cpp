#include "diskfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr int kStoppedAtSync = 86;
constexpr int kWorkEnded = 0;
constexpr int kWorkThrew = 87;

int syncs = 0;
int stopAt = 0;         // 0: never
long long budget = -1;  // -1: no limit

// Every sync of the process passes here: the program's own and SQLite's.
int CountedSync(long number, int fd)
{
    ++syncs;
    if (stopAt > 0 && syncs >= stopAt)
        _exit(kStoppedAtSync);
    return static_cast<int>(syscall(number, fd));
}

// How much of a write of n bytes to fd the budget leaves, or -1 (and
// ENOSPC) when none. Only regular files count: the test's own output goes on.
long long Allowed(int fd, size_t n)
{
    if (budget < 0)
        return static_cast<long long>(n);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return static_cast<long long>(n);
    if (budget == 0 && n > 0)
    {
        errno = ENOSPC;
        return -1;
    }
    const long long allowed = std::min<long long>(budget, static_cast<long long>(n));
    budget -= allowed;
    return allowed;
}

int WaitForChild(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
    {
        ADD_FAILURE() << "the child did not end by itself (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                      << ")";
        return -1;
    }
    return WEXITSTATUS(status);
}

pid_t RunInChild(const std::function<void()>& arm, const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0)
    {
        arm();
        try
        {
            work();
        }
        catch (...)
        {
            _exit(kWorkThrew);
        }
        _exit(kWorkEnded);
    }
    return child;
}

} // namespace

extern "C" int fsync(int fd)
{
    return CountedSync(SYS_fsync, fd);
}

extern "C" int fdatasync(int fd)
{
    return CountedSync(SYS_fdatasync, fd);
}

extern "C" ssize_t write(int fd, const void* data, size_t n)
{
    const long long allowed = Allowed(fd, n);
    if (allowed < 0)
        return -1;
    return syscall(SYS_write, fd, data, static_cast<size_t>(allowed));
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t n, off_t offset)
{
    const long long allowed = Allowed(fd, n);
    if (allowed < 0)
        return -1;
    return syscall(SYS_pwrite64, fd, data, static_cast<size_t>(allowed), offset);
}

namespace testsupport
{

int SyncsSoFar()
{
    return syncs;
}

bool StopsAtSync(int n, const std::function<void()>& work)
{
    const pid_t child = RunInChild(
        [n] {
            syncs = 0;
            stopAt = n;
        },
        work);
    if (child < 0)
    {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    const int code = WaitForChild(child);
    if (code == kWorkThrew)
        ADD_FAILURE() << "the work threw before its sync " << n;
    return code == kStoppedAtSync;
}

int AtEverySync(const std::function<void()>& prepare, const std::function<void()>& work,
                const std::function<void(int n)>& check, int limit)
{
    for (int n = 1; n <= limit; ++n)
    {
        SCOPED_TRACE(testing::Message() << "stopped at sync " << n);
        prepare();
        if (!StopsAtSync(n, work))
        {
            SCOPED_TRACE("not stopped: the work ended");
            check(0);
            return n - 1;
        }
        check(n);
        if (testing::Test::HasFatalFailure())
            return n;
    }
    ADD_FAILURE() << "the work did not end within " << limit << " syncs";
    return limit;
}

bool RunWithDiskBudget(long long bytes, const std::function<void()>& work)
{
    const pid_t child = RunInChild([bytes] { budget = bytes; }, work);
    if (child < 0)
    {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    return WaitForChild(child) == kWorkEnded;
}

} // namespace testsupport
