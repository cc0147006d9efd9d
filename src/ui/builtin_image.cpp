// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin_image.h"

#include "picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace ovrinda::ui {

namespace {

QImage readWithFormat(QIODevice* device, const char* format) {
    limitDecodedPictures();
    QImageReader reader(device, format);
    // Not guessing, the reader asks only a plugin that names this very format, if any.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage decodeBuiltIn(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readWithFormat(&buffer, format);
}

QImage readBuiltIn(const QString& fileName, const char* format) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readWithFormat(&file, format);
}

} // namespace ovrinda::ui
