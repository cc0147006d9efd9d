// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_file.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"

#include <algorithm>

namespace ovrinda::ui {

QByteArray readPictureFile(const std::filesystem::path& path) {
    try {
        FileDescriptor file = FileDescriptor::openRegularFile(path);
        if (!file)
            throw PictureError::cannotOpen(path.string());
        const struct stat status = file.status();
        if (status.st_size > maxPictureFileSize)
            throw PictureError::cannotOpen(path.string());

        // One byte more than the size shows a file that grew since; it may grow to the bound.
        QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        for (;;) {
            filled += static_cast<qsizetype>(file.readFully(
                bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled)));
            if (filled < bytes.size())
                break;
            if (bytes.size() > maxPictureFileSize)
                throw PictureError::cannotOpen(path.string());
            bytes.resize(std::min<qsizetype>(2 * bytes.size(), maxPictureFileSize + 1));
        }
        bytes.truncate(filled);
        return bytes;
    } catch (const FileError&) {
        throw PictureError::cannotOpen(path.string());
    }
}

} // namespace ovrinda::ui
