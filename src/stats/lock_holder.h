// SPDX-License-Identifier: GPL-3.0-or-later
// The half of the statistics lock that every file system carries: a holder file, which the
// file server itself grants to one client at a time. Record locks alone do not exclude
// everywhere: a FUSE daemon may hold every client's locks as one owner (bindfs), and SFTP
// carries none (sshfs).
//
// The holder's text is written whole into a temporary of the statistics file (0600,
// O_EXCL, an unpredictable name) and then linked to the holder file's name, which link(2)
// grants only while the name is free (NFS and sshfs through OpenSSH's hard-link extension
// too): the holder file is never seen without its text, however long its maker is stopped.
// A waiter writes one text file and links it at every try (a new one each `textFreshness`).
// The text file's name is removed once linked; one that a killed maker left is removed as
// every other leftover temporary is (removeLeftoverTemporaries). A file system without hard
// links gets the holder file by O_CREAT|O_EXCL, and its text the instant after.
//
// The file names its holder: boot id, PID namespace, process id and process start time. A
// holder that died leaves its file, which the next one removes when it is judged dead:
//  - made on this machine since its last boot, in this PID namespace: when no process of
//    that id runs, or one started at another time;
//  - made elsewhere (another machine, another namespace) or naming nobody: when its time of
//    last change is `holderLease` old by this machine's clock;
//  - only on a file system without hard links, empty or cut short (its holder died between
//    making it and writing it, or is stopped there): when it is `unwrittenGrace` old.
// Waiters take the record lock first: where it excludes, only one at a time judges the
// holder file. Where it may not (a FUSE file system), whoever removes a dead holder's file
// pauses `afterRemoval` before it makes its own, so that a second waiter that judged the same
// file dead is done removing it. And a holder makes sure its file is still its own before it
// replaces the statistics file.
#pragma once

#include "platform/record_lock.h"
#include "temporary_file.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ovrinda {

// Longer than the patience of the statistics lock: a holder that lives is never judged by it.
inline constexpr std::chrono::seconds holderLease{30};
inline constexpr std::chrono::milliseconds afterRemoval{1000};
// Where its file is made by an exclusive create, a holder writes it the instant after.
inline constexpr std::chrono::milliseconds unwrittenGrace{2000};
// How long a waiter links one text file before it writes another.
inline constexpr std::chrono::milliseconds textFreshness{1000};

class LockHolderFile {
public:
    // `textsBeside`: the statistics file, whose temporaries' names the text files take.
    LockHolderFile(std::filesystem::path path, std::filesystem::path textsBeside)
        : path_(std::move(path)), textsBeside_(std::move(textsBeside)) {}
    ~LockHolderFile();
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
    // Taken, Busy, or nullopt when another holder's file has the name.
    std::optional<LockAttempt> makeLinked();
    std::optional<LockAttempt> makeExclusive();
    // Whether link(2) fails in the folder as on a file system without hard links.
    bool linksRefused();

    std::filesystem::path path_;
    std::filesystem::path textsBeside_;
    std::optional<bool> linksRefused_;    // learnt at the first link tried
    std::unique_ptr<TemporaryFile> text_; // the text file to link while waiting
    std::string textOfFile_;
    std::chrono::steady_clock::time_point textWritten_;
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
// `madeWithoutLinks`: the folder has no hard links, so an unwritten file may be one whose
// maker died before it wrote it.
bool holderIsDead(const std::string& text, std::chrono::system_clock::duration age,
                  bool madeWithoutLinks);

} // namespace ovrinda
