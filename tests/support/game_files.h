// SPDX-License-Identifier: GPL-3.0-or-later
// The game's files found under one folder, as the program finds them under its working
// directory.
#pragma once

#include "engine/game.h"

#include <string>

namespace ovrinda::test {

inline GameFiles gameFilesIn(const std::string& folder) {
    GameFiles files;
    for (std::filesystem::path* path :
         {&files.config, &files.background, &files.emblem, &files.help})
        *path = folder / *path;
    return files;
}

} // namespace ovrinda::test
