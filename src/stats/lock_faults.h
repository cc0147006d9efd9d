// SPDX-License-Identifier: GPL-3.0-or-later
// What the player is told when the statistics lock fails. The texts name the lock file, since
// the statistics file itself then shows nothing wrong, and say that the game was not counted.
#pragma once

#include "platform/errors.h"

#include <filesystem>

namespace ovrinda {

// "<errno's text> (lock file <name>): this game was not counted"
[[noreturn]] void failLockFile(const std::filesystem::path& lockFile, int error);
// The wait for other windows ran out.
FileError lockWaitRanOut(const std::filesystem::path& lockFile);
// Another waiter judged this holder dead and took the lock.
FileError lockTakenOver(const std::filesystem::path& lockFile);
// A lock file that belongs to another user, or that others may open.
FileError lockFileOfAnotherUser(const std::filesystem::path& lockFile);
FileError lockFileOpenToOthers(const std::filesystem::path& lockFile);

} // namespace ovrinda
