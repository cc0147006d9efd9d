// SPDX-License-Identifier: GPL-3.0-or-later
// The one write of a finished game, safe when several windows share the statistics file:
// each adds its own game to what the file holds at that moment, one window at a time.
#pragma once

#include "stats_file.h"
#include "stats_lock.h"

#include <chrono>
#include <filesystem>

namespace ovrinda {

// How long a write waits for the other windows' writes before it gives up. A healthy write
// holds the lock well under a millisecond; a window stopped in a debugger, or one on a hung
// network disk, may hold it for seconds, and a finished game cannot be played again.
inline constexpr std::chrono::milliseconds statsLockPatience{15000};

// Under an exclusive lock (StatsLock) beside the file really replaced (replacedStatsFile: its
// place judged, the link to it resolved once, and anything but a regular file refused before
// anything is made beside it; a refused place adds that this game was not counted), which
// every instance takes: reads the file again, adds 1 to `playedLine` and `outcomeLine` there
// (IncrementStat), writes the result (WriteStatsFile) and returns it. `stats` is the game's
// copy, read at its start and with its played line raised: it is written, with only
// `outcomeLine` raised, when the file has gone missing meanwhile. With one window both ways
// give the same lines. `waiting` hears when the lock is held elsewhere and the wait ends.
// After the lock, removeLeftoversAfterWrite.
//
// Throws as the steps do, and FileError when the lock is not had within `patience`; the
// file is then untouched, and the caller's copy too. Nothing is kept to be tried later. When
// the file cannot be reached at all (a link that leads nowhere), the error of raising the
// copy's outcome line comes first, as when one window wrote its copy.
StatsLines WriteFinishedGame(const StatsLines& stats, int playedLine, int outcomeLine,
                             const std::filesystem::path& path, const LockWaitHandler& waiting = {},
                             std::chrono::milliseconds patience = statsLockPatience);

// The bounded clean-up of what killed writers left beside `replaced`, once `released` (the
// write's own lock) is released: nothing is removed while another writer holds the lock.
void removeLeftoversAfterWrite(const StatsLock& released, const std::filesystem::path& replaced);

} // namespace ovrinda
