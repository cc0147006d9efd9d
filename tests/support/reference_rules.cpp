// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_rules.h"

namespace ovrinda::test {

// Works out scores, the numbers still possible and the computer's search by brute force.
// referenceConsistent calls referenceScore row by row, referenceConsistentNumbers applies that to
// each candidate without repeated digits, and referenceRemaining counts what is left.
// referenceSearch stands apart: it scores its candidates inline and takes its loop starts from the
// random source it is given. Cells and rows count from 1 throughout.
Score referenceScore(const DigitRecord& x, const DigitRecord& y, int n) {
    Score score;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (x[i] == y[j]) {
                // With x = 1234, y = 1325 and n = 4, the 1 matches in place for one muerto, while
                // the 2 and the 3 match across positions for two heridos.
                if (i == j)
                    ++score.muertos;
                else
                    ++score.heridos;
            }
    return score;
}

bool referenceConsistent(const DigitRecord& candidate, const NotebookView& notebook, int k, int n) {
    // With k = 0 the loop does not run and every candidate passes.
    for (int row = 1; row <= k; ++row)
        if (referenceScore(notebook.attempts[row], candidate, n) != notebook.scores[row])
            return false;
    return true;
}

std::vector<DigitRecord> referenceConsistentNumbers(const NotebookView& notebook, int k, int n) {
    std::vector<DigitRecord> found;
    DigitRecord candidate; // counts up like an odometer, cell n turning fastest
    while (true) {
        int repeats = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (candidate[i] == candidate[j])
                    ++repeats;
        if (repeats == 0 && referenceConsistent(candidate, notebook, k, n))
            found.push_back(candidate);
        // Adds one with carry: trailing 9s go back to 0 and the cell before them rises, so 0199
        // becomes 0200. After 9999 the position reaches 0 and the count is over.
        int position = n;
        while (position >= 1 && candidate[position] == 9)
            candidate[position--] = 0;
        if (position == 0)
            return found;
        ++candidate[position];
    }
}

int referenceRemaining(const NotebookView& notebook, int k, int n) {
    return static_cast<int>(referenceConsistentNumbers(notebook, k, n).size());
}

std::optional<DigitRecord> referenceSearch(const NotebookView& notebook, int k, int n,
                                           RandomSource& random) {
    DigitRecord c;
    auto accepted = [&] {
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (c[i] == c[j])
                    return false;
        for (int row = 1; row <= k; ++row) {
            int muertos = 0;
            int heridos = 0;
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    if (notebook.attempts[row][i] == c[j])
                        ++(i == j ? muertos : heridos);
            if (muertos != notebook.scores[row].muertos || heridos != notebook.scores[row].heridos)
                return false;
        }
        return true;
    };
    for (int pass = 1; pass <= 4; ++pass) {
        const bool randomized = pass <= 3;
        if (randomized)
            random.reseedFromClock();
        // An inner loop calls this again each time it is entered, so the nesting fixes the number
        // and order of draws. Digits below a start are skipped for that entry, so a randomized
        // pass can miss a number that fits; the fourth pass cannot.
        auto start = [&] { return randomized ? random.uniform(9) : 0; };
        if (n == 4) {
            for (c[4] = start(); c[4] <= 9; ++c[4])
                for (c[3] = start(); c[3] <= 9; ++c[3])
                    for (c[2] = start(); c[2] <= 9; ++c[2])
                        for (c[1] = start(); c[1] <= 9; ++c[1])
                            if (accepted())
                                return c;
        } else if (n == 5) {
            // Cell 5 turns between cells 2 and 1; another nesting could return a different first
            // match.
            for (c[4] = start(); c[4] <= 9; ++c[4])
                for (c[3] = start(); c[3] <= 9; ++c[3])
                    for (c[2] = start(); c[2] <= 9; ++c[2])
                        for (c[5] = start(); c[5] <= 9; ++c[5])
                            for (c[1] = start(); c[1] <= 9; ++c[1])
                                if (accepted())
                                    return c;
        } else {
            for (c[4] = start(); c[4] <= 9; ++c[4])
                for (c[3] = start(); c[3] <= 9; ++c[3])
                    for (c[2] = start(); c[2] <= 9; ++c[2])
                        for (c[5] = start(); c[5] <= 9; ++c[5])
                            for (c[6] = start(); c[6] <= 9; ++c[6])
                                for (c[1] = start(); c[1] <= 9; ++c[1])
                                    if (accepted())
                                        return c;
        }
    }
    // Reached only after the full pass from 0, so no number without repeats fits the rows.
    return std::nullopt;
}

} // namespace ovrinda::test
