// SPDX-License-Identifier: GPL-3.0-or-later
// One window's games, as fast as they come, for the system tests of shared statistics files:
// each game reads the file at its start (as New game does) and ends with the write of a
// finished game. Prints what it did: games, failed writes and how long the writes took.
// Usage: stats_writer CONFIG_DAT GAMES
#include "stats/finished_game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stats_writer CONFIG_DAT GAMES\n");
        return 2;
    }
    const char* path = argv[1];
    const int games = std::atoi(argv[2]);
    int failed = 0;
    int waits = 0;
    std::vector<double> milliseconds;
    for (int game = 0; game < games; ++game) {
        try {
            ovrinda::StatsLines stats;
            ovrinda::ReadStatsFile(stats, path);
            ovrinda::IncrementStat(stats, 1);
            const auto start = std::chrono::steady_clock::now();
            ovrinda::WriteFinishedGame(stats, 1, 2 + game % 3, path,
                                       [&waits](bool waiting) { waits += waiting ? 1 : 0; });
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        } catch (const std::exception& error) {
            ++failed;
            if (failed <= 3) // the first few say why; the count says the rest
                std::fprintf(stderr, "stats_writer: game %d: %s\n", game, error.what());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds.empty() ? 0 : milliseconds[milliseconds.size() / 2];
    const double longest = milliseconds.empty() ? 0 : milliseconds.back();
    std::printf("games=%d failed=%d waited=%d median_ms=%.3f longest_ms=%.1f\n", games, failed,
                waits, median, longest);
    return failed == 0 ? 0 : 1;
}
