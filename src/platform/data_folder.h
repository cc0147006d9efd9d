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
// nothing: a link whose target is missing (a disk that is out) is left as it is. Where it leads
// may change while the game runs (another account may make a folder missing at the start, and
// a link in it), so the game judges it again at every opening.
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

// The data folder a start entered, and for whom.
class EnteredDataFolder {
public:
    EnteredDataFolder(DataFolderPlace place, JudgedFolder folder);

    // The place to open now for `file`: a name in this folder (config.dat), or a path whose
    // folder is judged as this one. `file` itself when it is a regular file there or missing,
    // else the real place its links lead to, every folder on the way judged as the start judges
    // config.dat's; nothing for a link that leads nowhere (or a folder of `file` that is
    // missing). Throws RefusedPlace (the start's refusal, one line per fault, without the
    // program's name) for a place another account could change or that cannot be judged.
    std::optional<std::filesystem::path> judgedPlace(const std::filesystem::path& file) const;

private:
    DataFolderPlace place_;
    JudgedFolder folder_;
};

// EnteredDataFolder::judgedPlace of the data folder this process entered (the working
// directory), for every opening of the statistics file; `file` itself where no start entered
// one (a test, a build folder).
std::optional<std::filesystem::path> judgedPlaceInDataFolder(const std::filesystem::path& file);

// Makes, checks and enters the data folder, removes the copies a killed start left, seeds it
// from `installed` (config.dat, the pictures of fondos/; nothing present is overwritten, not
// even a link that leads nowhere) and links its help to the installed one, mending a link that
// leads elsewhere or nowhere. When not entered, the working directory stays where it was; when
// entered, judgedPlaceInDataFolder judges by it from then on.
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
