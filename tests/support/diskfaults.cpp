#include "diskfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <exception>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <climits>
#include <cstdarg>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

constexpr int kStoppedAtSync = 86;
constexpr int kWorkEnded = 0;
constexpr int kWorkThrew = 87;

int syncs = 0;
int stopAt = 0;         // 0: never
int failAt = 0;         // 0: never; else the sync that fails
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

void FolderSynced(const struct stat& folder);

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
    if (!powerCut || fstat(fd, &info) != 0)
        return;
    if (S_ISDIR(info.st_mode))
    {
        FolderSynced(info);
        return;
    }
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

// A change of names in a folder (a creation, a rename, an unlink) lasts
// only once that folder is synced after it; until then a power cut undoes
// it. A rename between two folders waits for both.
struct FolderId
{
    dev_t device;
    ino_t inode;
    bool synced;
};
enum class NameChange
{
    Created,
    FolderCreated,
    Renamed,
    Unlinked,
    FolderRemoved,
};
struct Unsettled
{
    Unsettled(NameChange change, std::string path, std::string to = std::string())
        : change(change), path(std::move(path)), to(std::move(to))
    {
    }
    NameChange change;
    std::string path;         // absolute
    std::string to;           // Renamed: the new name
    int content = -1;         // Unlinked, Renamed over a file: the file that went, open
    mode_t mode = 0;
    std::vector<FolderId> folders;
};
std::vector<Unsettled> unsettled;
bool undoing = false; // the stand-ins' own calls pass straight through

std::string Absolute(int dirfd, const char* path)
{
    if (path[0] == '/')
        return path;
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD)
    {
        if (getcwd(base, sizeof base) == nullptr)
            return path;
    }
    else
    {
        const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
        const ssize_t n = readlink(link.c_str(), base, sizeof base - 1);
        if (n < 0)
            return path;
        base[n] = '\0';
    }
    return std::string(base) + "/" + path;
}

std::string FolderOfPath(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Tracking()
{
    return powerCut && !undoing;
}

void AddFolder(Unsettled& entry, const std::string& path)
{
    struct stat info;
    if (stat(FolderOfPath(path).c_str(), &info) != 0)
        return;
    for (const FolderId& folder : entry.folders)
        if (folder.device == info.st_dev && folder.inode == info.st_ino)
            return;
    entry.folders.push_back({info.st_dev, info.st_ino, false});
}

void NoteNameChange(Unsettled entry)
{
    AddFolder(entry, entry.path);
    if (!entry.to.empty())
        AddFolder(entry, entry.to);
    unsettled.push_back(std::move(entry));
}

// The file at path, open for reading, so that its content can be put back.
int KeepContent(const std::string& path, mode_t* mode)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    *mode = info.st_mode & 07777;
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC));
}

void Forget(Unsettled& entry)
{
    if (entry.content >= 0)
        syscall(SYS_close, entry.content);
    entry.content = -1;
}

// A sync of a folder settles the changes of names made in it so far.
void FolderSynced(const struct stat& folder)
{
    for (auto at = unsettled.begin(); at != unsettled.end();)
    {
        bool all = true;
        for (FolderId& id : at->folders)
        {
            if (id.device == folder.st_dev && id.inode == folder.st_ino)
                id.synced = true;
            all = all && id.synced;
        }
        if (all)
        {
            Forget(*at);
            at = unsettled.erase(at);
        }
        else
            ++at;
    }
}

