// SPDX-License-Identifier: GPL-3.0-or-later
// The one way to hold an open file, and to report a failed system call as a FileError.
#pragma once

#include <cstddef>
#include <filesystem>

namespace ovrinda {

// Throws the FileError of an errno value.
[[noreturn]] void fail(int errorNumber);

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over `fd`, which may be -1 for none.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // open(2) that throws the FileError of its failure.
    static FileDescriptor open(const std::filesystem::path& path, int flags, int mode = 0);

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Up to `size` bytes into `buffer`; 0 at the end of the file.
    std::size_t read(char* buffer, std::size_t size);
    // All of `size` bytes, or the FileError of why not ("Disk full" for a file-size limit).
    void write(const char* bytes, std::size_t size);
    // Reports what close(2) reports; the descriptor is gone either way.
    void close();

private:
    int fd_ = -1;
};

} // namespace ovrinda
