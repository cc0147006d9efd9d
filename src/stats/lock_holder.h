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
// A waiter writes one text file for its wait and links it at every try. The text file's name
// is removed once linked; one that a killed maker left is removed as every other leftover
// temporary is (removeLeftoverTemporaries). A file system without hard links gets the holder
// file by O_CREAT|O_EXCL, and its text the instant after.
//
// The text names its holder (boot id, PID namespace, process id and process start time) and
// says whether the holder took the record lock on a file system where it excludes. A holder
// that died leaves its file; the waiter that meets it, holding the record lock itself, judges
// it (judgeHolder):
//  - where the record lock excludes (every file system but FUSE), it alone decides: a file
//    whose holder took it there is a leftover, removed at once, whatever process it names;
//  - a holder of this machine, since its last boot and in this PID namespace, whose process
//    is gone (or a zombie, or another process started since under its id) is dead at once;
//  - any other (another machine or namespace, a live process that may not be the holder, a
//    text that cannot be read or believed) is dead once this waiter has watched it unchanged
//    for `holderLease` by its own monotonic clock (HolderWatch), never by a time of the file
//    system, which another machine's clock or a cache may set anywhere; on a file system
//    without hard links, an empty or cut-short file (its maker died between making and
//    writing it, or is stopped there) once watched for `unwrittenGrace`.
// What a waiter watched is kept for its next wait, so the watch goes on across games.
// Where the record lock may not order the waiters (FUSE), whoever removes a dead holder's
// file pauses `afterRemoval` before it makes its own, so that a second waiter that judged the
// same file dead is done removing it; a file is removed only when it is, read again just
// before, still the one judged. And a holder makes sure its file is still its own before it
// replaces the statistics file.
//
// The rule of the times: `holderLease` + `afterRemoval` is shorter than the patience of the
// statistics lock, so a waiter that meets a dead holder as its wait begins takes the lock in
// that wait, and one that met it late keeps what it watched for its next game: a dead holder
// costs a window at most one game. A holder stopped for longer than the lease on a FUSE file
// system loses the lock, and its write fails with the take-over message.
#pragma once

#include "platform/record_lock.h"
#include "temporary_file.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace ovrinda {

inline constexpr std::chrono::milliseconds holderLease{10000};
inline constexpr std::chrono::milliseconds afterRemoval{1000};
// Where its file is made by an exclusive create, a holder writes it the instant after.
inline constexpr std::chrono::milliseconds unwrittenGrace{2000};

class LockHolderFile {
public:
    // `textsBeside`: the statistics file, whose temporaries' names the text files take.
    // `recordLockExcludes`: the holder holds the record lock of a file system where it
    // excludes every other holder (recordLocksExclude).
    LockHolderFile(std::filesystem::path path, std::filesystem::path textsBeside,
                   bool recordLockExcludes);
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
    // What is at the name: its text when it can be read, and what tells it from any other.
    struct Sighting {
        std::optional<std::string> text;
        std::string identity;
    };
    // Nothing when the name is free; throws the lock-file fault for what is no file.
    std::optional<Sighting> look() const;
    bool judgedDead(const Sighting& holder);
    // Taken, Busy, or nullopt when another holder's file has the name.
    std::optional<LockAttempt> makeLinked();
    std::optional<LockAttempt> makeExclusive();
    // Whether link(2) fails in the folder as on a file system without hard links.
    bool linksRefused();
    std::string textOfThisProcess() const;

    std::filesystem::path path_;
    std::filesystem::path textsBeside_;
    bool recordLockExcludes_;
    std::optional<bool> linksRefused_;    // learnt at the first link tried
    std::unique_ptr<TemporaryFile> text_; // the text file to link while waiting
    std::string textOfFile_;
    std::string made_; // what this object wrote; empty while it holds nothing
    // Where the record lock excludes: the holder file, kept open while held, so that its
    // inode, which no other file can take meanwhile, tells it without a read.
    std::unique_ptr<TemporaryFile> heldFile_;
    struct stat heldStatus_ {};
};

// Whether record locks on the file system of `file` exclude every other holder: all but
// FUSE's, whose daemon may hold every client's locks as one owner, or keep them to itself.
bool recordLocksExclude(const std::filesystem::path& file);

// The holder file's name beside the lock file.
std::filesystem::path holderFileOf(const std::filesystem::path& lockFile);

// What a holder file holds for this process; `recordLockExcludes` as for LockHolderFile.
std::string holderTextOfThisProcess(const std::string& nonce, bool recordLockExcludes);
bool holderTextIsWhole(const std::string& text);

// How a holder file found in place is judged (see above): dead at once, or once watched
// unchanged for `lease`. `text`: nothing when it cannot be read. `recordLockExcludes`: the
// waiter holds the record lock where it excludes. `madeWithoutLinks`: the folder has no hard
// links, so an unwritten file may be one whose maker died before it wrote it.
struct HolderJudgement {
    bool deadNow = false;
    std::chrono::milliseconds lease = holderLease;
};
HolderJudgement judgeHolder(const std::optional<std::string>& text, bool recordLockExcludes,
                            bool madeWithoutLinks);

// How long a waiter has watched the holder file at one name unchanged: from the first time it
// saw the sighting `identity` there, by the monotonic clock (`now`). A new identity starts the
// watch again; one watch per name, kept for the life of the process.
class HolderWatch {
public:
    std::chrono::steady_clock::duration unchangedFor(const std::string& identity,
                                                     std::chrono::steady_clock::time_point now);

private:
    std::string identity_;
    std::chrono::steady_clock::time_point since_;
};

} // namespace ovrinda
