// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_windows.h"

#include "engine/wiring.h"
#include "game_files.h"

namespace ovrinda::test {

// Builds the game over the in-memory forms, dialogs, random script and help viewer, then connects
// the forms' handlers through the dispatcher, which needs the game to exist already.
MemoryProgram::MemoryProgram(const std::string& folder, std::vector<int> randomScript)
    : random(std::move(randomScript)) {
    const GameFiles files = folder.empty() || folder == "." ? GameFiles{} : gameFilesIn(folder);
    game = std::make_unique<Game>(num.form, estadisticas.form, acerca.form, dialogs, random, help,
                                  files);
    connectHandlers(*game, num.form, estadisticas.form, acerca.form, dispatcher);
}

} // namespace ovrinda::test
