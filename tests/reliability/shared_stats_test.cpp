// SPDX-License-Identifier: GPL-3.0-or-later
// Several windows on one data folder, each finishing games while the others do: every game
// finished in any of them is counted once in the statistics file, in its mode's played
// line and in its outcome's line.
#include "child_process.h"
#include "engine/digit_mode.h"
#include "platform/int_conversion.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"
#include "support/memory_windows.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"
#include "whole_games.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda::test {
namespace {

constexpr int windows = 3;
constexpr int gamesPerWindow = 110;

using Counts = std::array<long, std::tuple_size_v<StatsLines>>; // per line of the file

StatsLines allLinesOf(const std::string& text) {
    StatsLines lines;
    lines.fill(text);
    return lines;
}

Counts countsOf(const StatsLines& lines) {
    Counts counts{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        counts[i] = strToInt(lines[i]);
    return counts;
}

// A data folder as a first run leaves it: fifteen zeros and the pictures.
void seed(const TempFolder& folder) {
    folder.write("config.dat", zeroStatsFile());
    folder.write("fondos/estrellas.bmp", "BM");
    folder.write("fondos/mundo.bmp", "BM");
}

// One window: waits for `start` to open, plays its games, and writes to `report` what it
// counted, line by line, and how many of its games saw another window's write. Exits 0
// when every game went as games go.
[[noreturn]] void playAsOneWindow(const TempFolder& folder, unsigned seed, int start, int report) {
    std::mt19937 random(seed);
    MemoryProgram program(folder.path(), randomDraws(random));
    program.num.Num.show();
    program.num.Combinacionesrestantes1.click(); // no remaining counts: games go faster
    WholeGames games(program, random);
    char go = 0;
    if (read(start, &go, 1) != 1)
        _exit(2);

    Counts counted{};
    long interleaved = 0;
    for (int game = 0; game < gamesPerWindow; ++game) {
        const int n = games.chooseMode();
        const int outcome = games.play(n);
        if (outcome == 0)
            _exit(4);
        ++counted[static_cast<std::size_t>(digitModeFor(n).playedLine - 1)];
        ++counted[static_cast<std::size_t>(outcome - 1)];
        // Alone, the game writes what its New game read plus its own two counts.
        StatsLines alone = games.statsAtStart();
        IncrementStat(alone, outcome);
        interleaved += alone != program.state().Stats ? 1 : 0;
    }
    std::string text;
    for (const long count : counted)
        text += std::to_string(count) + " ";
    text += std::to_string(interleaved) + "\n";
    _exit(write(report, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 3);
}

TEST(SharedStatistics, TwoWindowsGivingUpCountTwoGames) {
    TempFolder folder;
    seed(folder);
    MemoryProgram first(folder.path());
    MemoryProgram second(folder.path());
    for (MemoryProgram* window : {&first, &second}) {
        window->num.Num.show();
        window->dialogs.answers.assign({"1234"}); // the player's secret
        window->num.Nuevapartida1.click();
    }
    first.num.Abandonar1.click();
    second.num.Abandonar1.click();
    StatsLines expected = allLinesOf("0");
    expected[0] = expected[8] = "2";
    EXPECT_EQ(second.state().Stats, expected);
    StatsLines lines;
    ReadStatsFile(lines, folder.file("config.dat"));
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(first.dialogs.errors.empty() && second.dialogs.errors.empty());
}

// A window that holds the lock for seconds (stopped, or on a slow disk) only makes another
// window's give-up wait, with the busy pointer, and the game is counted when the lock comes:
// the write's patience is more than those seconds.
TEST(SharedStatistics, AGiveUpWaitsWithTheBusyPointerForAWindowThatHoldsTheLock) {
    TempFolder folder;
    seed(folder);
    MemoryProgram window(folder.path());
    window.num.Num.show();
    window.dialogs.answers.assign({"1234"});
    window.num.Nuevapartida1.click();
    StatsLock other(folder.file("config.dat"));
    other.lock(std::chrono::milliseconds(0));
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        other.unlock();
    });
    window.num.Abandonar1.click();
    release.join();
    EXPECT_EQ(window.dialogs.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(window.dialogs.errors.empty());
    StatsLines expected = allLinesOf("0");
    expected[0] = expected[8] = "1";
    EXPECT_EQ(window.state().Stats, expected);
    EXPECT_EQ(folder.read("config.dat"), statsBytes(expected));
}

TEST(SharedStatistics, EveryGameOfEveryWindowIsCountedOnce) {
    TempFolder folder;
    seed(folder);

    int start[2];
    int report[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(report), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < windows; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(60);
            close(start[1]);
            close(report[0]);
            playAsOneWindow(folder, 500 + static_cast<unsigned>(w), start[0], report[1]);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(report[1]);
    const std::string go(windows, 'g');
    ASSERT_EQ(write(start[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
    close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(passed(status)) << "a window " << describeStatus(status);
    }
    std::string reports;
    char buffer[512];
    for (ssize_t count; (count = read(report[0], buffer, sizeof buffer)) > 0;)
        reports.append(buffer, static_cast<std::size_t>(count));
    close(report[0]);

    Counts counted{};
    long interleaved = 0;
    std::istringstream values(reports);
    for (int w = 0; w < windows; ++w) {
        for (long& count : counted) {
            long one = 0;
            values >> one;
            count += one;
        }
        long seen = 0;
        values >> seen;
        interleaved += seen;
    }
    ASSERT_TRUE(values) << "the windows' reports: " << reports;

    StatsLines lines;
    ReadStatsFile(lines, folder.file("config.dat"));
    const Counts inFile = countsOf(lines);
    EXPECT_EQ(inFile, counted);

    long played = 0;
    for (const DigitMode& m : digitModes)
        played += counted[static_cast<std::size_t>(m.playedLine - 1)];
    std::cout << windows << " windows finished " << played << " games, " << interleaved
              << " of them while another window wrote; the file holds, by line:";
    for (std::size_t i = 0; i < inFile.size(); ++i)
        std::cout << " " << inFile[i] << (inFile[i] == counted[i] ? "" : "(!)");
    std::cout << std::endl;
    EXPECT_GE(played, 300);
    EXPECT_GT(interleaved, 0) << "the windows never met: nothing was tested";
}

} // namespace
} // namespace ovrinda::test
