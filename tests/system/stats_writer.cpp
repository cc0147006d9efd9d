// SPDX-License-Identifier: GPL-3.0-or-later
// One window's games, as fast as they come, for the system tests of shared statistics files:
// each game reads the file at its start (as New game does) and ends with the write of a
// finished game. Prints what it did: games, failed writes, games not begun because the read
// at their start failed, and how long the writes took.
// With CONFIRMED, each game whose write returned is told at once, as a line appended there,
// so that the games of a writer killed midway are known too.
// With STOP_REQUEST, a test stops a writer at the moment it holds the lock (StopRequest).
// With --hold, it takes the lock as a write does and holds it until its input ends, so that
// the writers' next writes must wait; it lets go of the wait too when its input ends first.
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

// A file named STOP_REQUEST asks one writer to stop holding the lock. The first writer that
// begins to wait while it is there takes it on (renames it to STOP_REQUEST.waiting.<pid>:
// one writer alone can), and when that wait ends with the lock taken it says so (renames it
// to STOP_REQUEST.held.<pid>) and stops itself (SIGSTOP) before it goes on with the write.
// A wait that runs out instead gives the request back.
class StopRequest {
public:
    explicit StopRequest(std::string request)
        : request_(std::move(request)), pid_(std::to_string(getpid())),
          waiting_(request_ + ".waiting." + pid_), held_(request_ + ".held." + pid_) {}

    void operator()(bool waiting) {
        if (request_.empty())
            return;
        if (waiting) {
            takenOn_ = std::rename(request_.c_str(), waiting_.c_str()) == 0;
            return;
        }
        if (!takenOn_)
            return;
        takenOn_ = false;
        // The end of a wait is told on the way out of the throw of a wait that ran out too.
        if (std::uncaught_exceptions() > 0) {
            std::rename(waiting_.c_str(), request_.c_str());
            return;
        }
        if (std::rename(waiting_.c_str(), held_.c_str()) == 0)
            raise(SIGSTOP);
    }

private:
    std::string request_, pid_, waiting_, held_;
    bool takenOn_ = false;
};

// Whether the input has ended (the test's word to let go), without waiting for it.
bool inputEnded() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    char ignored;
    return poll(&input, 1, 0) == 1 && read(STDIN_FILENO, &ignored, 1) <= 0;
}

// Takes the lock as a write does, trying again after each short wait until it has it or its
// input ends, and holds it until its input ends.
int holdLock(const char* path) {
    try {
        const std::filesystem::path replaced = ovrinda::replacedFile(path).path;
        ovrinda::StatsLock lock(replaced);
        const std::filesystem::path lockFile = ovrinda::lockFileOf(replaced);
        const std::string ranOut[] = {
            ovrinda::lockWaitRanOut(lockFile).what(),
            ovrinda::holderFileStayed(ovrinda::holderFileOf(lockFile)).what()};
        for (;;) {
            if (inputEnded())
                return 0;
            try {
                lock.lock(std::chrono::milliseconds(10));
                break;
            } catch (const ovrinda::FileError& error) {
                if (std::find(std::begin(ranOut), std::end(ranOut), error.what()) ==
                    std::end(ranOut))
                    throw;
            }
        }
        char ignored;
        while (read(STDIN_FILENO, &ignored, 1) > 0) {
        }
        lock.unlock();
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
    int failed = 0;
    int unread = 0; // games not begun: the read at their start failed
    int waits = 0;
    const auto onWait = [&](bool waiting) {
        waits += waiting ? 1 : 0;
        stopRequest(waiting);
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
