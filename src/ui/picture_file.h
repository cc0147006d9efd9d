// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a picture file, read from a folder whose content the program does not
// control: a named pipe, a device or a huge file in a picture's place must neither block
// the window nor take the memory, but give the picture error as a missing file does.
#pragma once

#include <QByteArray>

#include <filesystem>
#include <optional>
#include <string>

namespace ovrinda::ui {

// Generous for a BMP of the window's size (the game's own are under 1 MB); Qt's own limit
// on the decoded image applies after this one.
inline constexpr qint64 maxPictureFileSize = 64 << 20;

// The decoded size of a picture, in MB, that Qt may allocate: room for the game's pictures
// (under 1 MB) and a player's own at the screen's size, where a small compressed file could
// otherwise claim hundreds of MB. Set for every image the program decodes.
inline constexpr int maxDecodedPictureMegabytes = 32;
void limitDecodedPictures();

// The whole file at `path` when it is a regular file of at most `maxSize` bytes, read
// without blocking; nullopt otherwise (missing, a pipe, a device, too big, unreadable).
std::optional<QByteArray> readSmallRegularFile(const std::filesystem::path& path, qint64 maxSize);

// The whole file at `path`, which must be a regular file of at most `maxPictureFileSize`
// bytes. Throws PictureError::cannotOpen naming `path` as given when it is not.
QByteArray readPictureFile(const std::filesystem::path& path);

} // namespace ovrinda::ui
