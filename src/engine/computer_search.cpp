// SPDX-License-Identifier: GPL-3.0-or-later
// The search walks the mode's nested loops exactly as written out one loop per position:
// the same loop entries in the same order, each drawing its start from the random source
// at the same moment. What it leaves out is the testing of candidates that cannot pass.
// Along the path it keeps, per scored row, the Muertos and the matching pairs of the
// positions placed so far; once a repeated digit or a row's counts make every completion
// fail, the subtree below is dead. A dead subtree of a randomized try is still walked for
// its draws, because they decide where the rest of the try goes; only its candidates are
// not tested. Since no candidate in it could be accepted, and every draw is consumed as
// the plain loops consume it, the choice equals theirs under any random source, fixed
// script or clock. The full search draws nothing, so it skips dead subtrees outright.
#include "computer_search.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ovrinda {

namespace {

// What one scored row asks of a candidate. Scoring the row's attempt X against the
// candidate Y counts every pair (i, j) with X[i] == Y[j]: Muertos the pairs with i == j,
// Heridos the others. So the row holds when the candidate's Muertos equal the row's and
// its pairs in all equal Muertos + Heridos; a position adds at most 1 to the first and at
// most mostOccurrences to the second.
struct RowTarget {
    std::array<int, maxDigits + 1> digitAt{}; // the attempt, by position 1..N
    std::array<int, 10> occurrences{};        // of each digit in the attempt
    int mostOccurrences = 0;
    int muertos = 0;
    int pairs = 0;
};

class SearchWalk {
public:
    SearchWalk(const NotebookView& notebook, int k, const DigitMode& mode) : n_(mode.n) {
        for (int depth = 0; depth < n_; ++depth)
            order_[depth] = mode.loopPosition(depth);
        for (int row = 1; row <= k; ++row)
            rows_.push_back(targetOf(notebook.attempts[row], notebook.scores[row]));
        const std::size_t perDepth = rows_.size();
        muertosSoFar_.assign((n_ + 1) * perDepth, 0);
        pairsSoFar_.assign((n_ + 1) * perDepth, 0);
    }

    // One randomized try when `random` is given, otherwise the full search from 0.
    std::optional<DigitRecord> run(RandomSource* random) {
        random_ = random;
        candidate_ = DigitRecord{};
        if (walk(0))
            return candidate_;
        return std::nullopt;
    }

private:
    RowTarget targetOf(const DigitRecord& attempt, const Score& score) const {
        RowTarget target;
        for (int position = 1; position <= n_; ++position) {
            const int digit = attempt[position];
            target.digitAt[position] = digit;
            if (digit >= 0 && digit <= 9)
                ++target.occurrences[digit];
        }
        target.mostOccurrences =
            *std::max_element(target.occurrences.begin(), target.occurrences.end());
        target.muertos = score.muertos;
        target.pairs = score.muertos + score.heridos;
        return target;
    }

    // The loop at `depth` (0 = outermost), entered while some completion of the positions
    // placed above it may still pass.
    bool walk(int depth) {
        const int position = order_[depth];
        const bool innermost = depth == n_ - 1;
        for (int digit = start(); digit <= 9; ++digit) {
            const bool fits = place(depth, position, digit);
            if (innermost) {
                if (fits)
                    return true;
            } else if (fits) {
                if (walk(depth + 1))
                    return true;
            } else if (random_) {
                drawThrough(depth + 1);
            }
        }
        return false;
    }

    // A dead loop and those inside it: nothing to test, only the draws to consume.
    void drawThrough(int depth) {
        const int first = start();
        if (depth == n_ - 1)
            return;
        for (int digit = first; digit <= 9; ++digit)
            drawThrough(depth + 1);
    }

    int start() {
        if (!random_)
            return 0;
        const int drawn = random_->uniform(9);
        if (drawn < 0)
            throw std::out_of_range("random start below 0");
        return drawn;
    }

    // Puts `digit` at `position` and tells whether the candidate can still pass. At the
    // innermost loop (nothing left to place) the bounds close to the exact test.
    bool place(int depth, int position, int digit) {
        if (!isNewDigit(usedDigits_[depth], digit))
            return false;
        usedDigits_[depth + 1] = usedDigits_[depth] | 1u << digit;
        candidate_[position] = digit;
        const int left = n_ - depth - 1;
        const std::size_t count = rows_.size();
        const int* muertosBefore = muertosSoFar_.data() + depth * count;
        const int* pairsBefore = pairsSoFar_.data() + depth * count;
        int* muertosAfter = muertosSoFar_.data() + (depth + 1) * count;
        int* pairsAfter = pairsSoFar_.data() + (depth + 1) * count;
        for (std::size_t r = 0; r < count; ++r) {
            const RowTarget& row = rows_[r];
            const int muertos = muertosBefore[r] + (row.digitAt[position] == digit ? 1 : 0);
            const int pairs = pairsBefore[r] + row.occurrences[digit];
            if (muertos > row.muertos || pairs > row.pairs || muertos + left < row.muertos ||
                pairs + left * row.mostOccurrences < row.pairs)
                return false;
            muertosAfter[r] = muertos;
            pairsAfter[r] = pairs;
        }
        return true;
    }

    int n_;
    std::array<int, maxDigits> order_{}; // the position of the loop at each depth
    std::vector<RowTarget> rows_;
    // Counts of the positions placed above each depth, one block of rows per depth.
    std::vector<int> muertosSoFar_;
    std::vector<int> pairsSoFar_;
    std::array<DigitMask, maxDigits + 1> usedDigits_{};
    DigitRecord candidate_;
    RandomSource* random_ = nullptr;
};

} // namespace

std::optional<DigitRecord> computerSearch(const NotebookView& notebook, int k,
                                          const DigitMode& mode, RandomSource& random) {
    SearchWalk search(notebook, k, mode);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        random.reseedFromClock();
        if (auto found = search.run(&random))
            return found;
    }
    return search.run(nullptr);
}

} // namespace ovrinda
