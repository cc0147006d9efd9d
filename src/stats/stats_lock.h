// SPDX-License-Identifier: GPL-3.0-or-later
// One writer at a time for every instance of the game that shares a statistics file, on
// one machine or on several that share the disk.
#pragma once

#include "platform/file_descriptor.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace ovrinda {

// Told true when a write has to wait for another window's, and false when the wait ends.
using LockWaitHandler = std::function<void(bool waiting)>;

// An exclusive record lock (fcntl, open-file-description) on "<file>.lock" beside `file`,
// which must be the file that is really replaced (links resolved): its folder is where all
// instances meet. The file itself cannot carry the lock, as it is replaced by a rename. A
// record lock on a file opened for writing is what NFS (through its lock manager) and FUSE
// carry between clients; flock(2), or any lock on a folder, stays local to one of them.
class StatsLock {
public:
    // Opens or creates the lock file; throws FileError ("File not found" for a missing
    // folder, "File access denied" for a read-only one or a non-regular file in its place).
    explicit StatsLock(const std::filesystem::path& file);

    // Waits at most `patience` for the other holders (time spent waiting: a stop of this
    // process meanwhile is not counted), telling `waiting` when it must wait at all; then
    // throws FileError ("I/O error: Resource temporarily unavailable").
    void lock(std::chrono::milliseconds patience, const LockWaitHandler& waiting = {});
    void unlock();
    // Whether some holder other than this object has the lock at this instant.
    bool heldElsewhere() const;

private:
    FileDescriptor file_;
};

std::filesystem::path lockFileOf(const std::filesystem::path& file);

} // namespace ovrinda
