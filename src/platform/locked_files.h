// SPDX-License-Identifier: GPL-3.0-or-later
// Files that their maker holds locked while it works on them (the statistics file's
// temporaries, the copies of a seeding): made under a name nobody can guess and locked at
// once, so that a file of such a name that nobody holds locked was left by a maker that died.
// The one way such a file is made, and the one sweep of those left behind.
#pragma once

#include "file_descriptor.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace ovrinda {

struct LockedFile {
    FileDescriptor file; // open for writing, holding an open-file-description write lock
    std::string name;    // `prefix` and its random characters
};

// Makes `prefix` followed by 12 random characters, relative to the folder open as `folder`
// (AT_FDCWD: `prefix` is a path), with O_EXCL and without following a link, and locks it.
// A sweep may lock a new file in the instant before its maker does, or even remove it and let
// go (through another FUSE mount, before the make has returned, which then fails with ENOENT):
// the name must still lead to the file locked, or another name is made. Throws FileError.
LockedFile makeLockedFile(int folder, const std::string& prefix, mode_t mode);

// A folder to sweep: `name` relative to the folder open as `at` (AT_FDCWD: a path).
struct FolderName {
    int at;
    const char* name;
};

// Which entries of a folder a sweep looks at: those whose name begins with `mark`, or holds it
// anywhere.
struct LeftoverKind {
    std::string mark;
    bool markBeginsName = true;
    bool matches(std::string_view name) const;
};

// Where a sweep of a folder that looks at a share of its entries stopped: the name of the first
// entry it did not look at; empty for the folder's first entry.
struct SweepPlace {
    std::string next;
};

// Removes the entries of `kind` in `folder` that are regular files no open
// file holds locked. Nothing but a regular file is ever opened, as an open alone may act on a
// device. Each file stays locked until it is gone, and `makerMayBeStarting` is asked last, for
// a maker between making its file and locking it: nothing is removed while it says so. At most
// `entriesLooked` entries are looked at, going on from `place` and round again from the first once
// the folder's end is reached, and `place` is left where it stopped. Best effort: nothing is
// reported.
void removeLeftovers(const FolderName& folder, const LeftoverKind& kind,
                     const std::function<bool()>& makerMayBeStarting, std::size_t entriesLooked,
                     SweepPlace& place);

} // namespace ovrinda
