// SPDX-License-Identifier: GPL-3.0-or-later
// One writer at a time for every instance of the game that shares a statistics file, on
// one machine or on several that share the disk.
#pragma once

#include "lock_holder.h"
#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/record_lock.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace ovrinda {

// Told true when a write has to wait for another window's, and false when the wait ends.
using LockWaitHandler = std::function<void(bool waiting)>;

// An exclusive lock beside `file`, which must be the file that is really replaced (links
// resolved): its folder is where all instances meet. The file itself cannot carry the lock,
// as it is replaced by a rename. Two locks, taken in this order:
//  - a record lock (fcntl, open-file-description) on "<file>.lock", opened for writing: what
//    NFS (through its lock manager) and FUSE carry between clients, where flock(2), or any
//    lock on a folder, stays local to one of them; it orders the waiters of one machine;
//  - the holder file "<file>.lock.holder" (LockHolderFile), for the file systems whose
//    record locks do not exclude between clients. Every instance takes it on every file
//    system, so that instances reaching one folder by different file systems exclude each
//    other too.
// The lock file is the player's alone, as anyone who may open it can hold it and so stop every
// game: made with mode 0600; one of the player's own that others may open is made 0600 before
// it is locked, and one of another user's, or one that cannot be made private, is refused.
// Every window of this program takes a write lock on it, never a read lock: a read lock found
// on it is another account's, which opened it while others could, and the write is refused at
// once, naming the file to remove (a chmod does not take a lock away from an open file).
//
// Every fault names the lock file (or its holder file) and says that the game was not counted
// (lock_faults.h).
class StatsLock {
public:
    // Opens or creates the lock file; throws FileError for a missing or read-only folder, a
    // folder, pipe or link in its place, or a lock file refused.
    explicit StatsLock(const std::filesystem::path& file);

    // Waits at most `patience` for the other holders (time spent waiting: a stop of this
    // process meanwhile is not counted), telling `waiting` when it must wait at all; then
    // throws FileError, naming the holder file when that is what stayed in place. A file
    // system that refuses locks fails at once.
    void lock(std::chrono::milliseconds patience, const LockWaitHandler& waiting = {});
    void unlock();
    // Throws FileError unless this object still holds the lock: a waiter elsewhere may have
    // judged it dead.
    void checkHeld() const;
    // Whether some holder other than this object has the lock at this instant.
    bool heldElsewhere() const;

private:
    std::filesystem::path path_;
    FileDescriptor file_;
    bool recordLockExcludes_;
    LockHolderFile holder_;
    bool recordLocked_ = false;
};

std::filesystem::path lockFileOf(const std::filesystem::path& file);

// The wait of StatsLock::lock, for each try of `attempt` (which sets errno when it gives
// Refused): throws the fault of `lockFile` at once for Refused, and when `patience` is
// spent what `ranOut` gives (lockWaitRanOut when it is empty).
void waitForLock(const std::function<LockAttempt()>& attempt, std::chrono::milliseconds patience,
                 const LockWaitHandler& waiting, const std::filesystem::path& lockFile,
                 const std::function<FileError()>& ranOut = {});

} // namespace ovrinda
