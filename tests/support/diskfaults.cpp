#include "diskfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kStoppedAtSync = 86;
constexpr int kWorkEnded = 0;
constexpr int kWorkThrew = 87;

int syncs = 0;
int stopAt = 0;         // 0: never
bool powerCut = false;  // a stop loses what was not synced
long long budget = -1;  // -1: no limit

// A file written since its last sync: what a power cut leaves of it. The
// duplicate descriptor reaches it whatever it is named by then.
struct Unsynced
{
    dev_t device;
    ino_t inode;
    int fd;
    off_t syncedSize;
};
std::vector<Unsynced> unsynced;

bool IsRegular(int fd, struct stat* info)
{
    return fstat(fd, info) == 0 && S_ISREG(info->st_mode);
}

// Called before fd is written: the file's size now is what it had at its last sync.
void NoteUnsynced(int fd)
{
    struct stat info;
    if (!powerCut || !IsRegular(fd, &info))
        return;
    for (const Unsynced& file : unsynced)
        if (file.device == info.st_dev && file.inode == info.st_ino)
            return;
    unsynced.push_back({info.st_dev, info.st_ino, static_cast<int>(syscall(SYS_dup, fd)), info.st_size});
}

void NoteSynced(int fd)
{
    struct stat info;
    if (!powerCut || !IsRegular(fd, &info))
        return;
    for (auto at = unsynced.begin(); at != unsynced.end(); ++at)
        if (at->device == info.st_dev && at->inode == info.st_ino)
        {
            syscall(SYS_close, at->fd);
            unsynced.erase(at);
            return;
        }
}

// What was added to a file since its last sync is gone.
void LoseUnsynced()
{
    for (const Unsynced& file : unsynced)
    {
        struct stat info;
        if (fstat(file.fd, &info) == 0 && info.st_size > file.syncedSize)
            syscall(SYS_ftruncate, file.fd, file.syncedSize);
    }
}

// Every sync of the process passes here: the program's own and SQLite's.
int CountedSync(long number, int fd)
{
    ++syncs;
    if (stopAt > 0 && syncs >= stopAt)
    {
        if (powerCut)
            LoseUnsynced();
        _exit(kStoppedAtSync);
    }
    const int result = static_cast<int>(syscall(number, fd));
    if (result == 0)
        NoteSynced(fd);
    return result;
}

// How much of a write of n bytes to fd the budget leaves, or -1 (and
// ENOSPC) when none. Only regular files count: the test's own output goes on.
long long Allowed(int fd, size_t n)
{
    NoteUnsynced(fd);
    if (budget < 0)
        return static_cast<long long>(n);
    struct stat info;
    if (!IsRegular(fd, &info))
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

// A stream writes through the C library's own calls, which the stand-ins do
// not see: the file is noted when it is opened for writing.
FILE* OpenedStream(const char* function, const char* path, const char* mode)
{
    using Open = FILE* (*)(const char*, const char*);
    const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, function));
    FILE* stream = open(path, mode);
    if (stream != nullptr && (mode[0] != 'r' || std::strchr(mode, '+') != nullptr))
        NoteUnsynced(fileno(stream));
    return stream;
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
        if (powerCut)
            LoseUnsynced();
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

// Named by their symbols: the headers may make either name the other.
extern "C" FILE* StandInFopen(const char* path, const char* mode) __asm__("fopen");
extern "C" FILE* StandInFopen(const char* path, const char* mode)
{
    return OpenedStream("fopen", path, mode);
}
extern "C" FILE* StandInFopen64(const char* path, const char* mode) __asm__("fopen64");
extern "C" FILE* StandInFopen64(const char* path, const char* mode)
{
    return OpenedStream("fopen64", path, mode);
}

namespace testsupport
{

int SyncsSoFar()
{
    return syncs;
}

bool StopsAtSync(int n, const std::function<void()>& work, bool cut)
{
    const pid_t child = RunInChild(
        [n, cut] {
            syncs = 0;
            stopAt = n;
            powerCut = cut;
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
        for (const bool cut : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (cut ? "power cut" : "crash") << " at sync " << n);
            prepare();
            if (!StopsAtSync(n, work, cut))
            {
                if (!cut)
                    continue; // the power cut after the whole work is checked next
                SCOPED_TRACE("not stopped: the work ended");
                check(0);
                return n - 1;
            }
            check(n);
            if (testing::Test::HasFatalFailure())
                return n;
        }
    }
    ADD_FAILURE() << "the work did not end within " << limit << " syncs";
    return limit;
}

bool RunWithDiskBudget(long long bytes, const std::function<void()>& work)
{
    const pid_t child = RunInChild(
        [bytes] {
            budget = bytes;
            const rlimit size{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
            setrlimit(RLIMIT_FSIZE, &size);
            signal(SIGXFSZ, SIG_IGN);
        },
        work);
    if (child < 0)
    {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    return WaitForChild(child) == kWorkEnded;
}

} // namespace testsupport
