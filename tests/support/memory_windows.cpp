#include "memory_windows.h"

#include "engine/wiring.h"

namespace ovrinda::test {

MemoryProgram::MemoryProgram(const std::string& folder, std::vector<int> randomScript)
    : random(std::move(randomScript)) {
    const std::string prefix = folder.empty() || folder == "." ? "" : folder + "/";
    GameFiles files;
    files.config = prefix + files.config;
    files.background = prefix + files.background;
    files.emblem = prefix + files.emblem;
    files.help = prefix + files.help;
    game = std::make_unique<Game>(num.form, estadisticas.form, acerca.form, dialogs, random, help,
                                  files);
    connectHandlers(*game, num.form, estadisticas.form, acerca.form, dispatcher);
}

} // namespace ovrinda::test
