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

} // namespace

// POSIX lets a conflicting lock fail with either error, so both mean Busy; ENOLCK, say, gives
// Refused.
LockAttempt lockAttemptOf(int error) {
    return error == EAGAIN || error == EACCES ? LockAttempt::Busy : LockAttempt::Refused;
}

LockAttempt tryRecordLock(int fd, short type) {
    for (;;) {
        struct flock range = wholeFile(type);
        if (fcntl(fd, F_OFD_SETLK, &range) == 0)
            return LockAttempt::Taken;
        // No call comes between the failure and the return, so errno still holds the reason when
        // the caller gets Refused.
        if (errno != EINTR)
            return lockAttemptOf(errno);
    }
}

void releaseRecordLock(int fd) {
    struct flock range = wholeFile(F_UNLCK);
    fcntl(fd, F_OFD_SETLK, &range);
}

short conflictingRecordLock(int fd) {
    // Probes without taking a lock; a lock held through `fd`'s own open file does not conflict.
    struct flock range = wholeFile(F_WRLCK);
    if (fcntl(fd, F_OFD_GETLK, &range) != 0)
        return F_WRLCK;
    // The kernel has overwritten the request: another's read lock gives F_RDLCK here.
    return range.l_type;
}

} // namespace ovrinda
