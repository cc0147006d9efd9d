// The remaining-combinations scan of a six-digit notebook with 1, 10 and 20 rows, against a
// plain enumeration of all 10^6 assignments written the obvious way.
#include "engine/notebook.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace {

using namespace ovrinda;

constexpr int n = 6;
constexpr int mostRows = 20;

// The rows of one six-digit notebook.
struct SixDigitNotebook {
    Table<DigitRecord> attempts;
    Table<Score> scores;
    int rows = 0;

    void record(const DigitRecord& attempt, Score score) {
        attempts.set(++rows, attempt);
        scores.set(rows, score);
    }
    NotebookView view() const { return {attempts, scores}; }
};

// Twenty attempts with different digits, scored truthfully against one hidden number.
const SixDigitNotebook& seededGame() {
    static const SixDigitNotebook game = [] {
        std::mt19937 random(1987);
        auto differentDigits = [&random] {
            std::array<int, 10> digits;
            std::iota(digits.begin(), digits.end(), 0);
            std::shuffle(digits.begin(), digits.end(), random);
            DigitRecord record;
            std::copy_n(digits.begin(), n, record.cells.begin());
            return record;
        };
        SixDigitNotebook notebook;
        const DigitRecord hidden = differentDigits();
        for (int row = 1; row <= mostRows; ++row) {
            const DigitRecord attempt = differentDigits();
            notebook.record(attempt, scoreOf(attempt, hidden, n));
        }
        return notebook;
    }();
    return game;
}

// The one row that leaves the scan the most orderings to walk: 012345 scored (1, 3).
const SixDigitNotebook& hardestRow() {
    static const SixDigitNotebook game = [] {
        SixDigitNotebook notebook;
        notebook.record(DigitRecord{{0, 1, 2, 3, 4, 5}}, {1, 3});
        return notebook;
    }();
    return game;
}

// Every assignment of cells 1..6 counted up like an odometer; all 15 pairs compared for a
// repeat, then each row scored with the 6 x 6 comparison until one disagrees.
int plainRemaining(const SixDigitNotebook& notebook, int k) {
    std::array<std::array<int, n>, mostRows> rowDigits;
    std::array<Score, mostRows> rowScores;
    for (int row = 0; row < k; ++row) {
        for (int i = 0; i < n; ++i)
            rowDigits[row][i] = notebook.attempts[row + 1][i + 1];
        rowScores[row] = notebook.scores[row + 1];
    }
    int remaining = 0;
    std::array<int, n> cells{};
    while (true) {
        int repeats = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (cells[i] == cells[j])
                    ++repeats;
        if (repeats == 0) {
            bool consistent = true;
            for (int row = 0; row < k && consistent; ++row) {
                int muertos = 0;
                int heridos = 0;
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        if (rowDigits[row][i] == cells[j]) {
                            if (i == j)
                                ++muertos;
                            else
                                ++heridos;
                        }
                consistent = muertos == rowScores[row].muertos && heridos == rowScores[row].heridos;
            }
            if (consistent)
                ++remaining;
        }
        int position = n - 1;
        while (position >= 0 && cells[position] == 9)
            cells[position--] = 0;
        if (position < 0)
            return remaining;
        ++cells[position];
    }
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

int fastRemaining(const SixDigitNotebook& game, int k) {
    return remainingCombinations(game.view(), k, n);
}

// Times one way of counting; both ways are first checked to agree.
void timeCount(benchmark::State& state, const SixDigitNotebook& game,
               int (*count)(const SixDigitNotebook&, int)) {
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

void BM_RemainingCombinations(benchmark::State& state, const SixDigitNotebook& (*game)()) {
    timeCount(state, game(), fastRemaining);
}

void BM_PlainEnumeration(benchmark::State& state, const SixDigitNotebook& (*game)()) {
    timeCount(state, game(), plainRemaining);
}

void BM_ConsistentNumbers(benchmark::State& state, const SixDigitNotebook& (*game)()) {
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
