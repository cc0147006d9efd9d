// SPDX-License-Identifier: GPL-3.0-or-later
#include "lock_holder.h"

#include "lock_faults.h"
#include "temporary_file.h"

#include "platform/file_descriptor.h"
#include "platform/unpredictable_name.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace ovrinda {
namespace fs = std::filesystem;
namespace {

// A holder file names a few short values; anything longer names nobody. One byte more is
// read to tell.
constexpr std::size_t holderTextLimit = 512;
constexpr std::size_t holderReadLimit = holderTextLimit + 1;

// A small file of the system or of a holder, up to `limit` bytes, when it is a regular file
// (a link is not followed); nullopt when it is missing, anything else or cannot be read.
std::optional<std::string> readSmall(const fs::path& path, std::size_t limit,
                                     struct stat* opened = nullptr) {
    try {
        FileDescriptor file = FileDescriptor::openRegularFile(path, FileDescriptor::Links::Refused);
        if (!file)
            return std::nullopt;
        if (opened)
            *opened = file.status();
        std::string text(limit, '\0');
        text.resize(file.readFully(text.data(), limit));
        return text;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string firstLine(std::optional<std::string> text) {
    if (!text)
        return {};
    return text->substr(0, text->find('\n'));
}

// Field 22 of /proc/<pid>/stat, the clock tick the process started at, while the process
// lives (a killed one that its parent has not yet waited for is dead here: field 3, its
// state, is Z). The name in field 2 may hold blanks and parentheses, so the fields are
// counted after its last ')'.
std::string startTimeOf(const std::string& pid) {
    const std::optional<std::string> stat = readSmall("/proc/" + pid + "/stat", 4096);
    if (!stat)
        return {};
    const std::size_t nameEnd = stat->rfind(')');
    if (nameEnd == std::string::npos)
        return {};
    std::istringstream fields(stat->substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number) {
        if (number == 3 && (field == "Z" || field == "X"))
            return {};
        if (number == 22)
            return field;
    }
    return {};
}

struct Identity {
    std::string boot;
    std::string pidNamespace;
    std::string pid;
    std::string start;
};

Identity thisProcess() {
    Identity self;
    self.boot = firstLine(readSmall("/proc/sys/kernel/random/boot_id", 64));
    struct stat ns {};
    if (stat("/proc/self/ns/pid", &ns) == 0)
        self.pidNamespace = std::to_string(ns.st_dev) + ":" + std::to_string(ns.st_ino);
    self.pid = std::to_string(getpid());
    self.start = startTimeOf(self.pid);
    return self;
}

std::map<std::string, std::string> fieldsOf(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos)
            fields[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return fields;
}

bool isDecimal(const std::string& text) {
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

bool folderWritable(const fs::path& file) {
    const int error = errno;
    const bool writable =
        access((file.has_parent_path() ? file.parent_path() : fs::path(".")).c_str(), W_OK) == 0;
    errno = error;
    return writable;
}

} // namespace

bool recordLocksExclude(const fs::path& file) {
    constexpr decltype(statfs::f_type) fuseMagic = 0x65735546;
    struct statfs system {};
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return statfs(folder.c_str(), &system) == 0 && system.f_type != fuseMagic;
}

fs::path holderFileOf(const fs::path& lockFile) {
    fs::path holder = lockFile;
    holder += ".holder";
    return holder;
}

namespace {

// Read once per process: a waiter tries every millisecond. A child made by fork has an id and
// a start of its own.
const Identity& thisProcessOnce() {
    static thread_local Identity self;
    if (self.pid != std::to_string(getpid()))
        self = thisProcess();
    return self;
}

} // namespace

std::string holderTextOfThisProcess(const std::string& nonce, bool recordLockExcludes) {
    const Identity& self = thisProcessOnce();
    return "boot " + self.boot + "\npidns " + self.pidNamespace + "\npid " + self.pid + "\nstart " +
           self.start + "\nrecordlock " + (recordLockExcludes ? "excludes" : "unsure") +
           "\nnonce " + nonce + "\n";
}

bool holderTextIsWhole(const std::string& text) {
    return text.ends_with("\n") && text.find("\nnonce ") != std::string::npos;
}

HolderJudgement judgeHolder(const std::optional<std::string>& text, bool recordLockExcludes,
                            bool madeWithoutLinks) {
    if (!text)
        return {};
    // Made by an exclusive create, its holder is between making it and writing it, or died
    // there. Linked into place, it was whole before it had its name.
    if (text->size() <= holderTextLimit && !holderTextIsWhole(*text))
        return {false, madeWithoutLinks ? unwrittenGrace : holderLease};
    std::map<std::string, std::string> holder = fieldsOf(*text);
    // Its holder took a record lock that excludes the waiter's, which the waiter now holds.
    if (recordLockExcludes && holder["recordlock"] == "excludes")
        return {true};
    const Identity& self = thisProcessOnce();
    const bool thisMachine = !self.boot.empty() && !self.pidNamespace.empty() &&
                             holder["boot"] == self.boot && holder["pidns"] == self.pidNamespace &&
                             isDecimal(holder["pid"]) && !holder["start"].empty();
    // A live process of that id and start may still be another than the holder.
    if (thisMachine && startTimeOf(holder["pid"]) != holder["start"])
        return {true};
    return {};
}

std::chrono::steady_clock::duration
HolderWatch::unchangedFor(const std::string& identity, std::chrono::steady_clock::time_point now) {
    if (identity != identity_) {
        identity_ = identity;
        since_ = now;
    }
    return now - since_;
}

namespace {

// What link(2) answers on a file system without hard links.
bool linksRefusedBy(int error) {
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

} // namespace

LockHolderFile::LockHolderFile(fs::path path, fs::path textsBeside, bool recordLockExcludes)
    : path_(std::move(path)), textsBeside_(std::move(textsBeside)),
      recordLockExcludes_(recordLockExcludes) {}

std::string LockHolderFile::textOfThisProcess() const {
    return holderTextOfThisProcess(unpredictableSuffix(16), recordLockExcludes_);
}

std::optional<LockAttempt> LockHolderFile::makeLinked() {
    // Written once for a wait, not for every try.
    if (!text_) {
        text_ = std::make_unique<TemporaryFile>(textsBeside_, 0600);
        textOfFile_ = textOfThisProcess();
        text_->write(textOfFile_);
        text_->close();
    }
    const int error = text_->linkAs(path_);
    if (error == 0) {
        // A FUSE daemon would hide a file still open under another name when its first
        // name goes: there it is closed.
        if (recordLockExcludes_) {
            heldStatus_ = text_->status();
            text_->removeName();
            heldFile_ = std::move(text_);
        }
        text_.reset();
        made_ = textOfFile_;
        return LockAttempt::Taken;
    }
    // SFTP tells an existing name by a bare failure, which sshfs gives as EPERM, as it does
    // a server without hard links.
    struct stat existing {};
    if (error == EEXIST || lstat(path_.c_str(), &existing) == 0)
        return std::nullopt;
    text_.reset();
    if (error == ENOENT)
        return LockAttempt::Busy; // a clean-up took the text file for a leftover: again
    if (!linksRefusedBy(error))
        fail(error);
    linksRefused_ = true;
    return makeExclusive();
}

std::optional<LockAttempt> LockHolderFile::makeExclusive() {
    const std::string text = textOfThisProcess();
    FileDescriptor file = FileDescriptor::tryOpen(
        path_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
    if (file) {
        try {
            file.write(text.data(), text.size());
            file.close();
        } catch (const std::exception&) {
            unlink(path_.c_str());
            throw;
        }
        made_ = text;
        return LockAttempt::Taken;
    }
    // Not made: the folder's own fault (read-only, full), as for the statistics file. SFTP
    // tells an existing file by a bare failure, which sshfs gives as EPERM.
    if (errno != EEXIST && !((errno == EPERM || errno == EACCES) && folderWritable(path_)))
        fail(errno);
    return std::nullopt;
}

bool LockHolderFile::linksRefused() {
    if (!linksRefused_) {
        // Asked with a fresh second name, never an existing one: sshfs answers EPERM both
        // for a name that exists and for a server without hard links.
        try {
            TemporaryFile probe(textsBeside_, 0600);
            fs::path second = folderOf(textsBeside_) / temporaryPrefix(textsBeside_);
            second += unpredictableSuffix(12);
            const int error = probe.linkAs(second);
            if (error == 0)
                unlink(second.c_str());
            linksRefused_ = error != 0 && linksRefusedBy(error);
        } catch (const FileError&) {
            return false; // a folder this process cannot write to: its file was linked
        }
    }
    return *linksRefused_;
}

namespace {

// One watch per holder file's name, for every wait of the process.
class Watches {
public:
    std::chrono::steady_clock::duration unchangedFor(const fs::path& path,
                                                     const std::string& identity) {
        const std::lock_guard<std::mutex> guard(mutex_);
        return watches_[path.string()].unchangedFor(identity, std::chrono::steady_clock::now());
    }

private:
    std::mutex mutex_;
    std::map<std::string, HolderWatch> watches_;
};

Watches watches;

std::string statIdentity(const struct stat& info) {
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_ctim.tv_sec) + "." +
           std::to_string(info.st_ctim.tv_nsec);
}

} // namespace

std::optional<LockHolderFile::Sighting> LockHolderFile::look() const {
    struct stat info {};
    Sighting holder{readSmall(path_, holderReadLimit, &info), {}};
    if (!holder.text) {
        // Released or replaced meanwhile, something that is no file, or a file that cannot
        // be read (another member's, mode 0000).
        if (lstat(path_.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return std::nullopt;
            failLockFile(path_, errno);
        }
        if (S_ISLNK(info.st_mode))
            failLockFile(path_, ELOOP);
        if (const int error = notRegularError(info.st_mode))
            failLockFile(path_, error);
    }
    // A whole text names one take of the lock (its nonce): the times of the file system,
    // which a cache may show late, play no part. Anything else is told by its file.
    if (holder.text && holderTextIsWhole(*holder.text))
        holder.identity = *holder.text;
    else
        holder.identity = statIdentity(info) + "\n" + holder.text.value_or("");
    return holder;
}

bool LockHolderFile::judgedDead(const Sighting& holder) {
    const bool unwritten =
        holder.text && holder.text->size() <= holderTextLimit && !holderTextIsWhole(*holder.text);
    const HolderJudgement judgement =
        judgeHolder(holder.text, recordLockExcludes_, unwritten && linksRefused());
    return judgement.deadNow || watches.unchangedFor(path_, holder.identity) >= judgement.lease;
}

LockAttempt LockHolderFile::tryTake() {
    const std::optional<LockAttempt> made =
        linksRefused_.value_or(false) ? makeExclusive() : makeLinked();
    if (made)
        return *made;
    const std::optional<Sighting> holder = look();
    if (!holder || !judgedDead(*holder))
        return LockAttempt::Busy;
    // Removed only while it is still the file judged: another waiter may have been first.
    const std::optional<Sighting> now = look();
    if (now && now->identity == holder->identity)
        unlink(path_.c_str());
    if (!recordLockExcludes_)
        std::this_thread::sleep_for(afterRemoval);
    return LockAttempt::Busy;
}

bool LockHolderFile::held() const {
    if (made_.empty())
        return false;
    if (!heldFile_)
        return readSmall(path_, holderReadLimit) == made_;
    struct stat named {};
    return lstat(path_.c_str(), &named) == 0 && sameFile(named, heldStatus_);
}

LockHolderFile::~LockHolderFile() {
    release();
}

void LockHolderFile::release() {
    if (held())
        unlink(path_.c_str());
    made_.clear();
    text_.reset();
    heldFile_.reset();
}

bool LockHolderFile::present() const {
    struct stat info {};
    return lstat(path_.c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace ovrinda
