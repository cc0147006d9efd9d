// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

#include "visible_text.h"

#include <cerrno>
#include <cstring>

namespace ovrinda {

ConversionError::ConversionError(const std::string& text)
    : Error("'" + visibleExcerpt(text) + "' is not a valid integer value") {}

FileError FileError::fromErrno(int errorNumber) {
    // Different causes share one text. ENOTDIR, a path that runs through something that is not a
    // folder, reads as a missing file, and EFBIG, a file-size limit, as a full disk.
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return FileError("File not found");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return FileError("File access denied");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError("Disk full");
    default:
        // An errno without a text of its own keeps the system's wording, so no failure goes
        // without a reason.
        return FileError(std::string("I/O error: ") + std::strerror(errorNumber));
    }
}

PictureError PictureError::cannotOpen(const std::string& fileName) {
    return PictureError("Cannot open file " + visibleText(fileName));
}

PictureError PictureError::notValid() {
    return PictureError("Bitmap image is not valid");
}

} // namespace ovrinda
