// SPDX-License-Identifier: GPL-3.0-or-later
// A new file beside another, named as that file's temporaries are ("<name>.tmp.<random
// characters>"), and held locked from the instant after it is made until it is renamed or
// linked into place or removed (a LockedFile, platform/locked_files.h): the lock tells
// removeLeftoverTemporaries that its writer is at work.
#pragma once

#include "platform/errors.h"
#include "platform/file_descriptor.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace ovrinda {

// The folder a file name lies in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& path);

// The name every temporary beside `path` begins with: "<file name>.tmp.".
std::string temporaryPrefix(const std::filesystem::path& path);

// Removes what killed writers left beside `path` (already resolved): the regular files named
// as temporaries that no writer holds locked. A writer takes its lock an instant after it
// makes its file, so nothing is removed while `writerMayBeStarting()` says that a writer may
// be in that instant (the callers replace `path` only under a lock of their own, and say
// whether another holds it). A process id or an age would say nothing here: a writer in
// another PID namespace looks dead, and a stopped one looks old. Nothing but a regular file
// is ever opened: a device or a pipe of such a name is passed by.
// At most `entriesLooked` folder entries are looked at, so a folder full of leftovers costs
// each call a bounded time; the next call in this process goes on after the last entry
// looked at, and starts again from the first once the folder's end is reached (removeLeftovers,
// which never seeks the folder). Best
// effort: a leftover that cannot be removed does no harm beyond its space.
void removeLeftoverTemporaries(const std::filesystem::path& path,
                               const std::function<bool()>& writerMayBeStarting,
                               std::size_t entriesLooked);

inline constexpr std::size_t leftoverEntriesPerWrite = 64;

// A rename that failed because the temporary itself was gone: a clean-up elsewhere judged it
// a leftover (FileError "File not found").
class TemporaryRemoved : public FileError {
public:
    explicit TemporaryRemoved(std::filesystem::path temporary);
    std::filesystem::path temporary;
};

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
    // Throws TemporaryRemoved when the temporary is no longer there.
    void renameOver(const std::filesystem::path& path);
    // link(2) to `path`, which fails when `path` exists: 0, or the errno of the failure.
    int linkAs(const std::filesystem::path& path);
    // Once linked elsewhere: removes its own name, the file staying open (and locked).
    void removeName();
    // fstat(2) of the open file.
    struct stat status() const {
        return lockHolder_.status();
    }

private:
    std::filesystem::path name_;
    FileDescriptor file_;
    FileDescriptor lockHolder_; // shares the open file, and so its lock, with file_
    bool renamed_ = false;
};

} // namespace ovrinda
