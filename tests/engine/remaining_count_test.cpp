// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/remaining_count.h"

#include "support/digit_text.h"
#include "support/random_digits.h"
#include "support/reference_rules.h"
#include "support/test_notebook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace ovrinda {
namespace {

using test::digitRecord;
using test::notebookOf;
using test::referenceConsistentNumbers;
using test::referenceScore;
using test::TestNotebook;

// `times` copies of one row, then `last`: the walk follows rows in words of sixteen, so a
// notebook of 17 or 33 rows reaches a word, or the one-by-one check, of its own.
std::string rowsOf(const std::string& row, int times, const std::string& last) {
    std::string rows;
    for (int k = 0; k < times; ++k)
        rows += row + ", ";
    return rows + last;
}

// Each count is worked out by hand beside its rows.
TEST(RemainingCombinations, GivesTheKnownCounts) {
    struct Case {
        std::string name;
        std::string rows;
        int remaining;
    };
    const Case cases[] = {
        // Each place takes one of the six digits 4..9, none twice.
        {"no digit of 0123", "0123 0/0", 6 * 5 * 4 * 3},
        // The orders of 0, 1, 2, 3 that leave no digit in its place: 0 takes one of 3 other
        // places; the digit of that place goes to 0's (the two left then swap: 1 way) or
        // not (three digits, each barred from one place: 2 ways).
        {"the digits of 0123 elsewhere", "0123 0/4", 3 * (1 + 2)},
        // 0123 itself.
        {"a hit", "0123 4/0", 1},
        // 4 digits of 1234 for the one in its place, 3 others for the one elsewhere, 2
        // places for it (not its own, not the first one's), and 6 * 5 for the two places
        // left, from 0 and 5..9.
        {"one right and one elsewhere", "1234 1/1", 4 * 3 * 2 * (6 * 5)},
        // Only 0123 fits a hit, so the rows after it leave 0123 or nothing.
        {"16 hits and a 17th row", rowsOf("0123 4/0", 16, "0123 4/0"), 1},
        {"16 hits contradicted by row 17", rowsOf("0123 4/0", 16, "0123 3/1"), 0},
        {"32 hits contradicted by row 33", rowsOf("0123 4/0", 32, "0123 3/1"), 0},
        {"32 hits and another order of their digits on row 33", rowsOf("0123 4/0", 32, "0132 4/0"),
         0},
    };
    for (const Case& c : cases) {
        const TestNotebook notebook = notebookOf(c.rows);
        EXPECT_EQ(remainingCombinations(notebook.view(), notebook.rows(), 4), c.remaining)
            << c.name;
    }
    const TestNotebook hit = notebookOf("0123 4/0");
    EXPECT_EQ(consistentNumbers(hit.view(), 1, 4), std::vector<DigitRecord>{digitRecord("0123")});
}

// Without rows every number of different digits is left: 10 digits for the first place, 9
// for the second and so on; the smallest counts up from 0, the largest down from 9.
TEST(RemainingCombinations, CountsEveryNumberWithDifferentDigitsWithoutRows) {
    const TestNotebook empty;
    for (const auto& [n, all, first, last] : {std::tuple{4, 10 * 9 * 8 * 7, "0123", "9876"},
                                              {5, 10 * 9 * 8 * 7 * 6, "01234", "98765"},
                                              {6, 10 * 9 * 8 * 7 * 6 * 5, "012345", "987654"}}) {
        EXPECT_EQ(remainingCombinations(empty.view(), 0, n), all) << n << " digits";
        const std::vector<DigitRecord> found = consistentNumbers(empty.view(), 0, n);
        EXPECT_EQ(static_cast<int>(found.size()), all) << n << " digits";
        if (found.empty())
            continue;
        EXPECT_EQ(found.front(), digitRecord(first));
        EXPECT_EQ(found.back(), digitRecord(last));
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                                   [n](auto& a, auto& b) { return a.text(n) < b.text(n); }));
    }
}

TEST(RemainingCombinations, AFourDigitGameIgnoresWhatASixDigitGameLeftInTheTables) {
    // The six-digit game: three rows, the last one its hit.
    TestNotebook notebook = notebookOf("012345 2/1, 678901 0/3, 543210 6/0");
    // The four-digit game writes cells 1..4 of rows 1 and 2 and has not reached row 3.
    const DigitRecord first = digitRecord("987645");
    const DigitRecord second = digitRecord("543201");
    notebook.rewrite(1, first, {0, 0});
    notebook.rewrite(2, second, {4, 0});
    // Row 1, 9876 0/0, leaves the digits 0..5 for each place.
    EXPECT_EQ(remainingCombinations(notebook.view(), 1, 4), 6 * 5 * 4 * 3);
    EXPECT_EQ(consistentNumbers(notebook.view(), 2, 4),
              std::vector<DigitRecord>{digitRecord("5432")});
    notebook.rewrite(2, second, {0, 2});
    EXPECT_EQ(consistentNumbers(notebook.view(), 2, 4),
              referenceConsistentNumbers(notebook.view(), 2, 4));
}

