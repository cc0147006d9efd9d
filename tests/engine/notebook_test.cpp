#include "engine/notebook.h"

#include "support/reference_rules.h"

#include "support/digit_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace ovrinda {
namespace {

using test::digitsOf;

// The two tables of one notebook, filled turn by turn.
class Notebook {
public:
    void record(const DigitRecord& attempt, Score score) {
        ++turns_;
        attempts_.set(turns_, attempt);
        scores_.set(turns_, score);
    }
    void record(const std::string& attempt, Score score) { record(digitsOf(attempt), score); }
    void rewrite(int turn, const DigitRecord& attempt, Score score) {
        attempts_.set(turn, attempt);
        scores_.set(turn, score);
    }

    int turns() const { return turns_; }
    NotebookView view() const { return {attempts_, scores_}; }

private:
    Table<DigitRecord> attempts_;
    Table<Score> scores_;
    int turns_ = 0;
};

// --- Row text ----------------------------------------------------------------------------

std::string blanks(int count) {
    return std::string(count, ' ');
}

TEST(NotebookRowText, RightAlignsTheFourFieldsWithTheSidesBlanks) {
    struct Case {
        NotebookSide side;
        std::string turn;
        std::string number;
        std::string muertos;
        std::string heridos;
        std::string row;
    };
    const std::string longNumber = "012345678901234567890";
    for (const Case& c : {
             Case{NotebookSide::Player, "3", "0123", "1", "2",
                  blanks(7) + "3" + blanks(1) + blanks(13) + "0123" + blanks(2) + blanks(19) + "1" +
                      blanks(1) + blanks(20) + "2"},
             Case{NotebookSide::Computer, "3", "0123", "1", "2",
                  blanks(7) + "3" + blanks(1) + blanks(13) + "0123" + blanks(1) + blanks(19) + "1" +
                      blanks(1) + blanks(20) + "2"},
             Case{NotebookSide::Computer, "7", "0123", "1", "2",
                  blanks(7) + "7" + " " + blanks(13) + "0123" + " " + blanks(19) + "1" + " " +
                      blanks(20) + "2"},
             Case{NotebookSide::Player, "20", "987654", "0", "6",
                  blanks(6) + "20" + " " + blanks(11) + "987654" + "  " + blanks(19) + "0" + " " +
                      blanks(20) + "6"},
             // Fields longer than their width are never cut.
             Case{NotebookSide::Player, "123456789", longNumber, "1", "2",
                  "123456789 " + longNumber + "  " + blanks(19) + "1 " + blanks(20) + "2"},
             Case{NotebookSide::Computer, "1", "0123", std::string(22, '4'), std::string(23, '5'),
                  blanks(7) + "1 " + blanks(13) + "0123 " + std::string(22, '4') + " " +
                      std::string(23, '5')},
             Case{NotebookSide::Computer, "", "", "", "", blanks(69)},
         })
        EXPECT_EQ(notebookRowText(c.side, c.turn, c.number, c.muertos, c.heridos), c.row);
}

TEST(NotebookRowText, PlayersRowIsSeventyCharactersAndComputersSixtyNine) {
    const std::string player = notebookRowText(NotebookSide::Player, "3", "0123", "1", "2");
    const std::string computer = notebookRowText(NotebookSide::Computer, "3", "0123", "1", "2");
    EXPECT_EQ(player.size(), 70u);
    EXPECT_EQ(computer.size(), 69u);
    EXPECT_EQ(player.substr(0, 26) + player.substr(27), computer);
}

TEST(RightAligned, PadsOnTheLeftUpToTheWidthOnly) {
    EXPECT_EQ(rightAligned("12", 5), "   12");
    EXPECT_EQ(rightAligned("12345", 5), "12345");
    EXPECT_EQ(rightAligned("123456", 5), "123456");
    EXPECT_EQ(rightAligned("", 3), "   ");
    EXPECT_EQ(rightAligned("7", 0), "7");
}

// --- Consistency check -------------------------------------------------------------------

TEST(IsConsistent, NeedsBothCountsOfEveryComparedRowToAgree) {
    Notebook notebook;
    notebook.record("0123", {1, 2});
    notebook.record("4567", {0, 1});
    struct Case {
        const char* candidate;
        int k;
        bool consistent;
    };
    for (const Case& c : {
             Case{"0214", 1, true},                        // (1, 2)
             Case{"0456", 1, false},                       // (1, 0): Muertos agree, Heridos do not
             Case{"1023", 1, false},                       // (2, 2): Heridos agree, Muertos do not
             Case{"0214", 2, true},                        // row 2: (0, 1)
             Case{"0217", 2, false},                       // row 2: (1, 0)
             Case{"0217", 1, true}, Case{"9876", 0, true}, // no row compared
         }) {
        EXPECT_EQ(isConsistent(digitsOf(c.candidate), notebook.view(), c.k, 4), c.consistent)
            << c.candidate << " against " << c.k << " rows";
        const std::vector<DigitRecord> found = consistentNumbers(notebook.view(), c.k, 4);
        EXPECT_EQ(std::count(found.begin(), found.end(), digitsOf(c.candidate)),
                  c.consistent ? 1 : 0)
            << c.candidate << " in the scan of " << c.k << " rows";
    }
}

// --- Remaining combinations --------------------------------------------------------------

TEST(RemainingCombinations, GivesTheKnownCounts) {
    struct Case {
        const char* attempt;
        Score score;
        int remaining;
    };
    for (const Case& c : {Case{"0123", {0, 0}, 360},
                          {"0123", {0, 4}, 9},
                          {"0123", {4, 0}, 1},
                          {"1234", {1, 1}, 720}}) {
        Notebook notebook;
        notebook.record(c.attempt, c.score);
        EXPECT_EQ(remainingCombinations(notebook.view(), 1, 4), c.remaining)
            << c.attempt << " (" << c.score.muertos << ", " << c.score.heridos << ")";
    }
    Notebook hit;
    hit.record("0123", {4, 0});
    EXPECT_EQ(consistentNumbers(hit.view(), 1, 4), std::vector<DigitRecord>{digitsOf("0123")});
}

TEST(RemainingCombinations, CountsEveryNumberWithDifferentDigitsWithoutRows) {
    const Notebook empty;
    for (const auto& [n, all, first, last] : {std::tuple{4, 5040, "0123", "9876"},
                                              {5, 30240, "01234", "98765"},
                                              {6, 151200, "012345", "987654"}}) {
        EXPECT_EQ(remainingCombinations(empty.view(), 0, n), all) << n << " digits";
        const std::vector<DigitRecord> found = consistentNumbers(empty.view(), 0, n);
        ASSERT_EQ(static_cast<int>(found.size()), all);
        EXPECT_EQ(found.front(), digitsOf(first));
        EXPECT_EQ(found.back(), digitsOf(last));
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                                   [n](auto& a, auto& b) { return a.text(n) < b.text(n); }));
    }
}

