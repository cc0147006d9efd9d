// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_descriptor.h"

#include "platform/errors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace ovrinda {

void fail(int errorNumber) {
    throw FileError::fromErrno(errorNumber);
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileDescriptor FileDescriptor::open(const std::filesystem::path& path, int flags, int mode) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0)
        fail(errno);
    return FileDescriptor(fd);
}

std::size_t FileDescriptor::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, size);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            fail(errno);
    }
}

void FileDescriptor::write(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail(errno);
        if (written == 0)
            fail(ENOSPC);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void FileDescriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        fail(errno);
}

} // namespace ovrinda
