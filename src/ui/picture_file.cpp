// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_file.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ovrinda::ui {

QByteArray readPictureFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK the open of a named pipe waits for a writer, for good.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        throw PictureError::cannotOpen(path.string());
    const int descriptor = file.get();

    // The kind and size of what was opened, not of what a name pointed to a moment before.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > maxPictureFileSize)
        throw PictureError::cannotOpen(path.string());

    // One byte more than the size shows a file that grew since; it may grow to the bound.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxPictureFileSize)
                throw PictureError::cannotOpen(path.string());
            bytes.resize(std::min<qsizetype>(2 * bytes.size(), maxPictureFileSize + 1));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw PictureError::cannotOpen(path.string());
        }
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

} // namespace ovrinda::ui
