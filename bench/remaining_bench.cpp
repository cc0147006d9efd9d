// SPDX-License-Identifier: GPL-3.0-or-later
// The remaining-combinations scan of a six-digit notebook with 1, 10 and 20 rows, against
// the tests' plain enumeration of all 10^6 assignments.
#include "engine/remaining_count.h"
#include "support/random_digits.h"
#include "support/reference_rules.h"
#include "support/test_notebook.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace ovrinda;
using test::TestNotebook;

constexpr int n = 6;
constexpr int mostRows = 20;

// Twenty attempts with different digits, scored truthfully against one hidden number.
const TestNotebook& seededGame() {
    static const TestNotebook game = [] {
        std::mt19937 random(1987);
        const DigitRecord hidden = test::shuffledDigits(random, n);
        return test::truthfulNotebook(random, hidden, n, mostRows);
    }();
    return game;
}

// The one row that leaves the scan the most orderings to walk: 012345 scored (1, 3).
const TestNotebook& hardestRow() {
    static const TestNotebook game = test::notebookOf("012345 1/3");
    return game;
}

int plainRemaining(const TestNotebook& notebook, int k) {
    return test::referenceRemaining(notebook.view(), k, n);
}

// Both ways give the same counts, checked once before anything is timed.
bool countsAgree() {
    static const bool agree = [] {
        for (int k : {1, 10, 20})
            if (remainingCombinations(seededGame().view(), k, n) != plainRemaining(seededGame(), k))
                return false;
        return remainingCombinations(hardestRow().view(), 1, n) == plainRemaining(hardestRow(), 1);
    }();
    return agree;
}

int fastRemaining(const TestNotebook& game, int k) {
    return remainingCombinations(game.view(), k, n);
}

// Times one way of counting; both ways are first checked to agree.
void timeCount(benchmark::State& state, const TestNotebook& game,
               int (*count)(const TestNotebook&, int)) {
    const int k = static_cast<int>(state.range(0));
    if (!countsAgree()) {
        state.SkipWithError("the scan and the plain enumeration disagree");
        return;
    }
    int remaining = 0;
    for (auto _ : state) {
        remaining = count(game, k);
        benchmark::DoNotOptimize(remaining);
    }
    state.counters["remaining"] = remaining;
}

void BM_RemainingCombinations(benchmark::State& state, const TestNotebook& (*game)()) {
    timeCount(state, game(), fastRemaining);
}

void BM_PlainEnumeration(benchmark::State& state, const TestNotebook& (*game)()) {
    timeCount(state, game(), plainRemaining);
}

void BM_ConsistentNumbers(benchmark::State& state, const TestNotebook& (*game)()) {
    const int k = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(consistentNumbers(game().view(), k, n));
}

BENCHMARK_CAPTURE(BM_RemainingCombinations, seeded, seededGame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainEnumeration, seeded, seededGame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RemainingCombinations, hardest, hardestRow)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainEnumeration, hardest, hardestRow)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConsistentNumbers, seeded, seededGame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConsistentNumbers, hardest, hardestRow)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
