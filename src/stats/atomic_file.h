// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a small file as a whole, so that a crash, a kill or a full disk leaves either
// the old content or the new one on disk, never a part of it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace ovrinda {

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
// The new file is a TemporaryFile (temporary_file.h), held locked by its writer until the
// rename; a writer killed before its rename leaves it behind (removeLeftoverTemporaries).
void replaceFileAtomically(const ReplacedFile& file, const std::string& bytes,
                           const std::function<void()>& beforeRename = {});

} // namespace ovrinda
