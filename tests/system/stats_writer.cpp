// SPDX-License-Identifier: GPL-3.0-or-later
// One window's games, as fast as they come, for the system tests of shared statistics files:
// each game reads the file at its start (as New game does) and ends with the write of a
// finished game. Prints what it did: games, failed writes, games not begun because the read
// at their start failed, and how long the writes took.
// With CONFIRMED, each game whose write returned is told at once, as a line appended there,
// so that the games of a writer killed midway are known too.
// With STOP_REQUEST, a test stops a writer at the moment it holds the lock (StopRequest), and
// the games go on past GAMES while a file named STOP_REQUEST.more is there, so that a writer
// the test means to stop has not ended first.
// With --hold, it takes the lock as a write does again and again, a short while each time,
// until its input ends (holdLock).
// Usage: stats_writer CONFIG_DAT GAMES [CONFIRMED [STOP_REQUEST]]
//        stats_writer --hold CONFIG_DAT
#include "stats/atomic_file.h"
#include "stats/finished_game.h"
#include "stats/lock_faults.h"
#include "stats/lock_holder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

namespace {

// A file named STOP_REQUEST asks the writer to stop holding the lock: when a wait of its ends
// with the lock taken while the file is there, it says so (renames the file to
// STOP_REQUEST.held.<pid>) and stops itself (SIGSTOP) before it goes on with the write.
class StopRequest {
public:
    explicit StopRequest(std::string request)
        : request_(std::move(request)), held_(request_ + ".held." + std::to_string(getpid())) {}

    void operator()(bool waiting) {
        // The end of a wait is told on the way out of the throw of a wait that ran out too.
        if (request_.empty() || waiting || std::uncaught_exceptions() > 0)
            return;
        if (std::rename(request_.c_str(), held_.c_str()) == 0)
            raise(SIGSTOP);
    }

private:
    std::string request_, held_;
};

// Whether the input has ended (the test's word to let go), waiting for it at most `ms`.
bool inputEnded(int ms) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    char ignored;
    return poll(&input, 1, ms) == 1 && read(STDIN_FILENO, &ignored, 1) <= 0;
}

// Until its input ends: takes the lock as a write does, holds it a short while and lets go
// until another has taken it, so that every writer that comes to write meanwhile waits, and
// one of the waiters takes the lock each time.
int holdLock(const char* path) {
    try {
        const std::filesystem::path replaced = ovrinda::replacedFile(path).path;
        ovrinda::StatsLock lock(replaced);
        const std::filesystem::path lockFile = ovrinda::lockFileOf(replaced);
        const std::string ranOut[] = {
            ovrinda::lockWaitRanOut(lockFile).what(),
            ovrinda::holderFileStayed(ovrinda::holderFileOf(lockFile)).what()};
        while (!inputEnded(0)) {
            try {
                lock.lock(std::chrono::milliseconds(10));
            } catch (const ovrinda::FileError& error) {
                if (std::find(std::begin(ranOut), std::end(ranOut), error.what()) ==
                    std::end(ranOut))
                    throw;
                continue;
            }
            const bool ended = inputEnded(20);
            lock.unlock();
            if (ended)
                return 0;
            // Let go until a waiter has taken the lock: a slow file system's waiters would
            // not get it in a pause of a fixed length.
            while (!lock.heldElsewhere())
                if (inputEnded(1))
                    return 0;
            // Then stands back a while, so that the writers' own turns come between its
            // takes: through a slow mount, a waiter would otherwise lose each turn to this
            // holder and a writer on a faster path, and its game's wait run out.
            if (inputEnded(50))
                return 0;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stats_writer --hold: %s\n", error.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--hold")
        return holdLock(argv[2]);
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: stats_writer CONFIG_DAT GAMES [CONFIRMED [STOP_REQUEST]]\n"
                             "       stats_writer --hold CONFIG_DAT\n");
        return 2;
    }
    const char* path = argv[1];
    const int games = std::atoi(argv[2]);
    const int confirmed =
        argc >= 4 ? open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    StopRequest stopRequest(argc == 5 ? argv[4] : "");
    const std::string more = argc == 5 ? std::string(argv[4]) + ".more" : "";
    const auto playOn = [&more] { return !more.empty() && access(more.c_str(), F_OK) == 0; };
    int failed = 0;
    int unread = 0; // games not begun: the read at their start failed
    int waits = 0;
    const auto onWait = [&](bool waiting) {
        waits += waiting ? 1 : 0;
        stopRequest(waiting);
    };
    std::vector<double> milliseconds;
    double longestFailed = 0; // how long a failed write took, its wait included
    int game = 0;
    for (; game < games || playOn(); ++game) {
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
                game, failed, unread, waits, median, longest, longestFailed);
    return failed == 0 ? 0 : 1;
}
