// SPDX-License-Identifier: GPL-3.0-or-later
// The remaining-combinations count without looking at one candidate after another.
//
// Why it is fast: Muertos + Heridos of a row depend only on which digits the candidate
// holds, not on their order, so the 210 digit sets of 4 (252 of 5, 210 of 6) are kept or
// dropped first. A walk over the positions, left to right and digits in increasing order,
// then builds only the orderings of the kept sets, tracking every row's Muertos in packed
// counters and leaving a branch as soon as some row has too many or can no longer reach
// its count. So the work follows what the rows still allow, not the 10^N assignments.
//
// How it is checked: tests/engine/remaining_count_test.cpp holds known counts and compares
// every result, number by number, with the plain enumeration of tests/support (every
// assignment, every pair, every row scored from scratch) on random notebooks of every
// mode and length; bench/remaining_bench.cpp times both ways after checking that they agree.
#include "remaining_count.h"

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace ovrinda {
namespace {

constexpr int digitValues = 10;

// Bits set in a 10-bit mask. A table rather than std::popcount, which is a library call in
// the innermost loop wherever the target has no popcount instruction (x86-64's baseline).
constexpr std::array<std::uint8_t, 1 << digitValues> bitCounts = [] {
    std::array<std::uint8_t, 1 << digitValues> counts{};
    for (unsigned mask = 1; mask < counts.size(); ++mask)
        counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1] + (mask & 1));
    return counts;
}();

// Every set of n different digits, for n = 0..maxDigits: a number never repeats a digit, so
// the walk below orders these sets and nothing else.
const std::vector<DigitMask>& digitSets(int n) {
    static const std::array<std::vector<DigitMask>, maxDigits + 1> sets = [] {
        std::array<std::vector<DigitMask>, maxDigits + 1> bySize;
        for (DigitMask mask = 0; mask < (1u << digitValues); ++mask)
            if (bitCounts[mask] <= maxDigits)
                bySize[bitCounts[mask]].push_back(mask);
        return bySize;
    }();
    return sets.at(n);
}

bool isDigit(int value) {
    return value >= 0 && value < digitValues;
}

// What a row asks of a candidate's digit set: the number of matches between the attempt and
// the candidate, Muertos + Heridos. An attempt that repeats a digit matches it once per
// occurrence, so the attempt is kept as layers: layer c holds the digits it has more than c
// times. A candidate set S then matches sum(|S & layer c|) times.
struct RowDigits {
    std::array<DigitMask, maxDigits> layers{};
    int matches = 0;

    int matchesOf(DigitMask set) const {
        int total = 0;
        for (DigitMask layer : layers) {
            if (layer == 0)
                break;
            total += bitCounts[set & layer];
        }
        return total;
    }
};

using OpenDigits = std::array<DigitMask, 1 << digitValues>;

// Per-row Muertos packed four bits a row, sixteen rows a word. Each field stays below 16 in
// every sum taken below, so a test of the fields' top bits checks all rows of a word at once.
constexpr int rowsPerWord = 16;
constexpr int fieldBits = 4;
using Packed = std::uint64_t;
// The largest sum is the test for too few: Muertos + positions left (together at most n) +
// 8 - count.
static_assert(maxDigits + 8 < (1 << fieldBits), "a packed field must hold 8 + the digits");

Packed fieldOf(int row, Packed value) {
    return value << (fieldBits * (row % rowsPerWord));
}

// Places the digits of the kept sets position by position, the digits `open[used]` after the
// digits `used`, keeping the orderings whose Muertos agree with the first `Words` * 16 rows.
// Each ordering of the first n - 1 positions that can still agree is handed to `visit`
// with the mask of the digits that complete it in the last position.
template <int Words> class OrderingWalk {
    using Muertos = std::array<Packed, Words>;

public:
    OrderingWalk(const NotebookView& notebook, int k, int n, const OpenDigits& open)
        : n_(n), open_(open) {
        for (int row = 0; row < k && row < Words * rowsPerWord; ++row) {
            const DigitRecord& attempt = notebook.attempts[row + 1];
            const int target = notebook.scores[row + 1].muertos;
            const int word = row / rowsPerWord;
            for (int position = 0; position < n_; ++position)
                if (isDigit(attempt[position + 1]))
                    added_[position][attempt[position + 1]][word] += fieldOf(row, 1);
            target_[word] += fieldOf(row, target);
            // m > target  <=>  m + 7 - target reaches 8.
            tooMany_[word] += fieldOf(row, 7 - target);
            topBits_[word] += fieldOf(row, 8);
            // m + left < target  <=>  m + left + 8 - target stays below 8.
            for (int left = 0; left < n_; ++left)
                tooFew_[left][word] += fieldOf(row, 8 - target + left);
        }
    }

    template <class Visit> void run(Visit& visit) { walk(0, 0, Muertos{}, visit); }

private:
    // `before`: the Muertos of positions 0..position-1, none above its row's count.
    template <class Visit>
    void walk(int position, DigitMask used, const Muertos& before, Visit& visit) {
        if (position == n_ - 1) {
            // The last digit must bring every row exactly to its count.
            Muertos missing;
            for (int word = 0; word < Words; ++word)
                missing[word] = target_[word] - before[word];
            DigitMask last = 0;
            for (DigitMask free = open_[used]; free != 0; free &= free - 1) {
                const int digit = std::countr_zero(free);
                if (added_[position][digit] == missing)
                    last |= 1u << digit;
            }
            if (last != 0)
                visit(digits_, last);
            return;
        }
        const Muertos& tooFew = tooFew_[n_ - 1 - position];
        for (DigitMask free = open_[used]; free != 0; free &= free - 1) {
            const int digit = std::countr_zero(free);
            const Muertos& added = added_[position][digit];
            Muertos after;
            Packed bad = 0;
            for (int word = 0; word < Words; ++word) {
                after[word] = before[word] + added[word];
                bad |= ((after[word] + tooMany_[word]) | ~(after[word] + tooFew[word])) &
                       topBits_[word];
            }
            if (bad != 0)
                continue;
            digits_[position] = digit;
            walk(position + 1, used | (1u << digit), after, visit);
        }
    }

    const int n_;
    const OpenDigits& open_;
    // The rows whose attempt has the digit at the position.
    std::array<std::array<Muertos, digitValues>, maxDigits> added_{};
    Muertos target_{};
    Muertos tooMany_{};
    Muertos topBits_{};
    std::array<Muertos, maxDigits> tooFew_{}; // by the positions left after this one
    std::array<int, maxDigits> digits_{};
};

