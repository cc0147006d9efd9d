// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a small file as a whole, so that a crash, a kill or a full disk leaves either
// the old content or the new one on disk, never a part of it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace ovrinda {

// The folder a file name lies in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& path);

// The file a write to a name replaces: the final target when the name is a symbolic link,
// else the name itself. Resolved once per write, before anything is made beside it.
struct ReplacedFile {
    std::filesystem::path path;
};

// Resolves `path`. Throws FileError, and nothing is made anywhere, for a link that leads
// nowhere ("File not found": the link is left as it is, and no file made in its target's
// place), for a folder ("File access denied", as every write to it) and for anything else
// that is not a regular file, such as a device or a pipe ("File access denied").
ReplacedFile replacedFile(const std::filesystem::path& path);

// Writes `bytes` to a new file beside `file`, syncs it and renames it over `file` (creating
// it when it is missing). The new file keeps the old one's permission bits and, where
// allowed, its owner. `beforeRename` runs last before the rename and may throw to stop it.
//
// A file whose owner may not write it counts as read-only and gives "File access denied",
// also for root: root passes every permission check, and renaming over a file needs no
// write permission on the file itself, so its missing write bit is the only sign left that
// it must not change. A folder or another non-regular file in place of `file` gives
// "File access denied" too. Every failure throws FileError and leaves `file` untouched.
//
// The new file is named "<path>.tmp.<random characters>", made with O_EXCL, and its writer
// holds an open-file-description record lock on it until the rename. A writer killed before
// its rename leaves such a file behind (see removeLeftoverTemporaries).
void replaceFileAtomically(const ReplacedFile& file, const std::string& bytes,
                           const std::function<void()>& beforeRename = {});

// The name every temporary beside `path` begins with: "<file name>.tmp.".
std::string temporaryPrefix(const std::filesystem::path& path);

// Removes what killed writers left beside `path` (already resolved): the regular files named
// as temporaries that no writer holds locked. A writer takes its lock an instant after it
// makes its file, so nothing is removed while `writerMayBeStarting()` says that a writer may
// be in that instant (the callers replace `path` only under a lock of their own, and say
// whether another holds it). A process id or an age would say nothing here: a writer in
// another PID namespace looks dead, and a stopped one looks old. Nothing but a regular file
// is ever opened: a device or a pipe of such a name is passed by.
// At most `entriesLooked` folder entries are looked at, so a folder full of leftovers costs
// each call a bounded time; the next call in this process goes on after the last entry
// looked at, and starts again from the first once the folder's end is reached. Best
// effort: a leftover that cannot be removed does no harm beyond its space.
void removeLeftoverTemporaries(const std::filesystem::path& path,
                               const std::function<bool()>& writerMayBeStarting,
                               std::size_t entriesLooked);

inline constexpr std::size_t leftoverEntriesPerWrite = 64;

} // namespace ovrinda
