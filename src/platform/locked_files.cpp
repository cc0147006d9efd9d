// SPDX-License-Identifier: GPL-3.0-or-later
#include "locked_files.h"

#include "record_lock.h"
#include "unpredictable_name.h"

#include <cerrno>
#include <cstdint>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {
namespace {

// One name in 62^12 is never guessed; the tries are for sweeps that met the file first.
constexpr std::size_t randomCharacters = 12;
constexpr int namesTried = 100;
// How far a sweep reads past the entries it looks at to find where the last one stopped.
constexpr std::size_t skippedPerLooked = 64;

// Whether the folder that `name` lies in is there. A FUSE client may ask for a file's status
// after it made it (sshfs does): a sweep through another mount, where this file's lock is not
// seen, may remove it in between, and the make then fails with ENOENT in a folder that is there.
bool folderOfNameIsThere(int folder, const std::string& name) {
    const std::string::size_type slash = name.rfind('/');
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : name.substr(0, slash);
    struct stat info {};
    return fstatat(folder, parent.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

bool stillNamed(int folder, const std::string& name, const FileDescriptor& file) {
    struct stat named {};
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(named, file.status());
}

// Opened for the lock only, and only the regular file `named` is: a file that may not be
// read may still be written.
FileDescriptor openForLock(int folder, const char* name, const struct stat& named,
                           short& lockType) {
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    lockType = F_RDLCK;
    FileDescriptor file(openat(folder, name, O_RDONLY | flags));
    if (!file && errno == EACCES) {
        lockType = F_WRLCK;
        file = FileDescriptor(openat(folder, name, O_WRONLY | flags));
    }
    struct stat opened {};
    if (file &&
        (fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, named)))
        return FileDescriptor();
    return file;
}

void removeIfUnlocked(int folder, const char* name,
                      const std::function<bool()>& makerMayBeStarting) {
    struct stat named {};
    if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return;
    short lockType;
    const FileDescriptor file = openForLock(folder, name, named, lockType);
    if (!file || tryRecordLock(file.get(), lockType) != LockAttempt::Taken)
        return; // its maker is at work
    if (makerMayBeStarting && makerMayBeStarting())
        return;
    // Still the file that was locked: a name is made with O_EXCL, but checking costs little.
    struct stat now {};
    if (fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, named))
        unlinkat(folder, name, 0);
}

} // namespace

LockedFile makeLockedFile(int folder, const std::string& prefix, mode_t mode) {
    int error = EEXIST;
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        LockedFile made{FileDescriptor(), prefix + unpredictableSuffix(randomCharacters)};
        made.file = FileDescriptor(openat(
            folder, made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!made.file) {
            error = errno;
            if (error != EEXIST && !(error == ENOENT && folderOfNameIsThere(folder, made.name)))
                fail(error);
            continue;
        }
        if (tryRecordLock(made.file.get(), F_WRLCK) == LockAttempt::Taken &&
            stillNamed(folder, made.name, made.file))
            return made;
        // A sweep holds it, or removed it already: it goes with the sweep.
    }
    fail(error);
}

bool LeftoverKind::matches(std::string_view name) const {
    return markBeginsName ? name.starts_with(mark) : name.find(mark) != std::string_view::npos;
}

namespace {

// The entries of a folder, read from the first, once: a folder stream is never sought, as
// some FUSE clients die on a seek of a folder followed by a read of it (sshfs 3.7).
class Listing {
public:
    explicit Listing(const FolderName& folder) : entries_(nullptr, closedir) {
        if (folder.at == AT_FDCWD) {
            entries_.reset(opendir(folder.name));
            return;
        }
        const int listed = openat(folder.at, folder.name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        entries_.reset(listed >= 0 ? fdopendir(listed) : nullptr);
        if (!entries_ && listed >= 0)
            close(listed);
    }
    explicit operator bool() const { return entries_ != nullptr; }
    const dirent* next() { return readdir(entries_.get()); }
    int fd() const { return dirfd(entries_.get()); }

private:
    std::unique_ptr<DIR, int (*)(DIR*)> entries_;
};

} // namespace

void removeLeftovers(const FolderName& folder, const LeftoverKind& kind,
                     const std::function<bool()>& makerMayBeStarting, std::size_t entriesLooked,
                     SweepPlace& place) {
    const std::size_t skippedAtMost =
        entriesLooked > SIZE_MAX / skippedPerLooked ? SIZE_MAX : entriesLooked * skippedPerLooked;
    const std::string start = std::move(place.next);
    place.next.clear();
    std::size_t looked = 0;
    // From `start` to the folder's end, then round again from its first entry up to `start`.
    for (const bool fromStart : {true, false}) {
        if (!fromStart && start.empty())
            return;
        Listing entries(folder);
        if (!entries)
            return;
        bool skipping = fromStart && !start.empty();
        std::size_t skipped = 0;
        while (const dirent* entry = entries.next()) {
            const std::string_view name = entry->d_name;
            if (skipping) {
                // The entry gone, or too far in: the share is taken from here.
                if (name != start && ++skipped < skippedAtMost)
                    continue;
                skipping = false;
            } else if (!fromStart && name == start) {
                place.next = start; // once round
                return;
            }
            if (looked == entriesLooked) {
                place.next = name;
                return;
            }
            ++looked;
            if (kind.matches(name) && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
                removeIfUnlocked(entries.fd(), entry->d_name, makerMayBeStarting);
        }
    }
}

} // namespace ovrinda
