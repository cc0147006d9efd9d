// SPDX-License-Identifier: GPL-3.0-or-later
// One writer at a time for every instance of the game that shares a data folder.
#pragma once

#include "platform/file_descriptor.h"

#include <chrono>
#include <filesystem>

namespace ovrinda {

// An exclusive flock(2) on a folder, held until the object goes. The folder and not the
// statistics file carries the lock: the file is replaced by a rename, and a lock on the old
// file would not hold back a writer that opens the new one.
class FolderLock {
public:
    // Waits at most `patience` for the other holders; then throws FileError
    // ("I/O error: ..."). A missing folder gives "File not found".
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience);

private:
    FileDescriptor folder_;
};

} // namespace ovrinda
