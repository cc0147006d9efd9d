// SPDX-License-Identifier: GPL-3.0-or-later
// Open-file-description record locks on a whole file (fcntl F_OFD_*): held by one open file,
// not by a process, so two descriptors of one process exclude each other too, and released
// when the open file is closed. The one place such locks are taken, tested and released: the
// statistics lock, and the locked files of locked_files.h.
#pragma once

namespace ovrinda {

// What a lock request came to. Busy: another open file holds a conflicting lock. Refused:
// the file system cannot lock at all (ENOLCK from an NFS mount without its lock manager,
// EBADF, EINVAL), which no wait mends; errno tells why.
enum class LockAttempt { Taken, Busy, Refused };

// How a failed request's errno is to be taken.
LockAttempt lockAttemptOf(int error);

// Asks for a lock of `type` (F_RDLCK or F_WRLCK) without waiting; an interrupted request is
// asked again.
LockAttempt tryRecordLock(int fd, short type);

void releaseRecordLock(int fd);

// The kind of lock (F_RDLCK, F_WRLCK) another open file holds that a write lock would
// conflict with, F_UNLCK for none. An unknown answer counts as a write lock: the callers only
// postpone a clean-up or a verdict on it.
short conflictingRecordLock(int fd);

} // namespace ovrinda