TEST(RemainingCombinations, AFourDigitGameIgnoresWhatASixDigitGameLeftInTheTables) {
    Notebook notebook;
    // The six-digit game: three rows, the last one its hit.
    notebook.record("012345", {2, 1});
    notebook.record("678901", {0, 3});
    notebook.record("543210", {6, 0});
    // The four-digit game writes cells 1..4 of rows 1 and 2 and has not reached row 3.
    const DigitRecord first = digitsOf("987645");
    const DigitRecord second = digitsOf("543201");
    notebook.rewrite(1, first, {0, 0});
    notebook.rewrite(2, second, {4, 0});
    EXPECT_EQ(remainingCombinations(notebook.view(), 1, 4), 360); // the digits 0..5, 4 and 5 too
    EXPECT_EQ(consistentNumbers(notebook.view(), 2, 4), std::vector<DigitRecord>{digitsOf("5432")});
    notebook.rewrite(2, second, {0, 2});
    EXPECT_EQ(consistentNumbers(notebook.view(), 2, 4),
              test::referenceConsistentNumbers(notebook.view(), 2, 4));
}

// Random notebooks checked against the plain enumeration. Cells past the mode always hold
// stale digits.
class AgainstPlainEnumeration : public ::testing::Test {
protected:
    DigitRecord differentDigits(int n) {
        std::array<int, 10> digits;
        std::iota(digits.begin(), digits.end(), 0);
        std::shuffle(digits.begin(), digits.end(), random_);
        DigitRecord record;
        for (int position = 1; position <= maxDigits; ++position)
            record[position] = position <= n ? digits[position - 1] : digitBetween(0, 9);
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

    void expectSameAsPlain(const Notebook& notebook, int n, const char* kind) {
        const int k = notebook.turns();
        const std::vector<DigitRecord> expected =
            test::referenceConsistentNumbers(notebook.view(), k, n);
        EXPECT_EQ(consistentNumbers(notebook.view(), k, n), expected)
            << kind << " notebook, " << n << " digits, " << k << " rows";
        EXPECT_EQ(remainingCombinations(notebook.view(), k, n), static_cast<int>(expected.size()))
            << kind << " notebook, " << n << " digits, " << k << " rows";
    }

    // How many notebooks of each kind per mode: the plain enumeration of 6 digits is slow.
    static int notebooksFor(int n) { return n == 4 ? 60 : n == 5 ? 12 : 3; }

    std::mt19937 random_{20240611};
};

TEST_F(AgainstPlainEnumeration, TruthfulNotebooksOfAnyLength) {
    for (int n = 4; n <= 6; ++n)
        for (int i = 0; i < notebooksFor(n); ++i) {
            const DigitRecord secret = differentDigits(n);
            // Short and long games alike, late ones (15 to 20 rows) among them.
            const int rows = i % 3 == 0 ? digitBetween(15, 20) : digitBetween(1, 14);
            Notebook notebook;
            for (int row = 1; row <= rows; ++row) {
                const DigitRecord attempt = differentDigits(n);
                notebook.record(attempt, test::referenceScore(attempt, secret, n));
            }
            expectSameAsPlain(notebook, n, "truthful");
        }
}

TEST_F(AgainstPlainEnumeration, NotebooksWithScoresThatNeedNotAgree) {
    for (int n = 4; n <= 6; ++n)
        for (int i = 0; i < notebooksFor(n); ++i) {
            const DigitRecord secret = differentDigits(n);
            const int rows = digitBetween(1, i % 2 == 0 ? 3 : 20);
            Notebook notebook;
            for (int row = 1; row <= rows; ++row) {
                const DigitRecord attempt = differentDigits(n);
                Score score = test::referenceScore(attempt, secret, n);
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
    for (int n = 4; n <= 6; ++n)
        for (int i = 0; i < notebooksFor(n); ++i) {
            const DigitRecord secret = differentDigits(n);
            Notebook notebook;
            for (int row = digitBetween(1, 4); row >= 1; --row) {
                const DigitRecord attempt = anyDigits();
                notebook.record(attempt, test::referenceScore(attempt, secret, n));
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
        Notebook notebook;
        for (int row = 1; row <= 40; ++row)
            notebook.record(attempts[row % 3], test::referenceScore(attempts[row % 3], secret, n));
        expectSameAsPlain(notebook, n, "long");
        // A last row that trades a Muerto of its attempt's earlier rows for a Herido.
        Score traded = test::referenceScore(attempts[0], secret, n);
        if (traded.muertos > 0) {
            --traded.muertos;
            ++traded.heridos;
        } else {
            ++traded.muertos;
            --traded.heridos;
        }
        notebook.record(attempts[0], traded);
        expectSameAsPlain(notebook, n, "long, last row contradicting");
        EXPECT_EQ(remainingCombinations(notebook.view(), notebook.turns(), n), 0);
    }
}

} // namespace
} // namespace ovrinda
