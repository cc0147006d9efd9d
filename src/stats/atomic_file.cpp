// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include "temporary_file.h"

#include "platform/file_descriptor.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {

namespace fs = std::filesystem;

// Renaming over a symbolic link would replace the link with a plain file.
ReplacedFile replacedFile(const fs::path& path) {
    struct stat info {};
    ReplacedFile file{path};
    int found = lstat(path.c_str(), &info);
    if (found == 0 && S_ISLNK(info.st_mode)) {
        char* target = realpath(path.c_str(), nullptr);
        if (!target)
            fail(errno);
        file.path = target;
        std::free(target);
        found = stat(file.path.c_str(), &info);
    }
    // A device or a pipe is refused before a lock or a temporary is made beside it.
    if (found == 0) {
        if (const int error = notRegularError(info.st_mode))
            fail(error);
    } else if (errno != ENOENT) {
        fail(errno);
    }
    return file;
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
    if (const int error = notRegularError(file.info.st_mode))
        fail(error);
    if (access(path.c_str(), W_OK) != 0)
        fail(errno);
    // access() lets root through; the owner's write bit is the file's read-only mark.
    if ((file.info.st_mode & S_IWUSR) == 0)
        fail(EACCES);
    return file;
}

// Makes the rename itself survive a power loss. The new content is already in place, so a
// folder that cannot be synced is no reason to report the write as failed.
void syncFolder(const fs::path& folder) {
    const FileDescriptor fd = FileDescriptor::tryOpen(folder, O_RDONLY | O_DIRECTORY);
    if (fd)
        fsync(fd.get());
}

} // namespace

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
