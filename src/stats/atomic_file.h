// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a small file as a whole, so that a crash, a kill or a full disk leaves either
// the old content or the new one on disk, never a part of it.
#pragma once

#include <chrono>
#include <filesystem>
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
// The new file is named "<path>.tmp.<random characters>", made with O_EXCL, and the writer
// holds an flock(2) on it until the rename. A writer killed before its rename leaves such a
// file behind. Each write removes the ones left: a file of that name that nobody holds
// locked and that has not changed for `staleTemporaryAge`. A process id would say nothing
// here, as a writer in another PID namespace looks dead; the age covers the instant between
// a file's creation and its lock. They are never read as `path`.
void replaceFileAtomically(const std::filesystem::path& path, const std::string& bytes);

inline constexpr std::chrono::seconds staleTemporaryAge{60};

} // namespace ovrinda