// Random notebooks checked against the plain enumeration. Cells past the mode always hold
// stale digits.
class AgainstPlainEnumeration : public ::testing::Test {
protected:
    DigitRecord differentDigits(int n) {
        DigitRecord record = test::shuffledDigits(random_, n);
        for (int position = n + 1; position <= maxDigits; ++position)
            record[position] = digitBetween(0, 9);
        return record;
    }

    DigitRecord anyDigits() {
        DigitRecord record;
        for (int& cell : record.cells)
            cell = digitBetween(0, 9);
        return record;
    }

    int digitBetween(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    void expectSameAsPlain(const TestNotebook& notebook, int n, const char* kind) {
        const int k = notebook.rows();
        SCOPED_TRACE(std::string(kind) + " notebook, " + std::to_string(n) + " digits, " +
                     std::to_string(k) + " rows");
        const std::vector<DigitRecord> expected = referenceConsistentNumbers(notebook.view(), k, n);
        EXPECT_EQ(consistentNumbers(notebook.view(), k, n), expected);
        EXPECT_EQ(remainingCombinations(notebook.view(), k, n), static_cast<int>(expected.size()));
    }

    // How many notebooks of each kind per mode: the plain enumeration of 6 digits is slow.
    static int notebooksFor(int n) { return n == 4 ? 60 : n == 5 ? 12 : 3; }

    std::mt19937 random_{20240611};
};

TEST_F(AgainstPlainEnumeration, TruthfulNotebooksOfAnyLength) {
    for (int n : test::everyDigitCount)
        for (int i = 0; i < notebooksFor(n); ++i) {
            const DigitRecord secret = differentDigits(n);
            // Short and long games alike, late ones (15 to 20 rows) among them.
            const int rows = i % 3 == 0 ? digitBetween(15, 20) : digitBetween(1, 14);
            TestNotebook notebook;
            for (int row = 1; row <= rows; ++row) {
                const DigitRecord attempt = differentDigits(n);
                notebook.record(attempt, referenceScore(attempt, secret, n));
            }
            expectSameAsPlain(notebook, n, "truthful");
        }
}

TEST_F(AgainstPlainEnumeration, NotebooksWithScoresThatNeedNotAgree) {
    for (int n : test::everyDigitCount)
        for (int i = 0; i < notebooksFor(n); ++i) {
            const DigitRecord secret = differentDigits(n);
            const int rows = digitBetween(1, i % 2 == 0 ? 3 : 20);
            TestNotebook notebook;
            for (int row = 1; row <= rows; ++row) {
                const DigitRecord attempt = differentDigits(n);
                Score score = referenceScore(attempt, secret, n);
                // Now and then a score typed wrong, sometimes out of any reach.
                if (digitBetween(0, 3) == 0) {
                    score.muertos = digitBetween(0, n);
                    score.heridos = digitBetween(0, n - score.muertos);
                } else if (digitBetween(0, 9) == 0) {
                    score = {digitBetween(-1, n + 1), digitBetween(-1, n + 1)};
                }
                notebook.record(attempt, score);
            }
            expectSameAsPlain(notebook, n, "inconsistent");
        }
}

TEST_F(AgainstPlainEnumeration, AttemptsThatRepeatDigitsAreScoredByTheSameRule) {
    for (int n : test::everyDigitCount)
        for (int i = 0; i < notebooksFor(n); ++i) {
            const DigitRecord secret = differentDigits(n);
            TestNotebook notebook;
            for (int row = digitBetween(1, 4); row >= 1; --row) {
                const DigitRecord attempt = anyDigits();
                notebook.record(attempt, referenceScore(attempt, secret, n));
            }
            expectSameAsPlain(notebook, n, "repeating");
        }
}

TEST_F(AgainstPlainEnumeration, NotebooksLongerThanAnyGame) {
    for (int n = 4; n <= 5; ++n) {
        const DigitRecord secret = differentDigits(n);
        // Few different attempts, so that some numbers stay possible after 40 rows.
        std::array<DigitRecord, 3> attempts{differentDigits(n), differentDigits(n),
                                            differentDigits(n)};
        TestNotebook notebook;
        for (int row = 1; row <= 40; ++row)
            notebook.record(attempts[row % 3], referenceScore(attempts[row % 3], secret, n));
        expectSameAsPlain(notebook, n, "long");
        // A last row that trades a Muerto of its attempt's earlier rows for a Herido.
        Score traded = referenceScore(attempts[0], secret, n);
        if (traded.muertos > 0) {
            --traded.muertos;
            ++traded.heridos;
        } else {
            ++traded.muertos;
            --traded.heridos;
        }
        notebook.record(attempts[0], traded);
        expectSameAsPlain(notebook, n, "long, last row contradicting");
        EXPECT_EQ(remainingCombinations(notebook.view(), notebook.rows(), n), 0);
    }
}

} // namespace
} // namespace ovrinda
