// SPDX-License-Identifier: GPL-3.0-or-later
#include "locked_files.h"

#include "record_lock.h"
#include "unpredictable_name.h"

#include <cerrno>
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
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        LockedFile made{FileDescriptor(), prefix + unpredictableSuffix(randomCharacters)};
        made.file = FileDescriptor(openat(
            folder, made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!made.file && errno != EEXIST)
            fail(errno);
        if (!made.file)
            continue;
        if (tryRecordLock(made.file.get(), F_WRLCK) == LockAttempt::Taken &&
            stillNamed(folder, made.name, made.file))
            return made;
        // A sweep holds it, or removed it already: it goes with the sweep.
    }
    fail(EEXIST);
}

bool LeftoverKind::matches(std::string_view name) const {
    return markBeginsName ? name.starts_with(mark) : name.find(mark) != std::string_view::npos;
}

void removeLeftovers(int folder, const LeftoverKind& kind,
                     const std::function<bool()>& makerMayBeStarting, std::size_t entriesLooked,
                     SweepPlace& place) {
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(listed >= 0 ? fdopendir(listed) : nullptr,
                                                      closedir);
    if (!entries) {
        if (listed >= 0)
            close(listed);
        return;
    }
    const long start = place.position;
    if (start != 0)
        seekdir(entries.get(), start);
    bool wrapped = start == 0;
    long position = start;
    for (std::size_t looked = 0; looked < entriesLooked;) {
        const dirent* entry = readdir(entries.get());
        if (!entry) {
            position = 0;
            if (wrapped)
                break;
            // The end of the folder: the rest of this call's share goes to its first entries.
            rewinddir(entries.get());
            wrapped = true;
            continue;
        }
        ++looked;
        if (kind.matches(entry->d_name) && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
            removeIfUnlocked(dirfd(entries.get()), entry->d_name, makerMayBeStarting);
        position = telldir(entries.get());
        if (wrapped && start != 0 && position == start)
            break; // once round
    }
    place.position = position;
}

} // namespace ovrinda
