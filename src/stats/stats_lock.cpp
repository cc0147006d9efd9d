// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_lock.h"

#include "lock_faults.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace ovrinda {
namespace {

// A lock file that only its owner may open (stats_lock.h), mended when it is the player's own.
void checkPrivate(const FileDescriptor& file, const std::filesystem::path& path) {
    struct stat info = file.status();
    if (const int error = notRegularError(info.st_mode))
        failLockFile(path, error);
    if (info.st_uid != geteuid())
        throw lockFileOfAnotherUser(path);
    if ((info.st_mode & 077) != 0 && fchmod(file.get(), info.st_mode & 0700) == 0)
        info = file.status();
    if ((info.st_mode & 077) != 0)
        throw lockFileOpenToOthers(path);
}

} // namespace

std::filesystem::path lockFileOf(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

StatsLock::StatsLock(const std::filesystem::path& file)
    : path_(lockFileOf(file)), recordLockExcludes_(recordLocksExclude(path_)),
      holder_(holderFileOf(path_), file, recordLockExcludes_) {
    // A device in its place is never opened: an open alone may act on some.
    struct stat existing {};
    if (lstat(path_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        failLockFile(path_, S_ISLNK(existing.st_mode) ? ELOOP : notRegularError(existing.st_mode));
    file_ =
        FileDescriptor::tryOpen(path_, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (!file_) {
        const int error = errno;
        // Not made at all: the folder's fault (missing, read-only, full), which the
        // statistics file's write meets too and reports as for that file.
        struct stat info {};
        if (lstat(path_.c_str(), &info) != 0)
            fail(error);
        failLockFile(path_, error);
    }
    checkPrivate(file_, path_);
}

void waitForLock(const std::function<LockAttempt()>& attempt, std::chrono::milliseconds patience,
                 const LockWaitHandler& waiting, const std::filesystem::path& lockFile,
                 const std::function<FileError()>& ranOut) {
    // Polled rather than waited for: a blocking lock could only be cut short by a signal.
    // The patience counts the time spent waiting, not a gap in which this process was
    // stopped itself (Ctrl-Z, a debugger, a suspended machine): that one is counted as one
    // short pause, so a window stopped while it waits still gets its turn afterwards.
    using Clock = std::chrono::steady_clock;
    constexpr auto longestPause = std::chrono::milliseconds(100);
    Clock::duration spent{};
    auto last = Clock::now();
    // The end of a wait is told however it ends, a throw of `attempt` included.
    struct Wait {
        const LockWaitHandler& waiting;
        bool begun = false;
        void begin() {
            if (!begun && waiting)
                waiting(true);
            begun = true;
        }
        ~Wait() {
            if (begun && waiting)
                waiting(false);
        }
    } wait{waiting};
    for (;;) {
        const LockAttempt result = attempt();
        if (result == LockAttempt::Taken)
            return;
        if (result == LockAttempt::Refused)
            failLockFile(lockFile, errno);
        const auto now = Clock::now();
        spent += std::min<Clock::duration>(now - last, longestPause);
        last = now;
        if (spent >= patience)
            throw ranOut ? ranOut() : lockWaitRanOut(lockFile);
        wait.begin();
        // As short as a healthy write, and the same for every waiter: a pause that grew
        // with the wait would leave the longest waiter behind every newcomer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void StatsLock::lock(std::chrono::milliseconds patience, const LockWaitHandler& waiting) {
    bool holderFileInTheWay = false;
    waitForLock(
        [this, &holderFileInTheWay] {
            if (!recordLocked_) {
                const LockAttempt record = tryRecordLock(file_.get(), F_WRLCK);
                if (record == LockAttempt::Busy && conflictingRecordLock(file_.get()) == F_RDLCK)
                    throw lockFileReadLocked(path_);
                if (record != LockAttempt::Taken)
                    return record;
                recordLocked_ = true;
            }
            const LockAttempt holder = holder_.tryTake();
            holderFileInTheWay = holder == LockAttempt::Busy;
            return holder;
        },
        patience, waiting, path_,
        [this, &holderFileInTheWay] {
            return holderFileInTheWay ? holderFileStayed(holder_.path()) : lockWaitRanOut(path_);
        });
}

void StatsLock::unlock() {
    holder_.release();
    releaseRecordLock(file_.get());
    recordLocked_ = false;
}

void StatsLock::checkHeld() const {
    if (!holder_.held())
        throw lockTakenOver(path_);
}

bool StatsLock::heldElsewhere() const {
    // Every holder makes the holder file before anything else. The record lock is asked too
    // where it can be trusted, for writers that take that lock alone; through a FUSE daemon
    // it may be reported held long after its holders died.
    return (!holder_.held() && holder_.present()) ||
           (recordLockExcludes_ && conflictingRecordLock(file_.get()) != F_UNLCK);
}

} // namespace ovrinda
