// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_file.h"

#include "platform/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ovrinda::ui {

namespace {

class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor_); }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

QByteArray readPictureFile(const std::string& path) {
    // Without O_NONBLOCK the open of a named pipe waits for a writer, for good.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        throw PictureError::cannotOpen(path);
    const OpenFile file(descriptor);

    // The kind and size of what was opened, not of what a name pointed to a moment before.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > maxPictureFileSize)
        throw PictureError::cannotOpen(path);

    // One byte more than the size shows a file that grew since; it may grow to the bound.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxPictureFileSize)
                throw PictureError::cannotOpen(path);
            bytes.resize(std::min<qsizetype>(2 * bytes.size(), maxPictureFileSize + 1));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw PictureError::cannotOpen(path);
        }
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

} // namespace ovrinda::ui
