// The bytes of a statistics file, as the program writes them: each line ends in CR LF.
#pragma once

#include "stats/stats_file.h"

#include <string>

namespace ovrinda::test {

std::string statsBytes(const StatsLines& lines);

// `count` lines, line k holding the number k.
std::string numberedLines(int count);

// Fifteen lines of "0", as a new statistics file holds.
std::string zeroStatsFile();

} // namespace ovrinda::test
