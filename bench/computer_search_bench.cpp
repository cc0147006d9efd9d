// The computer's search in six-digit mode late in a game, against the search written as
// plain nested loops; and the whole work of a Calculate click (search, scoring, remaining
// count) against its plain version. Truthful notebooks of 5, 10 and 15 random attempts
// scored against a hidden number; the random source restarts from a fixed seed at each
// reseed, so every run repeats the same tries.
#include "engine/computer_search.h"
#include "engine/notebook.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace ovrinda {
namespace {

class FixedSeedRandomSource : public RandomSource {
public:
    void reseedFromClock() override { generator_.seed(20240607u); }
    int uniform(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }

private:
    std::mt19937 generator_;
};

struct Notebook {
    Table<DigitRecord> attempts;
    Table<Score> scores;
    int rows = 0;
    NotebookView view() const { return {attempts, scores}; }
};

DigitRecord distinctDigits(std::mt19937& generator) {
    std::vector<int> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digits.begin(), digits.end(), generator);
    DigitRecord result;
    for (int position = 1; position <= 6; ++position)
        result[position] = digits[position - 1];
    return result;
}

struct LateGame {
    DigitRecord hidden;
    Notebook notebook;
};

LateGame lateGame(int rows) {
    std::mt19937 generator(777u + rows);
    LateGame game;
    game.hidden = distinctDigits(generator);
    for (int row = 1; row <= rows; ++row) {
        const DigitRecord attempt = distinctDigits(generator);
        game.notebook.attempts.set(row, attempt);
        game.notebook.scores.set(row, scoreOf(attempt, game.hidden, 6));
    }
    game.notebook.rows = rows;
    return game;
}

bool plainAccepted(const DigitRecord& c, const NotebookView& notebook, int k) {
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 6; ++j)
            if (c[i] == c[j])
                return false;
    for (int row = 1; row <= k; ++row) {
        int muertos = 0;
        int heridos = 0;
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j)
                if (notebook.attempts[row][i] == c[j])
                    ++(i == j ? muertos : heridos);
        if (muertos != notebook.scores[row].muertos || heridos != notebook.scores[row].heridos)
            return false;
    }
    return true;
}

// The six-digit search as plain nested loops (positions 4, 3, 2, 5, 6, 1), every
// candidate tested from scratch.
std::optional<DigitRecord> plainSearch(const NotebookView& notebook, int k, RandomSource& random) {
    DigitRecord c;
    for (int pass = 1; pass <= 4; ++pass) {
        const bool randomized = pass <= 3;
        if (randomized)
            random.reseedFromClock();
        auto start = [&] { return randomized ? random.uniform(9) : 0; };
        for (c[4] = start(); c[4] <= 9; ++c[4])
            for (c[3] = start(); c[3] <= 9; ++c[3])
                for (c[2] = start(); c[2] <= 9; ++c[2])
                    for (c[5] = start(); c[5] <= 9; ++c[5])
                        for (c[6] = start(); c[6] <= 9; ++c[6])
                            for (c[1] = start(); c[1] <= 9; ++c[1])
                                if (plainAccepted(c, notebook, k))
                                    return c;
    }
    return std::nullopt;
}

// The remaining count as a plain enumeration of all 10^6 assignments.
int plainRemaining(const NotebookView& notebook, int k) {
    int count = 0;
    DigitRecord c;
    for (int value = 0; value < 1000000; ++value) {
        int rest = value;
        for (int position = 6; position >= 1; --position) {
            c[position] = rest % 10;
            rest /= 10;
        }
        if (plainAccepted(c, notebook, k))
            ++count;
    }
    return count;
}

struct ClickResult {
    std::optional<DigitRecord> attempt;
    int remaining = 0;
    bool operator==(const ClickResult&) const = default;
};

// The search, its score against the hidden number, the new row, and the count after it.
template <class Search, class Count>
ClickResult calculateClick(LateGame& game, Search search, Count count) {
    FixedSeedRandomSource random;
    Notebook& notebook = game.notebook;
    const int k = notebook.rows;
    ClickResult result;
    result.attempt = search(notebook.view(), k, random);
    if (result.attempt) {
        notebook.attempts.set(k + 1, *result.attempt);
        notebook.scores.set(k + 1, scoreOf(*result.attempt, game.hidden, 6));
        result.remaining = count(notebook.view(), k + 1);
    }
    return result;
}

auto fastSearch = [](const NotebookView& notebook, int k, RandomSource& random) {
    return computerSearch(notebook, k, sixDigits, random);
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
        benchmark::DoNotOptimize(fastSearch(game.notebook.view(), game.notebook.rows, random));
    }
}

void plainNestedLoopSearch(benchmark::State& state) {
    const LateGame game = lateGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FixedSeedRandomSource random;
        benchmark::DoNotOptimize(plainSearch(game.notebook.view(), game.notebook.rows, random));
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
