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

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace ovrinda;

StatsLines zeros() {
    StatsLines lines;
    lines.fill("0");
    return lines;
}

// Besides the mean of each repetition, the median and the 99th percentile of single writes
// (p50_ms, p99_ms): a player waits for one write, not for an average.
void BM_WriteFinishedGame(benchmark::State& state) {
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    const std::string config = folder.file("config.dat");
    const StatsLines stats = zeros();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(WriteFinishedGame(stats, 1, 3, config));
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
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
