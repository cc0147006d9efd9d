// SPDX-License-Identifier: GPL-3.0-or-later
// The write that ends every game, as the player waits for it: the lock shared by all
// windows, the file read again, the game's two counts added, the new file written, synced
// and renamed into place. Beside it the plain write without lock or read, for the cost of
// sharing. The folder is a fresh one under the system's temporary folder: TMPDIR chooses the
// disk (tests/system/shared_disk.sh runs it on a FUSE mount too).
#include "stats/finished_game.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ovrinda;

StatsLines zeros() {
    StatsLines lines;
    lines.fill("0");
    return lines;
}

void BM_WriteFinishedGame(benchmark::State& state) {
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    const std::string config = folder.file("config.dat");
    const StatsLines stats = zeros();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFinishedGame(stats, 1, 3, config));
}
BENCHMARK(BM_WriteFinishedGame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_WriteStatsFile(benchmark::State& state) {
    test::TempFolder folder;
    const std::string config = folder.file("config.dat");
    const StatsLines stats = zeros();
    for (auto _ : state)
        WriteStatsFile(stats, config);
}
BENCHMARK(BM_WriteStatsFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
