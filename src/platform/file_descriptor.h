// SPDX-License-Identifier: GPL-3.0-or-later
// The one way to hold an open file, and to report a failed system call as a FileError.
#pragma once

#include <cstddef>
#include <filesystem>

#include <sys/stat.h>

namespace ovrinda {

// Throws the FileError of an errno value.
[[noreturn]] void fail(int errorNumber);

// Why a file of `mode` is refused where a regular file is wanted: EISDIR for a folder ("File
// access denied", as every write to it), EACCES for anything else; 0 for a regular file.
int notRegularError(mode_t mode);

bool sameFile(const struct stat& a, const struct stat& b);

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

    // A small file that anyone may have changed, opened for reading: without waiting (a named
    // pipe would wait for a writer), and kept only when what was opened is a regular file
    // (fstat, so a file swapped in after a look is never the one read), since a pipe or a
    // device could keep a read going for ever. Nothing at `path` gives an empty descriptor;
    // anything else throws as notRegularError says. `Links::Refused`: a symbolic link at
    // `path` is not followed and throws (ELOOP).
    enum class Links { Followed, Refused };
    static FileDescriptor openRegularFile(const std::filesystem::path& path,
                                          Links links = Links::Followed);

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
