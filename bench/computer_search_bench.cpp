// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's search in six-digit mode late in a game, against the search written as
// plain nested loops; and the whole work of a Calculate click (search, scoring, remaining
// count) against its plain version. Truthful notebooks of 5, 10 and 15 random attempts
// scored against a hidden number; the random source restarts from a fixed seed at each
// reseed, so every run repeats the same tries.
#include "engine/computer_search.h"
#include "engine/remaining_count.h"
#include "support/random_digits.h"
#include "support/reference_rules.h"
#include "support/test_notebook.h"

#include <benchmark/benchmark.h>

#include <random>

namespace ovrinda {
namespace {

class FixedSeedRandomSource : public RandomSource {
public:
    void reseedFromClock() override { generator_.seed(20240607u); }
    int uniform(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }

private:
    std::mt19937 generator_;
};

using test::TestNotebook;

struct LateGame {
    DigitRecord hidden;
    TestNotebook notebook;
};

LateGame lateGame(int rows) {
    std::mt19937 generator(777u + rows);
    LateGame game;
    game.hidden = test::shuffledDigits(generator, 6);
    game.notebook = test::truthfulNotebook(generator, game.hidden, 6, rows);
    return game;
}

// The plain ways, as the tests' reference rules write them.
auto plainSearch = [](const NotebookView& notebook, int k, RandomSource& random) {
    return test::referenceSearch(notebook, k, 6, random);
};
auto plainRemaining = [](const NotebookView& notebook, int k) {
    return test::referenceRemaining(notebook, k, 6);
};

struct ClickResult {
    std::optional<DigitRecord> attempt;
    int remaining = 0;
    bool operator==(const ClickResult&) const = default;
};

// The search, its score against the hidden number, the new row, and the count after it.
template <class Search, class Count>
ClickResult calculateClick(LateGame& game, Search search, Count count) {
    FixedSeedRandomSource random;
    TestNotebook& notebook = game.notebook;
    const int k = notebook.rows();
    ClickResult result;
    result.attempt = search(notebook.view(), k, random);
    if (result.attempt) {
        // Row k + 1 is written again at every click, so the game stays at k rows.
        notebook.rewrite(k + 1, *result.attempt, scoreOf(*result.attempt, game.hidden, 6));
        result.remaining = count(notebook.view(), k + 1);
    }
    return result;
}

auto fastSearch = [](const NotebookView& notebook, int k, RandomSource& random) {
    return computerSearch(notebook, k, digitModeFor(6), random);
};
auto fastCount = [](const NotebookView& notebook, int k) {
    return remainingCombinations(notebook, k, 6);
};

// Checked once, outside the timing: both ways give the same attempt and count.
bool sameAsPlain(int rows) {
    LateGame fast = lateGame(rows);
    LateGame plain = lateGame(rows);
    return calculateClick(fast, fastSearch, fastCount) ==
           calculateClick(plain, plainSearch, plainRemaining);
}

void search(benchmark::State& state) {
    const LateGame game = lateGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FixedSeedRandomSource random;
        benchmark::DoNotOptimize(fastSearch(game.notebook.view(), game.notebook.rows(), random));
    }
}

void plainNestedLoopSearch(benchmark::State& state) {
    const LateGame game = lateGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FixedSeedRandomSource random;
        benchmark::DoNotOptimize(plainSearch(game.notebook.view(), game.notebook.rows(), random));
    }
}

void calculateClickWork(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    if (!sameAsPlain(rows)) {
        state.SkipWithError("differs from the plain search and count");
        return;
    }
    LateGame game = lateGame(rows);
    state.counters["before"] = remainingCombinations(game.notebook.view(), rows, 6);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateClick(game, fastSearch, fastCount));
    state.counters["after"] = calculateClick(game, fastSearch, fastCount).remaining;
}

void plainCalculateClickWork(benchmark::State& state) {
    LateGame game = lateGame(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateClick(game, plainSearch, plainRemaining));
}

BENCHMARK(search)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainNestedLoopSearch)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(calculateClickWork)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainCalculateClickWork)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ovrinda
