// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_file.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"

#include <QImageReader>

#include <algorithm>

namespace ovrinda::ui {

// Bounds what a picture may cost in memory, first as file bytes and then as a decoded image. The
// optional reader folds its failures into nullopt, which the picture reader turns into an
// exception.
void limitDecodedPictures() {
    QImageReader::setAllocationLimit(maxDecodedPictureMegabytes);
}

std::optional<QByteArray> readSmallRegularFile(const std::filesystem::path& path, qint64 maxSize) {
    try {
        FileDescriptor file = FileDescriptor::openRegularFile(path);
        if (!file)
            return std::nullopt;
        const struct stat status = file.status();
        if (status.st_size > maxSize)
            return std::nullopt;

        // One byte more than the size shows a file that grew since; it may grow to the bound.
        QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        for (;;) {
            filled += static_cast<qsizetype>(file.readFully(
                bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled)));
            // A short read means the end of the file: 100 bytes leave the 101-byte buffer one
            // short.
            if (filled < bytes.size())
                break;
            if (bytes.size() > maxSize)
                return std::nullopt;
            // Capping at one past the bound lets a full buffer prove excess: with a bound of 100,
            // 61 bytes grow to 101, not 122.
            bytes.resize(std::min<qsizetype>(2 * bytes.size(), maxSize + 1));
        }
        // Drops the unfilled tail; an empty file yields an empty array, not nullopt.
        bytes.truncate(filled);
        return bytes;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

QByteArray readPictureFile(const std::filesystem::path& path) {
    std::optional<QByteArray> bytes = readSmallRegularFile(path, maxPictureFileSize);
    if (!bytes)
        throw PictureError::cannotOpen(path.string());
    return std::move(*bytes);
}

} // namespace ovrinda::ui
