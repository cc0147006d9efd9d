// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include "temporary_file.h"

#include "platform/file_descriptor.h"
#include "platform/record_lock.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {

namespace fs = std::filesystem;

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Renaming over a symbolic link would replace the link with a plain file.
ReplacedFile replacedFile(const fs::path& path) {
    struct stat info {};
    ReplacedFile file{path};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* target = realpath(path.c_str(), nullptr);
        if (!target)
            fail(errno);
        file.path = target;
        std::free(target);
    }
    // A device or a pipe is refused before a lock or a temporary is made beside it.
    if (stat(file.path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            fail(EISDIR);
        if (!S_ISREG(info.st_mode))
            fail(EACCES);
    } else if (errno != ENOENT) {
        fail(errno);
    }
    return file;
}

std::string temporaryPrefix(const fs::path& path) {
    return path.filename().string() + ".tmp.";
}

namespace {

struct Existing {
    bool exists = false;
    struct stat info {};
};

Existing checkReplaceable(const fs::path& path) {
    Existing file;
    if (stat(path.c_str(), &file.info) != 0) {
        if (errno == ENOENT)
            return file;
        fail(errno);
    }
    file.exists = true;
    if (S_ISDIR(file.info.st_mode))
        fail(EISDIR);
    if (!S_ISREG(file.info.st_mode))
        fail(EACCES);
    if (access(path.c_str(), W_OK) != 0)
        fail(errno);
    // access() lets root through; the owner's write bit is the file's read-only mark.
    if ((file.info.st_mode & S_IWUSR) == 0)
        fail(EACCES);
    return file;
}

// Where the last clean-up of each folder stopped, as telldir(3) gave it; 0 for the start.
class CleanUpPlaces {
public:
    long of(const fs::path& folder) {
        const std::lock_guard<std::mutex> guard(mutex_);
        return places_[folder.string()];
    }
    void set(const fs::path& folder, long place) {
        const std::lock_guard<std::mutex> guard(mutex_);
        places_[folder.string()] = place;
    }

private:
    std::mutex mutex_;
    std::map<std::string, long> places_;
};

CleanUpPlaces cleanUpPlaces;

// Makes the rename itself survive a power loss. The new content is already in place, so a
// folder that cannot be synced is no reason to report the write as failed.
void syncFolder(const fs::path& folder) {
    const FileDescriptor fd = FileDescriptor::tryOpen(folder, O_RDONLY | O_DIRECTORY);
    if (fd)
        fsync(fd.get());
}

} // namespace

void removeLeftoverTemporaries(const fs::path& path,
                               const std::function<bool()>& writerMayBeStarting,
                               std::size_t entriesLooked) {
    const std::string prefix = temporaryPrefix(path);
    const fs::path folder = folderOf(path);
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
    if (!entries)
        return;
    const long start = cleanUpPlaces.of(folder);
    if (start != 0)
        seekdir(entries.get(), start);
    bool wrapped = start == 0;
    long place = start;
    for (std::size_t looked = 0; looked < entriesLooked;) {
        const dirent* entry = readdir(entries.get());
        if (!entry) {
            place = 0;
            if (wrapped)
                break;
            // The end of the folder: the rest of this call's share goes to its first entries.
            rewinddir(entries.get());
            wrapped = true;
            continue;
        }
        ++looked;
        const std::string_view name = entry->d_name;
        if (name.starts_with(prefix) && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
            removeIfUnlocked(dirfd(entries.get()), entry->d_name, writerMayBeStarting);
        place = telldir(entries.get());
        if (wrapped && start != 0 && place == start)
            break; // once round
    }
    cleanUpPlaces.set(folder, place);
}

void replaceFileAtomically(const ReplacedFile& replaced, const std::string& bytes,
                           const std::function<void()>& beforeRename) {
    const fs::path& path = replaced.path;
    const Existing old = checkReplaceable(path);

    // 0666 lets the umask decide the bits of a file that did not exist before.
    TemporaryFile file(path, 0666);
    if (old.exists)
        file.takeOver(old.info);
    file.write(bytes);
    file.syncAndClose();
    if (beforeRename)
        beforeRename();
    file.renameOver(path);
    syncFolder(folderOf(path));
}

} // namespace ovrinda
