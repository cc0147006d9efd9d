// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include "platform/file_descriptor.h"
#include "platform/unpredictable_name.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {

namespace fs = std::filesystem;

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Renaming over a symbolic link would replace the link with a plain file.
fs::path replacedPath(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* target = realpath(path.c_str(), nullptr);
    if (!target)
        fail(errno);
    fs::path resolved = target;
    std::free(target);
    return resolved;
}

namespace {

struct Existing {
    bool exists = false;
    struct stat info {};
};

Existing checkReplaceable(const fs::path& path) {
    Existing file;
    if (stat(path.c_str(), &file.info) != 0) {
        if (errno == ENOENT)
            return file;
        fail(errno);
    }
    file.exists = true;
    if (S_ISDIR(file.info.st_mode))
        fail(EISDIR);
    if (!S_ISREG(file.info.st_mode))
        fail(EACCES);
    if (access(path.c_str(), W_OK) != 0)
        fail(errno);
    // access() lets root through; the owner's write bit is the file's read-only mark.
    if ((file.info.st_mode & S_IWUSR) == 0)
        fail(EACCES);
    return file;
}

std::string temporaryPrefix(const fs::path& path) {
    return path.filename().string() + ".tmp.";
}

struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

// The lock a writer holds on its temporary; the same call tells a clean-up whether it does.
bool lockTemporary(const FileDescriptor& file, short type) {
    struct flock range = wholeFile(type);
    int result;
    while ((result = fcntl(file.get(), F_OFD_SETLK, &range)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// Opened for the lock only; a file that may not be read may still be written.
FileDescriptor openForLock(const fs::path& path, short& lockType) {
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    lockType = F_RDLCK;
    FileDescriptor file = FileDescriptor::tryOpen(path, O_RDONLY | flags);
    if (!file && errno == EACCES) {
        lockType = F_WRLCK;
        file = FileDescriptor::tryOpen(path, O_WRONLY | flags);
    }
    return file;
}

// Removes the file at `path` when no writer holds its lock; the lock is kept until it is gone.
void removeIfLeftover(const fs::path& path, const std::function<bool()>& writerMayBeStarting) {
    short lockType;
    const FileDescriptor file = openForLock(path, lockType);
    struct stat named {};
    if (!file)
        return;
    const struct stat opened = file.status();
    if (!S_ISREG(opened.st_mode))
        return;
    if (!lockTemporary(file, lockType))
        return; // its writer is at work
    // Not locked yet, perhaps: its writer made it an instant ago.
    if (writerMayBeStarting())
        return;
    // Still the file that was locked: a name is made with O_EXCL, but checking costs little.
    if (lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        unlink(path.c_str());
}

// The file being written, locked by its writer; removed again unless it was renamed into
// place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& path) {
        const fs::path prefix = folderOf(path) / temporaryPrefix(path);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = prefix;
            name_ += unpredictableSuffix(12);
            // 0666 lets the umask decide the bits of a file that did not exist before.
            file_ = FileDescriptor::tryOpen(name_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
            if (!file_ && errno != EEXIST)
                fail(errno);
            if (file_ && lock())
                return;
            // Taken, or locked by a clean-up in the instant before ours: another name.
        }
        fail(EEXIST);
    }

    ~TemporaryFile() {
        if (!renamed_)
            unlink(name_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void takeOver(const struct stat& old) {
        // Only root may give a file away; anyone else's new file stays their own.
        if (old.st_uid != geteuid() || old.st_gid != getegid()) {
            const int ignored = fchown(file_.get(), old.st_uid, old.st_gid);
            (void)ignored;
        }
        if (fchmod(file_.get(), old.st_mode & 07777) != 0)
            fail(errno);
    }

    void write(const std::string& bytes) { file_.write(bytes.data(), bytes.size()); }

    // A close can report a failed write too (on network file systems), so it comes before
    // the rename; the lock stays on a second descriptor until the file is in place.
    void syncAndClose() {
        if (fsync(file_.get()) != 0)
            fail(errno);
        file_.close();
    }

    void renameOver(const fs::path& path) {
        if (rename(name_.c_str(), path.c_str()) != 0)
            fail(errno);
        renamed_ = true;
    }

private:
    // The destructor does not run for a throwing constructor: a failure removes the file
    // here. Never waits: a clean-up that holds the lock may be stopped, and leaves the file.
    bool lock() {
        if (lockTemporary(file_, F_WRLCK))
            lockHolder_ = FileDescriptor(fcntl(file_.get(), F_DUPFD_CLOEXEC, 0));
        if (lockHolder_)
            return true;
        const int error = errno;
        unlink(name_.c_str());
        file_ = FileDescriptor();
        if (error != EAGAIN && error != EACCES)
            fail(error);
        return false;
    }

    fs::path name_;
    FileDescriptor file_;
    FileDescriptor lockHolder_; // shares the open file, and so its lock, with file_
    bool renamed_ = false;
};

// Makes the rename itself survive a power loss. The new content is already in place, so a
// folder that cannot be synced is no reason to report the write as failed.
void syncFolder(const fs::path& folder) {
    const FileDescriptor fd = FileDescriptor::tryOpen(folder, O_RDONLY | O_DIRECTORY);
    if (fd)
        fsync(fd.get());
}

} // namespace

void removeLeftoverTemporaries(const fs::path& path,
                               const std::function<bool()>& writerMayBeStarting,
                               std::size_t entriesLooked) {
    const std::string prefix = temporaryPrefix(path);
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(path), error), end;
         !error && entry != end && entriesLooked > 0; entry.increment(error), --entriesLooked)
        if (entry->path().filename().string().starts_with(prefix))
            removeIfLeftover(entry->path(), writerMayBeStarting);
}

void replaceFileAtomically(const fs::path& requestedPath, const std::string& bytes) {
    const fs::path path = replacedPath(requestedPath);
    const Existing old = checkReplaceable(path);

    TemporaryFile file(path);
    if (old.exists)
        file.takeOver(old.info);
    file.write(bytes);
    file.syncAndClose();
    file.renameOver(path);
    syncFolder(folderOf(path));
}

} // namespace ovrinda
