// Replacing a small file as a whole, so that a crash, a kill or a full disk leaves either
// the old content or the new one on disk, never a part of it.
#pragma once

#include <string>

namespace ovrinda {

// Writes `bytes` to a new file beside `path`, syncs it and renames it over `path` (creating
// `path` when it is missing; through a symbolic link, its target is replaced). The new file
// keeps the old one's permission bits and, where allowed, its owner.
//
// A file whose owner may not write it counts as read-only and gives "File access denied",
// also for root: root passes every permission check, and renaming over a file needs no
// write permission on the file itself, so its missing write bit is the only sign left that
// it must not change. A folder or another non-regular file in place of `path` gives
// "File access denied" too. Every failure throws FileError and leaves `path` untouched.
//
// The new file is first named "<path>.tmp.<pid>.<six random characters>", with the id of
// the writing process. A writer killed before its rename leaves such a file behind; the
// next write removes those whose process no longer runs. They are never read as `path`.
void replaceFileAtomically(const std::string& path, const std::string& bytes);

} // namespace ovrinda
