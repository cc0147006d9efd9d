// SPDX-License-Identifier: GPL-3.0-or-later
#include "finished_game.h"

#include "atomic_file.h"

namespace ovrinda {

StatsLines WriteFinishedGame(const StatsLines& stats, int playedLine, int outcomeLine,
                             const std::filesystem::path& path, const LockWaitHandler& waiting,
                             std::chrono::milliseconds patience) {
    // Two folders may share one file through a link: they meet where it is replaced.
    const std::filesystem::path replaced = replacedPath(path);
    StatsLock lock(replaced);
    lock.lock(patience, waiting);
    // A throw releases the lock with its file.
    std::optional<StatsLines> lines = readStatsFileIfPresent(replaced);
    if (lines)
        IncrementStat(*lines, playedLine);
    else
        lines = stats;
    IncrementStat(*lines, outcomeLine);
    WriteStatsFile(*lines, replaced);
    lock.unlock();
    removeLeftoverTemporaries(
        replaced, [&lock] { return lock.heldElsewhere(); }, leftoverEntriesPerWrite);
    return *lines;
}

} // namespace ovrinda
