// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game's start in its data folder, ${XDG_DATA_HOME:-~/.local/share}/ovrinda:
// the folder made, checked, entered and seeded from the installed data before any window.
//
// The folder and the folders above it must be safe from other users, who could otherwise
// swap in a folder of their own or plant links for the game to write through; the checks
// are made on the folder actually entered (opened without following a link, checked
// through its descriptor, entered with fchdir), so a folder swapped after a check is never
// the one entered. The folders above are checked as OpenSSH checks a user's files: up to
// the home folder, or up to / for a folder outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace ovrinda {

// Who runs the game, and where.
struct DataFolderPlace {
    std::filesystem::path home;     // may be empty
    std::filesystem::path dataHome; // XDG_DATA_HOME when absolute, else empty
    uid_t user;
};

// Whether a folder another user could change: it belongs to someone other than `user` (or
// root, for a folder above), or others may write in it. A sticky folder such as /tmp passes
// as a folder above; a group-writable one passes when its group is the user's private group
// (named as the user, the user's primary group, no other member), as adduser makes them.
enum class FolderRule { DataFolder, FolderAbove };
enum class FolderFault { None, OtherOwner, WritableByOthers };
FolderFault folderFault(const struct stat& folder, uid_t user, FolderRule rule);

// Makes, checks and enters the data folder, seeds it from `installed` (config.dat, the
// pictures of fondos/; nothing present is overwritten) and links its help to the installed
// one, mending a link that leads elsewhere or nowhere. Returns the message (one or more
// lines, each beginning "ovrinda: ") for a folder refused or a step failed; the working
// directory then stays where it was unless the folder was entered.
std::optional<std::string> enterDataFolder(const DataFolderPlace& place,
                                           const std::filesystem::path& installed);

// The start of the installed game: when the launcher names the installed data in
// OVRINDA_SHARE_DIR, enterDataFolder for this user and environment, reporting a failure on
// standard error; started any other way (a test, a build folder) it does nothing.
// Returns the message of a failure, already reported, or nothing to go on.
std::optional<std::string> startInDataFolder();

} // namespace ovrinda
