// SPDX-License-Identifier: GPL-3.0-or-later
// The one way to hold an open file, and to report a failed system call as a FileError.
#pragma once

#include <cstddef>
#include <filesystem>

#include <sys/stat.h>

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

    // open(2) that throws the FileError of its failure. Every descriptor is close-on-exec.
    static FileDescriptor open(const std::filesystem::path& path, int flags, int mode = 0);
    // The same open, giving an empty descriptor (and errno) instead of throwing.
    static FileDescriptor tryOpen(const std::filesystem::path& path, int flags, int mode = 0);
    // openat(2) relative to the folder `folder` holds, giving an empty descriptor and errno.
    static FileDescriptor tryOpenAt(const FileDescriptor& folder, const std::filesystem::path& path,
                                    int flags, int mode = 0);

    // A file of a folder the program does not control, opened for reading: without waiting
    // (a named pipe would wait for a writer) and only when it is a regular file, since a
    // pipe or a device could keep a read going for ever. Nothing at `path` gives an empty
    // descriptor; a folder throws "File access denied" (EISDIR), any other kind EACCES.
    static FileDescriptor openRegularFile(const std::filesystem::path& path);

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Up to `size` bytes into `buffer`; 0 at the end of the file.
    std::size_t read(char* buffer, std::size_t size);
    // `size` bytes, or fewer at the end of the file.
    std::size_t readFully(char* buffer, std::size_t size);
    // fstat(2) of the open file: what was opened, not what a name points to now.
    struct stat status() const;
    // All of `size` bytes, or the FileError of why not ("Disk full" for a file-size limit).
    void write(const char* bytes, std::size_t size);
    // Reports what close(2) reports; the descriptor is gone either way.
    void close();

private:
    int fd_ = -1;
};

} // namespace ovrinda
