/*
 * Makes file and folder changes reach the disk before they are reported as done. Replacing and
 * copying share one path: the content goes to a temporary file beside the target, is synced, takes
 * the final name by rename, and then the folder is synced, because the name is stored there. New
 * folders and whole trees follow the same rule, contents before the folder that lists them.
 * Failures come back as false, without a message.
 */
#include "foundation/durablefile.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool SyncPath(const wxString& path, int flags)
{
    const int fd = ::open(path.fn_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the sync failed.
    return ::close(fd) == 0 && synced;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// fill writes the content into a new file, which is synced and then given
// its final name; the temporary file is removed on failure.
template <class Fill>
bool WriteThenRename(const wxString& temporary, const wxString& path, mode_t mode, Fill&& fill)
{
    const int fd = ::open(temporary.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // A temporary file left by an earlier stop keeps its own mode otherwise.
    bool written = ::fchmod(fd, mode) == 0 && fill(fd) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // rename replaces the old file in one step, so the path names either the old content or the
    // whole new one. The sync has to come before it.
    if (!written || ::rename(temporary.fn_str(), path.fn_str()) != 0)
    {
        ::unlink(temporary.fn_str());
        return false;
    }
    // A false from here means the new file is already in place but its name may not be on disk
    // yet.
    return SyncFolder(FolderOf(path));
}

} // namespace

bool SyncFile(const wxString& path)
{
    return SyncPath(path, O_RDONLY);
}

bool SyncFolder(const wxString& folder)
{
    // FolderOf gives an empty text for a bare file name, which means the current folder.
    return SyncPath(folder.empty() ? wxString(".") : folder, O_RDONLY | O_DIRECTORY);
}

namespace
{

bool SyncUnder(const wxString& folder)
{
    wxDir dir(folder);
    if (!dir.IsOpened())
        return false;
    wxString name;
    bool synced = true;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more && synced;
         more = dir.GetNext(&name))
    {
        const wxString path = folder + "/" + name;
        struct stat entry;
        // lstat does not follow links, so a link to a folder is not entered and cannot lead the
        // walk in a circle.
        if (::lstat(path.fn_str(), &entry) != 0)
            return false;
        if (S_ISDIR(entry.st_mode))
            synced = SyncUnder(path) && SyncFolder(path);
        else if (S_ISREG(entry.st_mode))
            synced = SyncFile(path);
    }
    return synced;
}

} // namespace

bool SyncTree(const wxString& folder)
{
    wxString path = folder;
    // With a slash at the end, FolderOf would give the folder itself instead of its parent.
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    return wxFileName::DirExists(path) && SyncUnder(path) && SyncFolder(path) && SyncFolder(FolderOf(path));
}

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath();
}

bool MakeFolderDurably(const wxString& folder, int mode)
{
    if (folder.empty())
        return false;
    if (wxFileName::DirExists(folder))
        return true;
    wxString path = folder;
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    const wxString parent = FolderOf(path);
    // Parents are made first, each synced into its own parent. The equality test ends the
    // recursion where a path has no folder above it.
    if (parent.empty() || parent == path || !MakeFolderDurably(parent, mode))
        return false;
    // Another program may have made the folder since the test above. If the name belongs to a
    // file, DirExists below refuses it.
    if (::mkdir(path.fn_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return false;
    return wxFileName::DirExists(path) && SyncFolder(parent);
}

bool ReplaceFileContent(const wxString& path, const void* data, std::size_t size, int mode)
{
    struct stat old;
    // A negative mode keeps the permissions of the file being replaced, or gives 0600 when there
    // is none.
    if (mode < 0)
        mode = ::stat(path.fn_str(), &old) == 0 ? static_cast<int>(old.st_mode & 07777) : 0600;
    return WriteThenRename(path + ".new", path, static_cast<mode_t>(mode),
                           [&](int fd) { return WriteAll(fd, static_cast<const char*>(data), size); });
}

bool CopyFileDurably(const wxString& from, const wxString& to)
{
    const int in = ::open(from.fn_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat source;
    if (::fstat(in, &source) != 0)
    {
        ::close(in);
        return false;
    }
    const bool copied = WriteThenRename(to + ".part", to, source.st_mode & 07777, [&](int out) {
        char buffer[1 << 16];
        off_t total = 0;
        for (;;)
        {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                break;
            if (!WriteAll(out, buffer, static_cast<std::size_t>(got)))
                return false;
            total += got;
        }
        // A different count means the source changed size during the copy, which is then dropped.
        return total == source.st_size;
    });
    ::close(in);
    return copied;
}
