// SPDX-License-Identifier: GPL-3.0-or-later
#include "lock_faults.h"

#include "platform/visible_text.h"

namespace ovrinda {
namespace {

// Starts with its own colon, so it follows the finished reason directly. As a plain pointer it can
// only be joined to a std::string, which named() supplies in each text below.
constexpr const char* notCounted = ": this game was not counted";

// Escapes what would not show: a line feed in a folder's name reads \x0A and cannot break the
// message. The path is never shortened, so the player can find the file.
std::string named(const std::filesystem::path& file) {
    return visibleText(file.string());
}

} // namespace

// Throws by itself, while the functions below return the error for their caller to throw.
void failLockFile(const std::filesystem::path& lockFile, int error) {
    throw FileError(std::string(FileError::fromErrno(error).what()) + " (lock file " +
                    named(lockFile) + ")" + notCounted);
}

FileError lockWaitRanOut(const std::filesystem::path& lockFile) {
    return FileError("Another window held the lock file " + named(lockFile) + " too long" +
                     notCounted);
}

// The advice waits for closed windows because a freed name lets the next tryTake succeed, even
// while the old holder is still writing.
FileError holderFileStayed(const std::filesystem::path& holderFile) {
    return FileError("The lock's holder file " + named(holderFile) + " stayed in place too long" +
                     notCounted + " (remove it once no window of the game is open)");
}

FileError lockFileReadLocked(const std::filesystem::path& lockFile) {
    return FileError("File access denied (a program that is not this game holds a read lock on "
                     "the lock file " +
                     named(lockFile) +
                     ", which others could open before it was made private; remove it once no "
                     "window of the game is open)" +
                     notCounted);
}

FileError lockTakenOver(const std::filesystem::path& lockFile) {
    return FileError("Another window took over the lock file " + named(lockFile) + notCounted);
}

// WriteFinishedGame calls checkHeld first, so a lost lock is reported before this.
FileError temporaryRemovedMidWrite(const std::filesystem::path& temporary) {
    return FileError("The temporary file " + named(temporary) +
                     " of this game's write was removed by another window before it was put in "
                     "place" +
                     notCounted);
}

FileError lockFileOfAnotherUser(const std::filesystem::path& lockFile) {
    return FileError("File access denied (the lock file " + named(lockFile) +
                     " belongs to another user)" + notCounted);
}

// Takes no errno, so the opening words are spelled out here.
FileError lockFileOpenToOthers(const std::filesystem::path& lockFile) {
    return FileError("File access denied (others may open the lock file " + named(lockFile) + ")" +
                     notCounted);
}

} // namespace ovrinda
