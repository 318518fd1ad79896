#pragma once
// Stand-ins for the system calls by which data reaches the disk, linked into
// a test program in place of the C library's: fsync and fdatasync (the
// program's own and SQLite's commits), write and pwrite64, fopen, whose
// streams write through the C library's own calls, and the calls that
// create, rename and remove names (open, creat, rename, unlink, remove,
// mkdir, rmdir and their "at" forms).
//
// - A stop: the work runs in a forked child that ends at once when it
//   reaches its n-th sync, before that sync. Taking n = 1, 2, ... in turn
//   stops the work at every point where it relies on the disk. A stop is
//   tried twice: as a crash, where the system keeps every byte written, and
//   as a power cut, where what was added to a file since its last sync is
//   lost (as ext4 can leave a file written and renamed without a sync: short
//   or empty; a file truncated by opening it for writing loses its content),
//   and every creation, rename and unlink (of files and folders) made in a
//   folder that was not synced after it is undone, the last first: only a
//   synced folder keeps its names. A rename between two folders needs both.
// - A sync that fails: the n-th sync gives EIO.
// - A full disk: writes that make regular files longer fail with ENOSPC
//   once a budget of bytes is spent (a page written over in place takes no
//   room); a file removed (or replaced by a rename) gives its bytes back, as
//   SQLite's journal does when a commit fails.
//
// Unarmed, the stand-ins pass every call straight to the system.

#include <functional>
#include <string>

namespace testsupport
{

// Runs work in a forked child stopped at its n-th sync (n >= 1), and, with
// powerCut, loses what was not synced. True when the stop came; false when
// work ended before it (it has fewer than n syncs): a power cut then comes
// right after the work. A child that fails otherwise (a crash, an uncaught
// exception) is a test failure.
bool StopsAtSync(int n, const std::function<void()>& work, bool powerCut = false);
// The same for a work that answers (0 to 85): *answer receives the answer
// when the work ended (a power cut, when asked, came right after it), -1
// when it was stopped.
bool StopsAtSync(int n, const std::function<int()>& work, bool powerCut, int* answer);

// The whole sweep: for n = 1, 2, ... and each kind of stop, prepare() makes
// the starting files, work runs in a child stopped at its n-th sync and
// check(n) looks at what it left (the next start's recovery included). Ends
// after the first n the work outruns, which is checked as check(0) (the work
// whole, then a power cut: nothing the work had finished may be lost). Gives
// the number of syncs seen; fails the test past limit.
int AtEverySync(const std::function<void()>& prepare, const std::function<void()>& work,
                const std::function<void(int n)>& check, int limit = 400);

// Runs work in a forked child whose writes to regular files fail with
// ENOSPC once they have added budget bytes; a file cannot grow past budget
// bytes either, which also stops the writes of the C library's streams. True
// when work ended normally (whatever it reported), false when it crashed or
// threw. *code, when given, is the child's exit code (-1 when it threw).
bool RunWithDiskBudget(long long budget, const std::function<void()>& work, int* code = nullptr);
// The same, giving what work returned (0 to 255), or -1 when it did not end
// by itself.
int WithDiskBudget(long long budget, const std::function<int()>& work);

// Runs work in a forked child whose n-th sync fails (EIO) without syncing
// anything, and gives what work returned (0 to 255, other than 86 and 87),
// or -1 when the child did not end by itself.
int WithFailedSync(int n, const std::function<int()>& work);

// While it lives, no file of this process takes the name path (an absolute
// path): a rename onto it, or an open that would create it, fails with
// EACCES, as in a folder the user may not write into.
class RefusedName
{
public:
    explicit RefusedName(const std::string& path);
    ~RefusedName();
    RefusedName(const RefusedName&) = delete;
    RefusedName& operator=(const RefusedName&) = delete;
};

// The syncs this process has made so far.
int SyncsSoFar();

} // namespace testsupport
