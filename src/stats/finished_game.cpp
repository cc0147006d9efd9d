// SPDX-License-Identifier: GPL-3.0-or-later
#include "finished_game.h"

#include "atomic_file.h"
#include "lock_faults.h"
#include "platform/errors.h"
#include "temporary_file.h"

namespace ovrinda {

StatsLines WriteFinishedGame(const StatsLines& stats, int playedLine, int outcomeLine,
                             const std::filesystem::path& path, const LockWaitHandler& waiting,
                             std::chrono::milliseconds patience) {
    // Two folders may share one file through a link: they meet where it is replaced.
    ReplacedFile replaced;
    try {
        replaced = replacedStatsFile(path);
    } catch (const FileError& error) {
        // One window always raised its own copy before it wrote: that error comes first.
        StatsLines own = stats;
        IncrementStat(own, outcomeLine);
        if (dynamic_cast<const RefusedPlace*>(&error))
            throw RefusedPlace(std::string(error.what()) + "\nThis game was not counted.");
        throw;
    }
    StatsLock lock(replaced.path);
    lock.lock(patience, waiting);
    // A throw releases the lock with its file.
    std::optional<StatsLines> lines = readStatsFileIfPresent(replaced.path);
    if (lines)
        IncrementStat(*lines, playedLine);
    else
        lines = stats;
    IncrementStat(*lines, outcomeLine);
    try {
        replaceFileAtomically(replaced, statsFileBytes(*lines), [&lock] { lock.checkHeld(); });
    } catch (const TemporaryRemoved& removed) {
        // A waiter that judged this holder dead may have removed its temporary as well (where
        // no record lock is carried): the take-over is what happened, not a missing file.
        lock.checkHeld();
        throw temporaryRemovedMidWrite(removed.temporary);
    } catch (const FileError&) {
        lock.checkHeld();
        throw;
    }
    lock.unlock();
    removeLeftoversAfterWrite(lock, replaced.path);
    return *lines;
}

void removeLeftoversAfterWrite(const StatsLock& released, const std::filesystem::path& replaced) {
    removeLeftoverTemporaries(
        replaced, [&released] { return released.heldElsewhere(); }, leftoverEntriesPerWrite);
}

} // namespace ovrinda
