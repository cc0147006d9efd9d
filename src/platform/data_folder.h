// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game's start in its data folder, ${XDG_DATA_HOME:-~/.local/share}/ovrinda:
// the folder made, checked, entered and seeded from the installed data before any window.
//
// The folder, fondos/ and the folders above them must be safe from other users, who could
// otherwise swap in a folder of their own or plant links for the game to write through. They
// are judged as folder_checks.h describes, from the home folder down (or from / for a folder
// outside it), and the folder entered is the one judged (fchdir to the descriptor opened), so a
// folder swapped after a check is never the one entered. The real folder of a config.dat that
// is a link is judged as the data folder, and config.dat must lead to a regular file or to
// nothing: a link whose target is missing (a disk that is out) is left as it is.
#pragma once

#include "folder_checks.h"

#include <filesystem>
#include <optional>
#include <string>

namespace ovrinda {

// What a start in the data folder said: the refusal or failure that kept it out of the folder,
// or warnings of a start that went on (a picture that could not be copied).
struct DataFolderStart {
    bool entered = false;
    std::string message; // lines each beginning "ovrinda: "
};

// Makes, checks and enters the data folder, removes the copies a killed start left, seeds it
// from `installed` (config.dat, the pictures of fondos/; nothing present is overwritten, not
// even a link that leads nowhere) and links its help to the installed one, mending a link that
// leads elsewhere or nowhere. When not entered, the working directory stays where it was.
DataFolderStart enterDataFolder(const DataFolderPlace& place,
                                const std::filesystem::path& installed);

// Where an install puts the program and its data, relative to the prefix ("libexec/ovrinda",
// "share/ovrinda"). A program that finds itself at its place in such a layout, with the data
// beside it, is the installed game even when no launcher named the data.
struct InstalledLayout {
    std::filesystem::path programFolder;
    std::filesystem::path dataFolder;
};

// The start of the installed game: when OVRINDA_SHARE_DIR names the installed data (the
// source tree's launcher sets it), or else when this program runs from the program folder of
// `layout` with its data beside it, enterDataFolder for this user and environment, reporting
// on standard error; started any other way (a test, a build folder) it does nothing.
// Returns the message of a failure, already reported, or nothing to go on.
std::optional<std::string> startInDataFolder(const InstalledLayout& layout = {});

} // namespace ovrinda
