// SPDX-License-Identifier: GPL-3.0-or-later
// What the player is told when the statistics lock fails. The texts name the file at fault (the
// lock file, its holder file, the write's temporary), since the statistics file itself then
// shows nothing wrong, and say that the game was not counted.
#pragma once

#include "platform/errors.h"

#include <filesystem>

namespace ovrinda {

// "<errno's text> (lock file <name>): this game was not counted"
[[noreturn]] void failLockFile(const std::filesystem::path& lockFile, int error);
// The wait ran out while another open file held the record lock of `lockFile`.
FileError lockWaitRanOut(const std::filesystem::path& lockFile);
// The wait ran out while a holder file no waiter could judge dead was in place (a window
// stopped, or a file that no window holds): it names the file to remove.
FileError holderFileStayed(const std::filesystem::path& holderFile);
// A read lock on the lock file, which no window of this program takes: another account opened
// it while others could.
FileError lockFileReadLocked(const std::filesystem::path& lockFile);
// Another waiter judged this holder dead and took the lock.
FileError lockTakenOver(const std::filesystem::path& lockFile);
// The write's temporary was removed before its rename, the lock still this write's.
FileError temporaryRemovedMidWrite(const std::filesystem::path& temporary);
// A lock file that belongs to another user, or that others may open.
FileError lockFileOfAnotherUser(const std::filesystem::path& lockFile);
FileError lockFileOpenToOthers(const std::filesystem::path& lockFile);

} // namespace ovrinda
