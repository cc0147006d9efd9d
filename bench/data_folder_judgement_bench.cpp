// SPDX-License-Identifier: GPL-3.0-or-later
// What the judgement of config.dat's place costs at each opening (New game's read, the write
// that ends a game): the data folder's mode, config.dat itself and, for a link, every folder
// where it leads; a folder writable by the player's private group adds the walk of every
// account (getpwent), timed alone too. Last, the end-of-game write in a data folder the program
// entered, the judgement included, to set beside stats_write_bench's.
#include "platform/accounts.h"
#include "platform/data_folder.h"
#include "stats/finished_game.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace ovrinda;
namespace fs = std::filesystem;

enum class Place { Plain, PrivateGroup, Link };

void BM_JudgedPlace(benchmark::State& state, Place kind) {
    const test::TempFolder home;
    const fs::path data = home.file("data");
    home.write("data/config.dat", test::zeroStatsFile());
    home.write("elsewhere/stats.dat", test::zeroStatsFile());
    fs::permissions(data, fs::perms::owner_all);
    if (kind == Place::PrivateGroup) {
        const passwd* account = getpwuid(geteuid());
        if (!account || !isPrivateGroup(account->pw_gid, geteuid(), systemAccounts())) {
            state.SkipWithError("the user has no private group");
            return;
        }
        fs::permissions(data, fs::perms::owner_all | fs::perms::group_all);
        if (chown(data.c_str(), geteuid(), account->pw_gid) != 0) {
            state.SkipWithError("cannot give the folder the private group");
            return;
        }
    }
    if (kind == Place::Link) {
        fs::remove(data / "config.dat");
        fs::create_symlink(home.file("elsewhere/stats.dat"), data / "config.dat");
    }
    const EnteredDataFolder entered({home.path(), {}, geteuid()},
                                    {FileDescriptor::tryOpen(data, O_PATH | O_DIRECTORY), data});
    for (auto _ : state)
        benchmark::DoNotOptimize(entered.judgedPlace("config.dat"));
}
BENCHMARK_CAPTURE(BM_JudgedPlace, plain, Place::Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JudgedPlace, private_group, Place::PrivateGroup)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JudgedPlace, link, Place::Link)->Unit(benchmark::kMicrosecond);

void BM_PrivateGroupWalk(benchmark::State& state) {
    const passwd* account = getpwuid(geteuid());
    const gid_t group = account ? account->pw_gid : getegid();
    for (auto _ : state)
        benchmark::DoNotOptimize(isPrivateGroup(group, geteuid(), systemAccounts()));
}
BENCHMARK(BM_PrivateGroupWalk)->Unit(benchmark::kMicrosecond);

// The program's own start: this process enters the folder and judges by it from then on.
void BM_WriteFinishedGameInEnteredFolder(benchmark::State& state) {
    static const test::TempFolder home;
    home.write("share/config.dat", test::zeroStatsFile());
    fs::create_directories(home.file("share/fondos"));
    const DataFolderStart start =
        enterDataFolder({home.path(), home.file("xdg"), geteuid()}, home.file("share"));
    if (!start.entered) {
        state.SkipWithError(start.message.c_str());
        return;
    }
    StatsLines stats;
    stats.fill("0");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFinishedGame(stats, 1, 3, defaultStatsFile));
}
BENCHMARK(BM_WriteFinishedGameInEnteredFolder)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
