// SPDX-License-Identifier: GPL-3.0-or-later
// A new file beside another, named as that file's temporaries are ("<name>.tmp.<random
// characters>", made with O_EXCL), and held by an open-file-description record lock from the
// instant after it is made until it is renamed or linked into place or removed: the lock
// tells removeLeftoverTemporaries that its writer is at work.
#pragma once

#include "platform/file_descriptor.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace ovrinda {

class TemporaryFile {
public:
    // Throws FileError when it cannot be made. `mode` goes through the umask.
    TemporaryFile(const std::filesystem::path& beside, mode_t mode);
    // Removes the name again unless it was renamed into place.
    ~TemporaryFile();

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Gives the file the owner (where allowed) and permission bits of the file it replaces.
    void takeOver(const struct stat& old);
    void write(const std::string& bytes);
    // A close can report a failed write too (on network file systems), so it comes before
    // the file is put in place; the lock stays on a second descriptor until then.
    void close();
    void syncAndClose();
    void renameOver(const std::filesystem::path& path);
    // link(2) to `path`, which fails when `path` exists: 0, or the errno of the failure.
    int linkAs(const std::filesystem::path& path);
    // Sets its time of last change to now (for every name it has).
    void touch();

private:
    bool lock();

    std::filesystem::path name_;
    FileDescriptor file_;
    FileDescriptor lockHolder_; // shares the open file, and so its lock, with file_
    bool renamed_ = false;
};

} // namespace ovrinda
