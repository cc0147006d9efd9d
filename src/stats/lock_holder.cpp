// SPDX-License-Identifier: GPL-3.0-or-later
#include "lock_holder.h"

#include "lock_faults.h"
#include "temporary_file.h"

#include "platform/file_descriptor.h"
#include "platform/unpredictable_name.h"

#include <cerrno>
#include <map>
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

std::string holderTextOfThisProcess(const std::string& nonce) {
    // Read once per process: a waiter tries every millisecond. A child made by fork has
    // an id and a start of its own.
    static thread_local Identity self;
    if (self.pid != std::to_string(getpid()))
        self = thisProcess();
    return "boot " + self.boot + "\npidns " + self.pidNamespace + "\npid " + self.pid + "\nstart " +
           self.start + "\nnonce " + nonce + "\n";
}

bool holderTextIsWhole(const std::string& text) {
    return text.ends_with("\n") && text.find("\nnonce ") != std::string::npos;
}

bool holderIsDead(const std::string& text, std::chrono::system_clock::duration age,
                  bool madeWithoutLinks) {
    // Made by an exclusive create, its holder is between making it and writing it, or died
    // there. Linked into place, it was whole before it had its name.
    if (madeWithoutLinks && text.size() <= holderTextLimit && !holderTextIsWhole(text))
        return age >= unwrittenGrace;
    static const Identity self = thisProcess();
    std::map<std::string, std::string> holder = fieldsOf(text);
    const bool thisMachine = !self.boot.empty() && !self.pidNamespace.empty() &&
                             holder["boot"] == self.boot && holder["pidns"] == self.pidNamespace &&
                             isDecimal(holder["pid"]) && !holder["start"].empty();
    if (thisMachine)
        return startTimeOf(holder["pid"]) != holder["start"];
    return age >= holderLease;
}

namespace {

// What link(2) answers on a file system without hard links.
bool linksRefusedBy(int error) {
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

} // namespace

std::optional<LockAttempt> LockHolderFile::makeLinked() {
    // Written once for a wait, not for every try; again when it is no longer fresh, as its
    // time of last change is what a waiter elsewhere counts the lease from.
    const auto now = std::chrono::steady_clock::now();
    if (!text_ || now - textWritten_ > textFreshness) {
        text_.reset();
        text_ = std::make_unique<TemporaryFile>(textsBeside_, 0600);
        textOfFile_ = holderTextOfThisProcess(unpredictableSuffix(16));
        text_->write(textOfFile_);
        text_->close();
        textWritten_ = now;
    }
    const int error = text_->linkAs(path_);
    if (error == 0) {
        text_->touch();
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
    const std::string text = holderTextOfThisProcess(unpredictableSuffix(16));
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

LockAttempt LockHolderFile::tryTake() {
    const std::optional<LockAttempt> made =
        linksRefused_.value_or(false) ? makeExclusive() : makeLinked();
    if (made)
        return *made;

    struct stat info {};
    const std::optional<std::string> holder = readSmall(path_, holderReadLimit, &info);
    if (!holder) {
        // Released or replaced meanwhile, unless something that is no file stands there.
        struct stat now {};
        if (lstat(path_.c_str(), &now) != 0) {
            if (errno == ENOENT)
                return LockAttempt::Busy;
            failLockFile(path_, errno);
        }
        if (S_ISLNK(now.st_mode))
            failLockFile(path_, ELOOP);
        if (const int error = notRegularError(now.st_mode))
            failLockFile(path_, error);
        return LockAttempt::Busy;
    }
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(info.st_mtim.tv_sec) +
            std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
    const bool unwritten = holder->size() <= holderTextLimit && !holderTextIsWhole(*holder);
    if (!holderIsDead(*holder, std::chrono::system_clock::now() - changed,
                      unwritten && linksRefused()))
        return LockAttempt::Busy;
    // Removed only while it is still the file judged: another waiter may have been first.
    if (readSmall(path_, holderReadLimit) == holder)
        unlink(path_.c_str());
    if (!recordLocksExclude(path_))
        std::this_thread::sleep_for(afterRemoval);
    return LockAttempt::Busy;
}

bool LockHolderFile::held() const {
    return !made_.empty() && readSmall(path_, holderReadLimit) == made_;
}

LockHolderFile::~LockHolderFile() {
    release();
}

void LockHolderFile::release() {
    if (held())
        unlink(path_.c_str());
    made_.clear();
    text_.reset();
}

bool LockHolderFile::present() const {
    struct stat info {};
    return lstat(path_.c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace ovrinda