// A file made again at path with what fd reads.
void PutBack(const std::string& path, int fd, mode_t mode)
{
    const int out = static_cast<int>(
        syscall(SYS_openat, AT_FDCWD, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (out < 0)
        return;
    char buffer[1 << 16];
    off_t at = 0;
    for (;;)
    {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        syscall(SYS_write, out, buffer, static_cast<size_t>(got));
        at += got;
    }
    syscall(SYS_close, out);
}

void RemoveTree(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode))
    {
        if (DIR* dir = opendir(path.c_str()))
        {
            std::vector<std::string> names;
            while (const dirent* entry = readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.push_back(entry->d_name);
            closedir(dir);
            for (const std::string& name : names)
                RemoveTree(path + "/" + name);
        }
        syscall(SYS_unlinkat, AT_FDCWD, path.c_str(), AT_REMOVEDIR);
    }
    else
        syscall(SYS_unlinkat, AT_FDCWD, path.c_str(), 0);
}

// The changes of names no folder sync settled are undone, the last first.
void UndoUnsettled()
{
    undoing = true;
    for (auto at = unsettled.rbegin(); at != unsettled.rend(); ++at)
    {
        struct stat info;
        switch (at->change)
        {
        case NameChange::Created:
            if (lstat(at->path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
                syscall(SYS_unlinkat, AT_FDCWD, at->path.c_str(), 0);
            break;
        case NameChange::FolderCreated:
            RemoveTree(at->path);
            break;
        case NameChange::Renamed:
            syscall(SYS_renameat2, AT_FDCWD, at->to.c_str(), AT_FDCWD, at->path.c_str(), 0);
            if (at->content >= 0)
                PutBack(at->to, at->content, at->mode);
            break;
        case NameChange::Unlinked:
            if (at->content >= 0)
                PutBack(at->path, at->content, at->mode);
            break;
        case NameChange::FolderRemoved:
            syscall(SYS_mkdirat, AT_FDCWD, at->path.c_str(), at->mode);
            break;
        }
    }
    undoing = false;
}

// What a power cut leaves: the unsynced contents lost, then the unsettled
// names undone.
void CutPower()
{
    LoseUnsynced();
    UndoUnsettled();
}

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Before a call that may create the file at path.
bool NoteCreation(int dirfd, const char* path, std::string* absolute)
{
    if (!Tracking())
        return false;
    *absolute = Absolute(dirfd, path);
    return !Exists(*absolute);
}

void AfterCreation(bool wasMissing, const std::string& absolute, bool made)
{
    if (wasMissing && made && Exists(absolute))
        NoteNameChange(Unsettled{NameChange::Created, absolute});
}

// A name no file may take (as in a folder the user cannot write into).
std::string refusedName;

bool Refused(int dirfd, const char* path)
{
    return !refusedName.empty() && Absolute(dirfd, path) == refusedName;
}

int Opened(int dirfd, const char* path, int flags, mode_t mode)
{
    if ((flags & O_CREAT) != 0 && Refused(dirfd, path))
    {
        errno = EACCES;
        return -1;
    }
    std::string absolute;
    const bool missing = (flags & O_CREAT) != 0 && NoteCreation(dirfd, path, &absolute);
    const int fd = static_cast<int>(syscall(SYS_openat, dirfd, path, flags, mode));
    AfterCreation(missing, absolute, fd >= 0);
    return fd;
}

int RenamedKeeping(int fromDir, const char* from, int toDir, const char* to, unsigned int flags);
int UnlinkedKeeping(int dirfd, const char* path, int flags);

// On a full disk a file that goes gives its room back (as SQLite's journal
// does when a commit fails): what it held can be written again.
long long RoomOf(int dirfd, const char* path)
{
    struct stat info;
    if (budget < 0 || fstatat(dirfd, path, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_nlink != 1)
        return 0;
    return info.st_size;
}

void GiveBack(long long room, int result)
{
    if (result == 0 && budget >= 0)
        budget += room;
}

int Renamed(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    if (Refused(toDir, to))
    {
        errno = EACCES;
        return -1;
    }
    const long long room = RoomOf(toDir, to);
    const int result = RenamedKeeping(fromDir, from, toDir, to, flags);
    GiveBack(room, result);
    return result;
}

int Unlinked(int dirfd, const char* path, int flags)
{
    const long long room = (flags & AT_REMOVEDIR) != 0 ? 0 : RoomOf(dirfd, path);
    const int result = UnlinkedKeeping(dirfd, path, flags);
    GiveBack(room, result);
    return result;
}

int RenamedKeeping(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    if (!Tracking())
        return static_cast<int>(syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
    Unsettled entry{NameChange::Renamed, Absolute(fromDir, from), Absolute(toDir, to)};
    entry.content = KeepContent(entry.to, &entry.mode);
    const int result = static_cast<int>(syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
    if (result == 0)
        NoteNameChange(std::move(entry));
    else
        Forget(entry);
    return result;
}

int UnlinkedKeeping(int dirfd, const char* path, int flags)
{
    if (!Tracking())
        return static_cast<int>(syscall(SYS_unlinkat, dirfd, path, flags));
    Unsettled entry{(flags & AT_REMOVEDIR) != 0 ? NameChange::FolderRemoved : NameChange::Unlinked,
                    Absolute(dirfd, path)};
    struct stat info;
    if (entry.change == NameChange::FolderRemoved)
        entry.mode = lstat(entry.path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0700;
    else
        entry.content = KeepContent(entry.path, &entry.mode);
    const int result = static_cast<int>(syscall(SYS_unlinkat, dirfd, path, flags));
    if (result == 0)
        NoteNameChange(std::move(entry));
    else
        Forget(entry);
    return result;
}

int MadeFolder(int dirfd, const char* path, mode_t mode)
{
    std::string absolute;
    const bool missing = NoteCreation(dirfd, path, &absolute);
    const int result = static_cast<int>(syscall(SYS_mkdirat, dirfd, path, mode));
    if (missing && result == 0)
        NoteNameChange(Unsettled{NameChange::FolderCreated, absolute});
    return result;
}

// Every sync of the process passes here: the program's own and SQLite's.
int CountedSync(long number, int fd)
{
    ++syncs;
    if (failAt > 0 && syncs == failAt)
    {
        errno = EIO;
        return -1;
    }
    if (stopAt > 0 && syncs >= stopAt)
    {
        if (powerCut)
            CutPower();
        _exit(kStoppedAtSync);
    }
    const int result = static_cast<int>(syscall(number, fd));
    if (result == 0)
        NoteSynced(fd);
    return result;
}

// How much of a write of n bytes to fd at offset (-1: where the file is)
// the budget leaves, or -1 (and ENOSPC) when none. Only what makes a regular
// file longer takes room, as on a disk: a page written over in place does
// not. The test's own output goes on.
long long Allowed(int fd, size_t n, long long offset = -1)
{
    NoteUnsynced(fd);
    if (budget < 0)
        return static_cast<long long>(n);
    struct stat info;
    if (!IsRegular(fd, &info))
        return static_cast<long long>(n);
    if (offset < 0)
        offset = (fcntl(fd, F_GETFL) & O_APPEND) != 0 ? info.st_size : lseek(fd, 0, SEEK_CUR);
    const long long end = static_cast<long long>(info.st_size) + budget;
    if (offset >= end && n > 0)
    {
        errno = ENOSPC;
        return -1;
    }
    const long long allowed = std::min<long long>(static_cast<long long>(n), end - offset);
    budget -= std::max<long long>(0, offset + allowed - info.st_size);
    return allowed;
}

// A stream writes through the C library's own calls, which the stand-ins do
// not see: the file is noted when it is opened for writing.
FILE* OpenedStream(const char* function, const char* path, const char* mode)
{
    using Open = FILE* (*)(const char*, const char*);
    const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, function));
    if (mode[0] != 'r' && Refused(AT_FDCWD, path))
    {
        errno = EACCES;
        return nullptr;
    }
    std::string absolute;
    const bool missing = mode[0] != 'r' && NoteCreation(AT_FDCWD, path, &absolute);
    FILE* stream = open(path, mode);
    AfterCreation(missing, absolute, stream != nullptr);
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

// The child ends with what work gives (kWorkEnded for a work without an
// answer), after the power cut when one is asked for.
pid_t RunInChild(const std::function<void()>& arm, const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0)
    {
        arm();
        int answer = kWorkEnded;
        try
        {
            answer = work();
        }
        catch (...)
        {
            _exit(kWorkThrew);
        }
        if (powerCut)
            CutPower();
        _exit(answer);
    }
    return child;
}

std::function<int()> Answering(const std::function<void()>& work)
{
    return [&work] {
        work();
        return kWorkEnded;
    };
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
    const long long allowed = Allowed(fd, n, offset);
    if (allowed < 0)
        return -1;
    return syscall(SYS_pwrite64, fd, data, static_cast<size_t>(allowed), offset);
}

// The calls that change names. Named by their symbols, as fopen below: the
// headers may make one name the other, or wrap it.
namespace
{
mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, unsigned int)) : 0;
}
} // namespace

// open, open64, openat and openat64: each reads its mode only when its
// flags ask for one. The parameters before the path (the folder's, for the
// "at" forms) follow the symbol.
#define TALLORA_STAND_IN_OPEN(name, symbol, folder, ...)                                    \
    extern "C" int name(__VA_ARGS__ const char* path, int flags, ...) __asm__(symbol);      \
    extern "C" int name(__VA_ARGS__ const char* path, int flags, ...)                       \
    {                                                                                      \
        va_list arguments;                                                                 \
        va_start(arguments, flags);                                                        \
        const mode_t mode = ModeArgument(flags, arguments);                                \
        va_end(arguments);                                                                 \
        return Opened(folder, path, flags, mode);                                          \
    }
TALLORA_STAND_IN_OPEN(StandInOpen, "open", AT_FDCWD)
TALLORA_STAND_IN_OPEN(StandInOpen64, "open64", AT_FDCWD)
TALLORA_STAND_IN_OPEN(StandInOpenat, "openat", dirfd, int dirfd,)
TALLORA_STAND_IN_OPEN(StandInOpenat64, "openat64", dirfd, int dirfd,)
#undef TALLORA_STAND_IN_OPEN
extern "C" int StandInCreat(const char* path, mode_t mode) __asm__("creat");
extern "C" int StandInCreat(const char* path, mode_t mode)
{
    return Opened(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}
extern "C" int StandInCreat64(const char* path, mode_t mode) __asm__("creat64");
extern "C" int StandInCreat64(const char* path, mode_t mode)
{
    return Opened(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}
extern "C" int StandInRename(const char* from, const char* to) __asm__("rename");
extern "C" int StandInRename(const char* from, const char* to)
{
    return Renamed(AT_FDCWD, from, AT_FDCWD, to, 0);
}
extern "C" int StandInRenameat(int fromDir, const char* from, int toDir, const char* to) __asm__("renameat");
extern "C" int StandInRenameat(int fromDir, const char* from, int toDir, const char* to)
{
    return Renamed(fromDir, from, toDir, to, 0);
}
extern "C" int StandInRenameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
    __asm__("renameat2");
extern "C" int StandInRenameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    return Renamed(fromDir, from, toDir, to, flags);
}
extern "C" int StandInUnlink(const char* path) __asm__("unlink");
extern "C" int StandInUnlink(const char* path)
{
    return Unlinked(AT_FDCWD, path, 0);
}
extern "C" int StandInUnlinkat(int dirfd, const char* path, int flags) __asm__("unlinkat");
extern "C" int StandInUnlinkat(int dirfd, const char* path, int flags)
{
    return Unlinked(dirfd, path, flags);
}
extern "C" int StandInRmdir(const char* path) __asm__("rmdir");
extern "C" int StandInRmdir(const char* path)
{
    return Unlinked(AT_FDCWD, path, AT_REMOVEDIR);
}
extern "C" int StandInRemove(const char* path) __asm__("remove");
extern "C" int StandInRemove(const char* path)
{
    const int result = Unlinked(AT_FDCWD, path, 0);
    if (result != 0 && errno == EISDIR)
        return Unlinked(AT_FDCWD, path, AT_REMOVEDIR);
    return result;
}
extern "C" int StandInMkdir(const char* path, mode_t mode) __asm__("mkdir");
extern "C" int StandInMkdir(const char* path, mode_t mode)
{
    return MadeFolder(AT_FDCWD, path, mode);
}
extern "C" int StandInMkdirat(int dirfd, const char* path, mode_t mode) __asm__("mkdirat");
extern "C" int StandInMkdirat(int dirfd, const char* path, mode_t mode)
{
    return MadeFolder(dirfd, path, mode);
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

RefusedName::RefusedName(const std::string& path)
{
    refusedName = path;
}

RefusedName::~RefusedName()
{
    refusedName.clear();
}

int SyncsSoFar()
{
    return syncs;
}

bool StopsAtSync(int n, const std::function<int()>& work, bool cut, int* answer)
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
    if (answer != nullptr)
        *answer = code == kStoppedAtSync || code == kWorkThrew ? -1 : code;
    return code == kStoppedAtSync;
}

bool StopsAtSync(int n, const std::function<void()>& work, bool cut)
{
    return StopsAtSync(n, Answering(work), cut, nullptr);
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

int WithFailedSync(int n, const std::function<int()>& work)
{
    const pid_t child = RunInChild(
        [n] {
            syncs = 0;
            failAt = n;
        },
        [&]() -> int { _exit(work()); });
    if (child < 0)
    {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    const int code = WaitForChild(child);
    if (code == kWorkThrew)
        ADD_FAILURE() << "the work threw";
    return code;
}

int WithDiskBudget(long long bytes, const std::function<int()>& work)
{
    int result = -1;
    const bool ended = RunWithDiskBudget(bytes, [&] { _exit(work()); }, &result);
    return ended || result >= 0 ? result : -1;
}

bool RunWithDiskBudget(long long bytes, const std::function<void()>& work, int* code)
{
    const pid_t child = RunInChild(
        [bytes] {
            budget = bytes;
            const rlimit size{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
            setrlimit(RLIMIT_FSIZE, &size);
            signal(SIGXFSZ, SIG_IGN);
        },
        Answering(work));
    if (child < 0)
    {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    const int ended = WaitForChild(child);
    if (code != nullptr)
        *code = ended == kWorkThrew ? -1 : ended;
    return ended == kWorkEnded;
}

} // namespace testsupport
