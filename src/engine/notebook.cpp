#include "notebook.h"

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace ovrinda {

std::string rightAligned(const std::string& text, int width) {
    const int length = static_cast<int>(text.size());
    return length >= width ? text : std::string(width - length, ' ') + text;
}

std::string notebookRowText(NotebookSide side, const std::string& turn, const std::string& number,
                            const std::string& muertos, const std::string& heridos) {
    return rightAligned(turn, 8) + " " + rightAligned(number, 17) +
           (side == NotebookSide::Player ? "  " : " ") + rightAligned(muertos, 20) + " " +
           rightAligned(heridos, 21);
}

bool isConsistent(const DigitRecord& candidate, const NotebookView& notebook, int k, int n) {
    for (int row = 1; row <= k; ++row)
        if (scoreOf(notebook.attempts[row], candidate, n) != notebook.scores[row])
            return false;
    return true;
}

// The scan below never looks at one candidate after another. Muertos + Heridos of a row only
// depend on which digits the candidate holds, so whole digit sets are kept or dropped first;
// then a walk over the positions, left to right and digits in increasing order, builds the
// orderings of the kept sets while tracking every row's Muertos and leaving a branch as soon
// as some row has too many or can no longer reach its count.
namespace {

constexpr int digitValues = 10;
using DigitMask = unsigned; // bit d set: the digit d

// Bits set in a 10-bit mask. A table, as __builtin_popcount becomes a library call on
// targets built without a popcount instruction.
constexpr std::array<std::uint8_t, 1 << digitValues> bitCounts = [] {
    std::array<std::uint8_t, 1 << digitValues> counts{};
    for (unsigned mask = 1; mask < counts.size(); ++mask)
        counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1] + (mask & 1));
    return counts;
}();

// Every set of n different digits, for n = 0..maxDigits.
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

// Per-row Muertos packed four bits a row, sixteen rows a word. Each field stays below 16 in
// every sum taken below, so a test of the fields' top bits checks all rows of a word at once.
constexpr int rowsPerWord = 16;
constexpr int fieldBits = 4;
using Packed = std::uint64_t;

Packed fieldOf(int row, Packed value) {
    return value << (fieldBits * (row % rowsPerWord));
}

class OrderingWalk {
public:
    OrderingWalk(const NotebookView& notebook, int k, int n) : n_(n), words_((k + 15) / 16) {
        added_.assign(static_cast<size_t>(n_) * digitValues * words_, 0);
        tooMany_.assign(words_, 0);
        topBits_.assign(words_, 0);
        tooFew_.assign(static_cast<size_t>(n_) * words_, 0);
        muertos_.assign(static_cast<size_t>(n_ + 1) * words_, 0);
        for (int row = 0; row < k; ++row) {
            const DigitRecord& attempt = notebook.attempts[row + 1];
            const int target = notebook.scores[row + 1].muertos;
            const size_t word = row / rowsPerWord;
            for (int position = 0; position < n_; ++position)
                if (isDigit(attempt[position + 1]))
                    added_[(position * digitValues + attempt[position + 1]) * words_ + word] +=
                        fieldOf(row, 1);
            // m > target  <=>  m + 7 - target reaches 8.
            tooMany_[word] += fieldOf(row, 7 - target);
            topBits_[word] += fieldOf(row, 8);
            // m + left < target  <=>  m + left + 8 - target stays below 8.
            for (int left = 0; left < n_; ++left)
                tooFew_[left * words_ + word] += fieldOf(row, 8 - target + left);
        }
    }

    // Allows the digits `open[used]` after the digits `used` placed so far.
    template <class Visit>
    void run(const std::array<DigitMask, 1 << digitValues>& open, Visit&& visit) {
        open_ = &open;
        walk(0, 0, visit);
    }

private:
    template <class Visit> void walk(int position, DigitMask used, Visit& visit) {
        const Packed* before = &muertos_[position * words_];
        Packed* after = &muertos_[(position + 1) * words_];
        const Packed* tooFew = &tooFew_[(n_ - 1 - position) * words_];
        for (DigitMask free = (*open_)[used]; free != 0; free &= free - 1) {
            const int digit = std::countr_zero(free);
            const Packed* added = &added_[(position * digitValues + digit) * words_];
            bool fits = true;
            for (size_t word = 0; word < words_ && fits; ++word) {
                const Packed muertos = before[word] + added[word];
                const Packed bad = ((muertos + tooMany_[word]) | ~(muertos + tooFew[word]));
                fits = (bad & topBits_[word]) == 0;
                after[word] = muertos;
            }
            if (!fits)
                continue;
            digits_[position] = digit;
            if (position + 1 == n_)
                visit(digits_);
            else
                walk(position + 1, used | (1u << digit), visit);
        }
    }

    int n_;
    size_t words_;
    std::vector<Packed> added_;   // [position][digit][word]: the rows whose attempt has it there
    std::vector<Packed> tooMany_; // [word]
    std::vector<Packed> topBits_; // [word]
    std::vector<Packed> tooFew_;  // [positions left][word]
    std::vector<Packed> muertos_; // [positions placed][word]
    std::array<int, maxDigits> digits_{};
    const std::array<DigitMask, 1 << digitValues>* open_ = nullptr;
};

// Calls `visit` with the digits of every consistent number, in increasing numeric order.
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
    std::array<DigitMask, 1 << digitValues> open{};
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
    if (anyKept)
        OrderingWalk(notebook, k > 0 ? k : 0, n).run(open, visit);
}

} // namespace

std::vector<DigitRecord> consistentNumbers(const NotebookView& notebook, int k, int n) {
    std::vector<DigitRecord> found;
    forEachConsistent(notebook, k, n, [&](const std::array<int, maxDigits>& digits) {
        DigitRecord record;
        record.cells = digits;
        found.push_back(record);
    });
    return found;
}

int remainingCombinations(const NotebookView& notebook, int k, int n) {
    int count = 0;
    forEachConsistent(notebook, k, n, [&](const std::array<int, maxDigits>&) { ++count; });
    return count;
}

} // namespace ovrinda
