// SPDX-License-Identifier: GPL-3.0-or-later
// One window's games, as fast as they come, for the system tests of shared statistics files:
// each game reads the file at its start (as New game does) and ends with the write of a
// finished game. Prints what it did: games, failed writes, games not begun because the read
// at their start failed, and how long the writes took.
// With CONFIRMED, each game whose write returned is told at once, as a line appended there,
// so that the games of a writer killed midway are known too.
// With STOP_REQUEST, a test stops a writer at the moment it holds the lock: when a write's
// wait for the lock ends with the lock taken and a file of that name is there, the writer
// claims it (renames it to STOP_REQUEST.<pid>: of several writers one alone can) and stops
// itself (SIGSTOP) before it goes on with the write.
// Usage: stats_writer CONFIG_DAT GAMES [CONFIRMED [STOP_REQUEST]]
#include "stats/finished_game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: stats_writer CONFIG_DAT GAMES [CONFIRMED [STOP_REQUEST]]\n");
        return 2;
    }
    const char* path = argv[1];
    const int games = std::atoi(argv[2]);
    const int confirmed =
        argc >= 4 ? open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    const std::string stopRequest = argc == 5 ? argv[4] : "";
    const std::string stopClaimed = stopRequest + "." + std::to_string(getpid());
    int failed = 0;
    int unread = 0; // games not begun: the read at their start failed
    int waits = 0;
    const auto onWait = [&](bool waiting) {
        if (waiting) {
            ++waits;
            return;
        }
        // The end of a wait is told on the way out of a throw too (the wait ran out): only
        // an end that took the lock may stop.
        if (!stopRequest.empty() && std::uncaught_exceptions() == 0 &&
            rename(stopRequest.c_str(), stopClaimed.c_str()) == 0)
            raise(SIGSTOP);
    };
    std::vector<double> milliseconds;
    double longestFailed = 0; // how long a failed write took, its wait included
    for (int game = 0; game < games; ++game) {
        std::chrono::steady_clock::time_point start;
        const auto since = [&start] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                .count();
        };
        ovrinda::StatsLines stats;
        try {
            ovrinda::ReadStatsFile(stats, path);
        } catch (const std::exception& error) {
            // As New game would show: no game begins, nothing is lost.
            if (++unread <= 3)
                std::fprintf(stderr, "stats_writer: game %d not begun: %s\n", game, error.what());
            continue;
        }
        try {
            ovrinda::IncrementStat(stats, 1);
            start = std::chrono::steady_clock::now();
            ovrinda::WriteFinishedGame(stats, 1, 2 + game % 3, path, onWait);
            if (confirmed >= 0 && write(confirmed, "1\n", 2) != 2)
                std::fprintf(stderr, "stats_writer: game %d confirmed nowhere\n", game);
            milliseconds.push_back(since());
        } catch (const std::exception& error) {
            ++failed;
            longestFailed = std::max(longestFailed, since());
            if (failed <= 3) // the first few say why; the count says the rest
                std::fprintf(stderr, "stats_writer: game %d: %s\n", game, error.what());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds.empty() ? 0 : milliseconds[milliseconds.size() / 2];
    const double longest = milliseconds.empty() ? 0 : milliseconds.back();
    std::printf("games=%d failed=%d unread=%d waited=%d median_ms=%.3f longest_ms=%.1f "
                "longest_failed_ms=%.1f\n",
                games, failed, unread, waits, median, longest, longestFailed);
    return failed == 0 ? 0 : 1;
}
