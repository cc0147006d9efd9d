// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_lock.h"

#include "file_descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {
namespace {

struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range; // l_start 0 and l_len 0: the whole file; l_pid 0, as OFD locks require
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opened for the lock only, and only the regular file `named` is: a file that may not be
// read may still be written.
FileDescriptor openForLock(int folder, const char* name, const struct stat& named,
                           short& lockType) {
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    lockType = F_RDLCK;
    FileDescriptor file(openat(folder, name, O_RDONLY | flags));
    if (!file && errno == EACCES) {
        lockType = F_WRLCK;
        file = FileDescriptor(openat(folder, name, O_WRONLY | flags));
    }
    struct stat opened {};
    if (file &&
        (fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, named)))
        return FileDescriptor();
    return file;
}

} // namespace

LockAttempt lockAttemptOf(int error) {
    return error == EAGAIN || error == EACCES ? LockAttempt::Busy : LockAttempt::Refused;
}

LockAttempt tryRecordLock(int fd, short type) {
    for (;;) {
        struct flock range = wholeFile(type);
        if (fcntl(fd, F_OFD_SETLK, &range) == 0)
            return LockAttempt::Taken;
        if (errno != EINTR)
            return lockAttemptOf(errno);
    }
}

void releaseRecordLock(int fd) {
    struct flock range = wholeFile(F_UNLCK);
    fcntl(fd, F_OFD_SETLK, &range);
}

bool recordLockHeldElsewhere(int fd) {
    struct flock range = wholeFile(F_WRLCK);
    if (fcntl(fd, F_OFD_GETLK, &range) != 0)
        return true;
    return range.l_type != F_UNLCK;
}

void removeIfUnlocked(int folder, const char* name,
                      const std::function<bool()>& makerMayBeStarting) {
    struct stat named {};
    if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return;
    short lockType;
    const FileDescriptor file = openForLock(folder, name, named, lockType);
    if (!file || tryRecordLock(file.get(), lockType) != LockAttempt::Taken)
        return; // its maker is at work
    if (makerMayBeStarting && makerMayBeStarting())
        return;
    // Still the file that was locked: a name is made with O_EXCL, but checking costs little.
    struct stat now {};
    if (fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, named))
        unlinkat(folder, name, 0);
}

} // namespace ovrinda
