// SPDX-License-Identifier: GPL-3.0-or-later
#include "finished_game.h"

#include "folder_lock.h"

namespace ovrinda {

StatsLines WriteFinishedGame(const StatsLines& stats, int playedLine, int outcomeLine,
                             const std::filesystem::path& path,
                             std::chrono::milliseconds patience) {
    const FolderLock lock(path.has_parent_path() ? path.parent_path() : ".", patience);
    std::optional<StatsLines> lines = readStatsFileIfPresent(path);
    if (lines)
        IncrementStat(*lines, playedLine);
    else
        lines = stats;
    IncrementStat(*lines, outcomeLine);
    WriteStatsFile(*lines, path);
    return *lines;
}

} // namespace ovrinda
