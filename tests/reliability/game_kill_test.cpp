// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed at any moment of a game, SIGKILL and no clean-up, must leave the
// statistics file whole: fifteen lines holding either the last counts written or those of
// the game that was ending, never a part of a write and never a count twice.
//
// A child process plays whole games on the in-memory platform, one after another, and tells
// the parent through a pipe the digit mode of each game it starts and the counts the file
// holds after each game it finishes. The parent kills it after a random pause.
#include "engine/digit_mode.h"
#include "platform/int_conversion.h"
#include "stats/stats_file.h"
#include "support/memory_windows.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"
#include "whole_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda::test {
namespace {

constexpr int rounds = 80;
constexpr int longestPauseMicroseconds = 40000;
// A slow machine (sanitizers, two busy cores) plays fewer games in a pause: while fewer games
// have finished than rounds have run, the pauses that follow double, up to this.
constexpr int slowestPauseMicroseconds = 320000;

std::string joined(const StatsLines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : ",") + line;
    return text;
}

// The fifteen lines of a file as the game writes it, or nullopt for anything else.
std::optional<StatsLines> fifteenLines(const std::string& bytes) {
    StatsLines lines;
    std::size_t start = 0;
    for (std::string& line : lines) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            return std::nullopt;
        line = bytes.substr(start, end - start);
        start = end + 2;
    }
    if (start != bytes.size())
        return std::nullopt;
    return lines;
}

void tell(int pipe, const std::string& line) {
    const std::string text = line + "\n";
    if (write(pipe, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(6);
}

// The child: whole games (see WholeGames) until it is killed. Any surprise ends it with a
// code of its own.
[[noreturn]] void playUntilKilled(const TempFolder& folder, unsigned seed, int pipe) {
    std::mt19937 random(seed);
    MemoryProgram program(folder.path(), randomDraws(random));
    program.num.Num.show();
    WholeGames games(program, random);
    StatsLines counts;
    ReadStatsFile(counts, folder.file("config.dat"));

    for (;;) {
        const int n = games.chooseMode();
        tell(pipe, "game " + std::to_string(n));
        const int outcome = games.play(n);
        if (outcome == 0)
            _exit(4);
        counts = plusOne(counts, {digitModeFor(n).playedLine, outcome});
        if (folder.read("config.dat") != statsBytes(counts))
            _exit(7);
        tell(pipe, "wrote " + joined(counts));
    }
}

// What the child told before it died: the counts it last saw written, and the digit mode of
// the game it was playing after them (0 if none).
struct Told {
    StatsLines written;
    int mode = 0;
    int finished = 0;
};

Told readAll(int pipe, const StatsLines& start) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(pipe, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    Told told{start};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && !lines.eof();) {
        if (line.starts_with("game ")) {
            told.mode = std::stoi(line.substr(5));
        } else if (line.starts_with("wrote ")) {
            std::istringstream values(line.substr(6));
            for (std::string& value : told.written)
                std::getline(values, value, ',');
            told.mode = 0;
            ++told.finished;
        }
    }
    return told;
}

std::vector<std::string> leftovers(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "config.dat" && name != "config.dat.lock" && name != "fondos")
            names.push_back(name);
    }
    return names;
}

TEST(GameKill, AKilledGameLeavesTheLastCountsOrTheNext) {
    TempFolder folder;
    folder.write("config.dat", zeroStatsFile());
    folder.write("fondos/estrellas.bmp", "BM");
    folder.write("fondos/mundo.bmp", "BM");
    StatsLines counts;
    counts.fill("0");

    std::mt19937 random(20000);
    int longestPause = longestPauseMicroseconds;
    int finished = 0;
    int cutInTheMiddle = 0;
    std::set<std::string> cutShort; // the temporary files of writes cut short
    for (int round = 0; round < rounds; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            try {
                playUntilKilled(folder, 1000 + static_cast<unsigned>(round), channel[1]);
            } catch (...) {
                _exit(3);
            }
        }
        close(channel[1]);
        usleep(
            static_cast<useconds_t>(std::uniform_int_distribution<int>(0, longestPause)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const Told told = readAll(channel[0], counts);
        close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the games stopped by themselves, status " << status;

        const std::string bytes = folder.read("config.dat");
        const std::optional<StatsLines> lines = fifteenLines(bytes);
        ASSERT_TRUE(lines) << "round " << round << ": not fifteen lines: '" << bytes << "'";
        bool expected = *lines == told.written;
        if (!expected && told.mode != 0) {
            // The game being played was ending: its counts may be in the file already.
            const DigitMode& m = digitModeFor(told.mode);
            for (int outcome : {m.wonLine, m.lostLine, m.drawLine, m.quitLine})
                if (*lines == plusOne(told.written, {m.playedLine, outcome})) {
                    expected = true;
                    ++cutInTheMiddle;
                }
        }
        ASSERT_TRUE(expected) << "round " << round << ": the file holds " << joined(*lines)
                              << " after " << joined(told.written) << " in a game of " << told.mode
                              << " digits";
        // A write cut short leaves its temporary file, which the next write clears, and its
        // lock's holder file, which the next write removes as its holder's.
        for (const std::string& name : leftovers(folder)) {
            if (name == "config.dat.lock.holder")
                continue;
            ASSERT_TRUE(name.starts_with("config.dat.tmp.")) << "round " << round << ": " << name;
            cutShort.insert(name);
        }
        counts = *lines;
        finished += told.finished;
        if (finished <= round)
            longestPause = std::min(2 * longestPause, slowestPauseMicroseconds);
    }
    std::cout << rounds << " kills, " << finished << " games finished, " << cutShort.size()
              << " killed during a write, " << cutInTheMiddle << " between a write and its report"
              << std::endl;
    EXPECT_GT(finished, rounds) << "the kills came too early to test anything";
}

} // namespace
} // namespace ovrinda::test
