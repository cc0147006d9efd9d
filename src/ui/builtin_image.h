// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures decoded by the decoders built into Qt (BMP, PNG) and no other. Even when told the
// format, Qt's reader first loads every installed image-format plugin (GIF, ICO, JPEG and
// their libraries) to ask each whether it reads that format: at start-up, time and memory for
// formats this program never reads. What it must keep true: every picture decoded on the way
// to the first window is a BMP or a PNG read through here.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ovrinda::ui {

// A null image when the bytes are not a picture of that format.
QImage decodeBuiltIn(const QByteArray& bytes, const char* format);

// A picture that comes with the program, such as a resource (":/..."); null if unreadable.
QImage readBuiltIn(const QString& fileName, const char* format);

} // namespace ovrinda::ui
