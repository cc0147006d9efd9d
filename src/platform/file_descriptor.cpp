// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_descriptor.h"

#include "platform/errors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace ovrinda {

// Holds one open descriptor at a time and turns failed system calls into FileError. The two try
// functions leave the reason of a failure in errno for their caller, while the throwing functions
// hand errno to this one before another call can change it. The value -1 stands for no descriptor;
// moving from an object and closing it both leave that value, so the destructor does not close a
// number twice.
void fail(int errorNumber) {
    throw FileError::fromErrno(errorNumber);
}

int notRegularError(mode_t mode) {
    if (S_ISREG(mode))
        return 0;
    return S_ISDIR(mode) ? EISDIR : EACCES;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    // Both numbers are needed: an inode number is unique only within its own device.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test a move onto itself would close the descriptor and then keep -1.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileDescriptor FileDescriptor::open(const std::filesystem::path& path, int flags, int mode) {
    FileDescriptor file = tryOpen(path, flags, mode);
    if (!file)
        fail(errno);
    return file;
}

FileDescriptor FileDescriptor::tryOpen(const std::filesystem::path& path, int flags, int mode) {
    return FileDescriptor(::open(path.c_str(), flags | O_CLOEXEC, mode));
}

FileDescriptor FileDescriptor::tryOpenAt(const FileDescriptor& folder,
                                         const std::filesystem::path& path, int flags, int mode) {
    return FileDescriptor(::openat(folder.get(), path.c_str(), flags | O_CLOEXEC, mode));
}

FileDescriptor FileDescriptor::openRegularFile(const std::filesystem::path& path, Links links) {
    FileDescriptor file = tryOpen(path, O_RDONLY | O_NONBLOCK | O_NOCTTY |
                                            (links == Links::Refused ? O_NOFOLLOW : 0));
    if (!file && errno == ENOENT)
        return file;
    if (!file)
        fail(errno);
    // A folder opens fine for reading; only its read would fail, and with less clarity.
    if (const int error = notRegularError(file.status().st_mode))
        fail(error);
    return file;
}

std::size_t FileDescriptor::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, size);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        // A signal that arrives before any byte was read is no failure; the loop asks again.
        if (errno != EINTR)
            fail(errno);
    }
}

std::size_t FileDescriptor::readFully(char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const std::size_t count = read(buffer + filled, size - filled);
        // A short read is not the end of the file, only a count of 0 is.
        if (count == 0)
            break;
        filled += count;
    }
    return filled;
}

struct stat FileDescriptor::status() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        fail(errno);
    return info;
}

void FileDescriptor::write(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail(errno);
        // A write that takes nothing would repeat for ever here, so it is reported as a full disk.
        if (written == 0)
            fail(ENOSPC);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void FileDescriptor::close() {
    const int fd = fd_;
    // Cleared before close(2) so that a throw below leaves nothing for the destructor, which could
    // otherwise close a number already given to another file.
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        fail(errno);
}

} // namespace ovrinda
