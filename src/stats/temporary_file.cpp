// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporary_file.h"

#include "platform/locked_files.h"

#include <cerrno>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {

namespace fs = std::filesystem;

// A bare name such as "config.dat" has an empty parent path, on which the lstat of the folder in
// renameOver would fail with ENOENT.
fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

std::string temporaryPrefix(const fs::path& path) {
    return path.filename().string() + ".tmp.";
}

namespace {

// Where the last clean-up of each folder stopped.
class CleanUpPlaces {
public:
    // Gives a copy, so the mutex is not held during the sweep; a folder not yet seen starts with a
    // default place.
    SweepPlace of(const fs::path& folder) {
        const std::lock_guard<std::mutex> guard(mutex_);
        return places_[folder.string()];
    }
    void set(const fs::path& folder, const SweepPlace& place) {
        const std::lock_guard<std::mutex> guard(mutex_);
        places_[folder.string()] = place;
    }

private:
    std::mutex mutex_;
    std::map<std::string, SweepPlace> places_;
};

CleanUpPlaces cleanUpPlaces;

} // namespace

// Two threads sweeping one folder may start from the same place, and the later `set` wins. If the
// sweep throws, the stored place stays as it was.
void removeLeftoverTemporaries(const fs::path& path,
                               const std::function<bool()>& writerMayBeStarting,
                               std::size_t entriesLooked) {
    const fs::path folder = folderOf(path);
    SweepPlace place = cleanUpPlaces.of(folder);
    removeLeftovers({AT_FDCWD, folder.c_str()}, {temporaryPrefix(path), true}, writerMayBeStarting,
                    entriesLooked, place);
    cleanUpPlaces.set(folder, place);
}

TemporaryFile::TemporaryFile(const fs::path& beside, mode_t mode) {
    LockedFile made =
        makeLockedFile(AT_FDCWD, (folderOf(beside) / temporaryPrefix(beside)).string(), mode);
    name_ = made.name;
    file_ = std::move(made.file);
    // A second descriptor of the same open file keeps the lock while file_ is closed.
    lockHolder_ = FileDescriptor(fcntl(file_.get(), F_DUPFD_CLOEXEC, 0));
    // The destructor does not run when a constructor throws, so the name is removed here; errno is
    // saved first because the close and unlink may change it.
    if (!lockHolder_) {
        const int error = errno;
        file_ = FileDescriptor();
        unlink(name_.c_str());
        fail(error);
    }
}

TemporaryFile::~TemporaryFile() {
    if (renamed_)
        return;
    // Closed first: a FUSE daemon keeps a removed file that is still open under a hidden
    // name until its last close.
    file_ = FileDescriptor();
    // The open file, and its lock with it, lasts until both descriptors are closed.
    lockHolder_ = FileDescriptor();
    unlink(name_.c_str());
}

void TemporaryFile::takeOver(const struct stat& old) {
    // Only root may give a file away; anyone else's new file stays their own.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
        const int ignored = fchown(file_.get(), old.st_uid, old.st_gid);
        (void)ignored;
    }
    // Set after fchown, which may clear the set-user-ID and set-group-ID bits. The mask drops the
    // file type: 0100644 gives 0644.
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

TemporaryRemoved::TemporaryRemoved(fs::path temporary)
    : FileError(FileError::fromErrno(ENOENT)), temporary(std::move(temporary)) {}

void TemporaryFile::renameOver(const fs::path& path) {
    if (rename(name_.c_str(), path.c_str()) != 0) {
        const int error = errno;
        struct stat named {};
        // ENOENT from rename may also mean a missing target folder, so TemporaryRemoved needs the
        // temporary gone and the folder still there.
        if (error == ENOENT && lstat(name_.c_str(), &named) != 0 && errno == ENOENT &&
            lstat(folderOf(path).c_str(), &named) == 0)
            throw TemporaryRemoved(name_);
        fail(error);
    }
    // Set only on success: after a failed rename the destructor still removes the temporary.
    renamed_ = true;
}

int TemporaryFile::linkAs(const fs::path& path) {
    return link(name_.c_str(), path.c_str()) == 0 ? 0 : errno;
}

// Here `renamed_` means that the destructor has no name left to remove; a failed unlink is not
// tried again.
void TemporaryFile::removeName() {
    unlink(name_.c_str());
    renamed_ = true;
}

} // namespace ovrinda