// Calls `visit` with the first n - 1 digits and the mask of last digits of the consistent
// numbers, in increasing numeric order.
template <class Visit>
void forEachConsistent(const NotebookView& notebook, int k, int n, Visit&& visit) {
    if (n < 1 || n > maxDigits)
        throw std::out_of_range("digit mode out of range");
    std::vector<RowDigits> rows(k > 0 ? k : 0);
    for (int row = 1; row <= k; ++row) {
        const DigitRecord& attempt = notebook.attempts[row];
        const Score& score = notebook.scores[row];
        // No candidate earns a count outside 0..n.
        if (score.muertos < 0 || score.muertos > n || score.heridos < 0 || score.heridos > n)
            return;
        std::array<int, digitValues> seen{};
        for (int position = 1; position <= n; ++position)
            if (isDigit(attempt[position]))
                rows[row - 1].layers[seen[attempt[position]]++] |= 1u << attempt[position];
        rows[row - 1].matches = score.muertos + score.heridos;
    }

    // open[used]: the digits that may follow the digits `used`, those that complete it to a
    // kept set. Only subsets of kept sets get any.
    OpenDigits open{};
    bool anyKept = false;
    for (DigitMask set : digitSets(n)) {
        bool kept = true;
        for (const RowDigits& row : rows)
            if (row.matchesOf(set) != row.matches) {
                kept = false;
                break;
            }
        if (!kept)
            continue;
        anyKept = true;
        for (DigitMask part = set;; part = (part - 1) & set) {
            open[part] |= set & ~part;
            if (part == 0)
                break;
        }
    }
    if (!anyKept)
        return;
    if (k <= rowsPerWord) {
        OrderingWalk<1>(notebook, k, n, open).run(visit);
        return;
    }
    // The walk follows up to 32 rows; those of a longer notebook than any game keeps are
    // checked one number at a time.
    constexpr int walkedRows = 2 * rowsPerWord;
    auto visitIfLaterRowsAgree = [&](const std::array<int, maxDigits>& digits, DigitMask last) {
        DigitRecord candidate;
        candidate.cells = digits;
        DigitMask agreeing = 0;
        for (; last != 0; last &= last - 1) {
            candidate[n] = std::countr_zero(last);
            bool agrees = true;
            for (int row = walkedRows + 1; row <= k && agrees; ++row)
                agrees = scoreOf(notebook.attempts[row], candidate, n).muertos ==
                         notebook.scores[row].muertos;
            if (agrees)
                agreeing |= 1u << candidate[n];
        }
        if (agreeing != 0)
            visit(digits, agreeing);
    };
    OrderingWalk<2>(notebook, k, n, open).run(visitIfLaterRowsAgree);
}

} // namespace

std::vector<DigitRecord> consistentNumbers(const NotebookView& notebook, int k, int n) {
    std::vector<DigitRecord> found;
    forEachConsistent(notebook, k, n,
                      [&](const std::array<int, maxDigits>& digits, DigitMask last) {
                          DigitRecord record;
                          record.cells = digits;
                          for (; last != 0; last &= last - 1) {
                              record[n] = std::countr_zero(last);
                              found.push_back(record);
                          }
                      });
    return found;
}

int remainingCombinations(const NotebookView& notebook, int k, int n) {
    int count = 0;
    forEachConsistent(notebook, k, n, [&](const std::array<int, maxDigits>&, DigitMask last) {
        count += bitCounts[last];
    });
    return count;
}

} // namespace ovrinda
