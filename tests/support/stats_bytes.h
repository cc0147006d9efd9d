// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a statistics file, as the program writes them: each line ends in CR LF.
#pragma once

#include "stats/stats_file.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace ovrinda::test {

// The lines of a statistics file.
inline constexpr std::size_t statsLineCount = std::tuple_size_v<StatsLines>;

std::string statsBytes(const StatsLines& lines);

// The lines of a statistics file that are not "0", as "line=value". Expects statsLineCount lines,
// each ending in CR LF, and reports others as test failures (stats_checks.cpp, which only
// the tests link).
std::vector<std::string> countedStatsLines(const std::string& bytes);

// `count` lines, line k holding the number k.
std::string numberedLines(int count);

// The lines with each of `lineNumbers` (1..15) raised by one, as a game's end counts.
StatsLines plusOne(StatsLines lines, std::initializer_list<int> lineNumbers);

// A line counted once, as countedStatsLines names it.
inline std::string countedOnce(int line) {
    return std::to_string(line) + "=1";
}

// Fifteen lines of "0", as a new statistics file holds.
std::string zeroStatsFile();

} // namespace ovrinda::test
