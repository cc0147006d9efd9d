// SPDX-License-Identifier: GPL-3.0-or-later
// The half of the statistics lock that every file system carries: a holder file made with
// O_CREAT|O_EXCL, which the file server itself grants to one client at a time. Record locks
// alone do not exclude everywhere: a FUSE daemon may hold every client's locks as one owner
// (bindfs), and SFTP carries none (sshfs).
//
// The file names its holder: boot id, PID namespace, process id and process start time. A
// holder that died leaves its file, which the next one removes when it is judged dead:
//  - made on this machine since its last boot, in this PID namespace: when no process of
//    that id runs, or one started at another time;
//  - made elsewhere (another machine, another namespace) or naming nobody: when its time of
//    last change is `holderLease` old by this machine's clock;
//  - empty or cut short (its holder died between making it and writing it): when it is
//    `unwrittenGrace` old.
// Waiters take the record lock first: where it excludes, only one at a time judges the
// holder file. Where it may not (a FUSE file system), whoever removes a dead holder's file
// pauses `afterRemoval` before it makes its own, so that a second waiter that judged the same
// file dead is done removing it. And a holder makes sure its file is still its own before it
// replaces the statistics file.
#pragma once

#include "platform/record_lock.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace ovrinda {

// Longer than the patience of the statistics lock: a holder that lives is never judged by it.
inline constexpr std::chrono::seconds holderLease{30};
inline constexpr std::chrono::milliseconds afterRemoval{1000};
// A holder writes its file the instant after it makes it.
inline constexpr std::chrono::milliseconds unwrittenGrace{2000};

class LockHolderFile {
public:
    explicit LockHolderFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~LockHolderFile() { release(); }
    LockHolderFile(const LockHolderFile&) = delete;
    LockHolderFile& operator=(const LockHolderFile&) = delete;

    // Makes the file naming this process: Taken, or Busy while another holder has it (one
    // judged dead is removed first). Throws FileError when it cannot be made (as for the
    // statistics file: a read-only folder, a full disk) and the lock-file fault
    // (failLockFile) for something in its place that cannot be judged (a folder, a pipe, a
    // link).
    LockAttempt tryTake();
    // Whether the file at the name is still the one this object made.
    bool held() const;
    // Removes the file if it is still this object's.
    void release();
    // Whether any holder's file is there.
    bool present() const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string made_; // what this object wrote; empty while it holds nothing
};

// Whether record locks on the file system of `file` exclude every other holder: all but
// FUSE's, whose daemon may hold every client's locks as one owner, or keep them to itself.
bool recordLocksExclude(const std::filesystem::path& file);

// The holder file's name beside the lock file.
std::filesystem::path holderFileOf(const std::filesystem::path& lockFile);

// What a holder file holds for this process, and whether one so made is judged dead
// (`age`: how long ago the file last changed).
std::string holderTextOfThisProcess(const std::string& nonce);
bool holderTextIsWhole(const std::string& text);
bool holderIsDead(const std::string& text, std::chrono::system_clock::duration age);

} // namespace ovrinda
