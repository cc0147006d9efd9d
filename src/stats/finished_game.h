// SPDX-License-Identifier: GPL-3.0-or-later
// The one write of a finished game, safe when several windows share the statistics file:
// each adds its own game to what the file holds at that moment, one window at a time.
#pragma once

#include "stats_file.h"

#include <chrono>
#include <filesystem>

namespace ovrinda {

// How long a write waits for the other windows' writes before it gives up.
inline constexpr std::chrono::milliseconds statsLockPatience{3000};

// Under an exclusive lock on the file's folder that every instance takes: reads the file
// again, adds 1 to `playedLine` and `outcomeLine` there (IncrementStat), writes the result
// (WriteStatsFile) and returns it. `stats` is the game's copy, read at its start and with
// its played line raised: it is written, with only `outcomeLine` raised, when the file has
// gone missing meanwhile. With one window both ways give the same lines.
//
// Throws as the steps do, and FileError when the lock is not had within `patience`; the
// file is then untouched, and the caller's copy too.
StatsLines WriteFinishedGame(const StatsLines& stats, int playedLine, int outcomeLine,
                             const std::filesystem::path& path,
                             std::chrono::milliseconds patience = statsLockPatience);

} // namespace ovrinda
