// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporary_file.h"

#include "atomic_file.h"

#include "platform/errors.h"
#include "platform/record_lock.h"
#include "platform/unpredictable_name.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {

namespace fs = std::filesystem;

TemporaryFile::TemporaryFile(const fs::path& beside, mode_t mode) {
    const fs::path prefix = folderOf(beside) / temporaryPrefix(beside);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = prefix;
        name_ += unpredictableSuffix(12);
        file_ = FileDescriptor::tryOpen(name_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (!file_ && errno != EEXIST)
            fail(errno);
        if (file_ && lock())
            return;
        // Taken, or locked by a clean-up in the instant before ours: another name.
    }
    fail(EEXIST);
}

TemporaryFile::~TemporaryFile() {
    if (renamed_)
        return;
    // Closed first: a FUSE daemon keeps a removed file that is still open under a hidden
    // name until its last close.
    file_ = FileDescriptor();
    lockHolder_ = FileDescriptor();
    unlink(name_.c_str());
}

void TemporaryFile::takeOver(const struct stat& old) {
    // Only root may give a file away; anyone else's new file stays their own.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
        const int ignored = fchown(file_.get(), old.st_uid, old.st_gid);
        (void)ignored;
    }
    if (fchmod(file_.get(), old.st_mode & 07777) != 0)
        fail(errno);
}

void TemporaryFile::write(const std::string& bytes) {
    file_.write(bytes.data(), bytes.size());
}

void TemporaryFile::close() {
    file_.close();
}

void TemporaryFile::syncAndClose() {
    if (fsync(file_.get()) != 0)
        fail(errno);
    close();
}

void TemporaryFile::renameOver(const fs::path& path) {
    if (rename(name_.c_str(), path.c_str()) != 0)
        fail(errno);
    renamed_ = true;
}

int TemporaryFile::linkAs(const fs::path& path) {
    return link(name_.c_str(), path.c_str()) == 0 ? 0 : errno;
}

void TemporaryFile::touch() {
    futimens(lockHolder_.get(), nullptr);
}

// The destructor does not run for a throwing constructor: a failure removes the file here.
// Never waits: a clean-up that holds the lock may be stopped, and leaves the file.
bool TemporaryFile::lock() {
    const LockAttempt attempt = tryRecordLock(file_.get(), F_WRLCK);
    if (attempt == LockAttempt::Taken)
        lockHolder_ = FileDescriptor(fcntl(file_.get(), F_DUPFD_CLOEXEC, 0));
    if (lockHolder_)
        return true;
    const int error = errno;
    unlink(name_.c_str());
    file_ = FileDescriptor();
    if (attempt != LockAttempt::Busy)
        fail(error);
    return false;
}

} // namespace ovrinda
