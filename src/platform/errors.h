// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own error types. A handler that meets one of them stops at that point;
// the error dispatcher shows the text in the error box and the program goes on.
// The dispatcher is the only catch that ends one. Elsewhere a catch may only turn the
// failure of a function's own call into the failure value its contract promises (a read
// that gives nullopt), or add to the error what it lost, or tell a screen reader what the
// window already shows, and throw it on; it never lets a failure pass as success.
#pragma once

#include <stdexcept>
#include <string>

namespace ovrinda {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a decimal integer: "'%s' is not a valid integer value". The text is
// quoted as visibleExcerpt gives it: escaped where it would not show, and cut when long.
class ConversionError : public Error {
public:
    explicit ConversionError(const std::string& text);
};

// An input/output failure on a file: "File not found", "File access denied", "Disk full", ...
class FileError : public Error {
public:
    using Error::Error;
    // The text for an errno value as reported by open, read, write or rename.
    static FileError fromErrno(int errorNumber);
};

// A place of a file that another account could change, or that cannot be judged: the text
// says which folder, link or file, and what to do.
class RefusedPlace : public FileError {
public:
    using FileError::FileError;
};

// A picture that cannot be loaded: "Cannot open file %s" or "Bitmap image is not valid".
class PictureError : public Error {
public:
    using Error::Error;
    static PictureError cannotOpen(const std::string& fileName);
    static PictureError notValid();
};

} // namespace ovrinda
