// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/computer_search.h"
#include "engine/remaining_count.h"
#include "support/digit_text.h"
#include "support/memory_platform.h"
#include "support/random_digits.h"
#include "support/reference_rules.h"
#include "support/test_notebook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace ovrinda {

// Makes a failed comparison print the digits. googletest finds it through the argument's
// namespace, so it must stay outside the unnamed namespace. It prints the cells past N too.
void PrintTo(const DigitRecord& record, std::ostream* out) {
    *out << record.text(maxDigits);
}

namespace {

using test::digitRecord;
using test::ScriptedRandomSource;

using test::notebookOf;
using test::shuffledDigits;
using test::TestNotebook;

// A script of starts 8 makes every try walk only the digits 8 and 9, so with three or
// more positions no try meets a candidate with distinct digits and the full search runs.
std::vector<int> startsThatFailEveryTry() {
    return {8};
}

TEST(ComputerSearch, FullSearchWithoutRowsTakesSmallestKeyInLoopOrder) {
    struct Case {
        const DigitMode* mode;
        const char* expected;
    };
    // Each loop takes the smallest digit still free, so the texts show how the loops nest, from
    // the outside in: positions 4, 3, 2, 1 with four digits, 4, 3, 2, 5, 1 with five and 4, 3, 2,
    // 5, 6, 1 with six. So 42103 has its 0 at position 4 and its 4 at position 1.
    for (const Case& c : {Case{&digitModeFor(4), "3210"},
                          {&digitModeFor(5), "42103"},
                          {&digitModeFor(6), "521034"}}) {
        ScriptedRandomSource random(startsThatFailEveryTry());
        SCOPED_TRACE(std::to_string(c.mode->n) + " digits");
        const TestNotebook empty;
        EXPECT_EQ(computerSearch(empty.view(), 0, *c.mode, random), digitRecord(c.expected));
        // Each of the three failed tries reseeds once; the full search adds none.
        EXPECT_EQ(random.reseeds(), 3);
    }
}

TEST(ComputerSearch, FullSearchTakes2143Over1234ByItsKey) {
    const TestNotebook notebook = notebookOf("2739 1/1, 8659 0/0, 3512 0/3, 4317 0/3");
    // Both numbers fit, and this list has 1234 first. The search's order goes from position 4
    // backwards, 3412 against 4321, so there 2143 comes first.
    ASSERT_EQ(consistentNumbers(notebook.view(), 4, 4),
              (std::vector<DigitRecord>{digitRecord("1234"), digitRecord("2143")}));
    // Starts 0 make the first try walk everything in the full search's order.
    for (const std::vector<int>& script : {startsThatFailEveryTry(), std::vector<int>{0}}) {
        ScriptedRandomSource random(script);
        EXPECT_EQ(computerSearch(notebook.view(), 4, digitModeFor(4), random), digitRecord("2143"));
    }
}

TEST(ComputerSearch, VisitsCandidatesAndDrawsStartsInLoopOrder) {
    struct Case {
        const char* what;
        const DigitMode* mode;
        std::vector<int> script;
        bool restartOnReseed;
        const char* expected;
        // Each entry into a loop draws once, even under a prefix that already repeats a digit.
        // Starts 0 reach 3210 with 1 draw for position 4, 1 for position 3, 1 + 10 while position
        // 3 repeats the 0, then 1 + 3 with position 3 at 1 and position 2 going from 0 to 2: 17 in
        // all.
        int draws;
        int reseeds;
    };
    // In the fourth case 3, 1 and 4 go to positions 4, 3 and 2; position 1 starts at 1, which is
    // taken, and moves to 2, giving 2413. Starts 8 leave two digits per loop: 1 + 2 + 4 + 8 = 15
    // draws a try.
    const Case cases[] = {
        {"starts 0 give the first distinct candidate", &digitModeFor(4), {0}, false, "3210", 17, 1},
        {"starts 0 with five digits", &digitModeFor(5), {0}, false, "42103", 141, 1},
        {"starts 0 with six digits", &digitModeFor(6), {0}, false, "521034", 1376, 1},
        {"each loop starts at the value drawn on entry",
         &digitModeFor(4),
         {3, 1, 4, 1},
         false,
         "2413",
         4,
         1},
        {"inner loops draw again after a repeated prefix",
         &digitModeFor(4),
         {5},
         false,
         "8765",
         12,
         1},
        {"three failed tries of 15 draws each", &digitModeFor(4), {8}, true, "3210", 45, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandomSource random(c.script, c.restartOnReseed);
        const TestNotebook empty;
        EXPECT_EQ(computerSearch(empty.view(), 0, *c.mode, random), digitRecord(c.expected));
        EXPECT_EQ(random.draws(), c.draws);
        EXPECT_EQ(random.reseeds(), c.reseeds);
    }
}

TEST(ComputerSearch, NoNumberFitsTheScoresGivesNothing) {
    struct Case {
        const char* what;
        const DigitMode* mode;
        TestNotebook notebook;
    };
    // N - 1 Muertos and 1 Herido cannot be: with 0123 scored 3/1 the fourth digit would belong in
    // another position, but the other three are filled.
    const Case cases[] = {
        {"two disjoint attempts both scored 0 0 leave two digits", &digitModeFor(4),
         notebookOf("0123 0/0, 4567 0/0")},
        {"six digits scored 0 0 leave four digits", &digitModeFor(6), notebookOf("012345 0/0")},
        {"3 Muertos and 1 Herido", &digitModeFor(4), notebookOf("0123 3/1")},
        {"4 Muertos and 1 Herido", &digitModeFor(5), notebookOf("01234 4/1")},
        {"5 Muertos and 1 Herido", &digitModeFor(6), notebookOf("012345 5/1")},
        {"two truthful rows and a third that contradicts them", &digitModeFor(4),
         notebookOf("0123 4/0, 4567 0/0, 0132 4/0")},
    };
    for (const Case& c : cases) {
        ClockRandomSource random;
        EXPECT_EQ(computerSearch(c.notebook.view(), c.notebook.rows(), *c.mode, random),
                  std::nullopt)
            << c.what;
    }
}

TEST(ComputerSearch, FindsTheOnlyConsistentNumber) {
    struct Case {
        const DigitMode* mode;
        TestNotebook notebook;
        const char* only;
    };
    const Case cases[] = {
        {&digitModeFor(4), notebookOf("1730 2/0, 5193 2/0, 0678 0/2"), "5790"},
        {&digitModeFor(5),
         notebookOf("83726 0/2, 07296 0/2, 17536 0/3, 81947 0/2, 63712 1/2, 05248 0/2, 32504 2/1, "
                    "84062 1/2"),
         "36014"},
        {&digitModeFor(6),
         notebookOf("453817 0/3, 948367 2/1, 406578 2/1, 329458 0/3, 814035 0/3, 934207 1/3"),
         "908172"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.only);
        const int k = c.notebook.rows();
        // Checked apart from the search, so that a mistaken notebook is not taken for a mistaken
        // search.
        EXPECT_EQ(consistentNumbers(c.notebook.view(), k, c.mode->n),
                  std::vector<DigitRecord>{digitRecord(c.only)});
        ClockRandomSource clock;
        EXPECT_EQ(computerSearch(c.notebook.view(), k, *c.mode, clock), digitRecord(c.only));
        // All three numbers hold a 0, which a loop reaches only from start 0. That start finds
        // them in a try; starts 1 to 8 leave them to the full search.
        for (int start = 0; start <= 8; ++start) {
            ScriptedRandomSource random({start});
            EXPECT_EQ(computerSearch(c.notebook.view(), k, *c.mode, random), digitRecord(c.only))
                << "starts " << start;
        }
    }
}

// Random notebooks of the kinds a game can produce, and some it cannot.
class RandomNotebooks {
public:
    explicit RandomNotebooks(unsigned seed) : generator_(seed) {}

    // The test below casts 0 to 3 to these, so a kind added here also needs its modulus changed.
    enum class Kind { Truthful, OneScoreWrong, SecretRepeatsADigit, ScoresAtRandom };

    TestNotebook make(Kind kind, int n, int rows) {
        const DigitRecord secret =
            kind == Kind::SecretRepeatsADigit ? digitsWithARepeat(n) : distinctDigits(n);
        TestNotebook notebook;
        for (int row = 1; row <= rows; ++row) {
            DigitRecord attempt = distinctDigits(n);
            // Cells past N are left over from a larger mode and must not count.
            for (int position = n + 1; position <= maxDigits; ++position)
                attempt[position] = below(10);
            Score score = scoreOf(attempt, secret, n);
            // With OneScoreWrong only the last row is redrawn, and the draw can happen to give the
            // true score.
            if (kind == Kind::ScoresAtRandom || (kind == Kind::OneScoreWrong && row == rows)) {
                score.muertos = below(n + 1);
                // The two never add up to more than N: with 4 digits and 3 Muertos, Heridos is 0
                // or 1, so the impossible 3/1 can occur.
                score.heridos = below(n + 1 - score.muertos);
            }
            notebook.record(attempt, score);
        }
        return notebook;
    }

    ScriptedRandomSource script() {
        std::vector<int> starts(1 + below(40));
        for (int& start : starts)
            start = below(9);
        return ScriptedRandomSource(starts, below(2) == 1);
    }

    // Gives 0 to n - 1; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }

private:
    DigitRecord distinctDigits(int n) { return shuffledDigits(generator_, n); }

    DigitRecord digitsWithARepeat(int n) {
        DigitRecord result = distinctDigits(n);
        const int from = 1 + below(n);
        // Draws among the N - 1 other positions by stepping over `from`: with N 4 and `from` 2, a
        // draw of 1 stays, 2 becomes 3 and 3 becomes 4, so a digit is never copied onto itself.
        int to = 1 + below(n - 1);
        if (to >= from)
            ++to;
        result[to] = result[from];
        return result;
    }

    std::mt19937 generator_;
};

TEST(ComputerSearch, ChoosesAndDrawsAsPlainNestedLoops) {
    using Kind = RandomNotebooks::Kind;
    struct Round {
        const DigitMode* mode;
        int notebooks;
        int maxRows;
    };
    // The plain loops take up to 10^N candidates per search, so six digits get fewer rounds.
    const Round rounds[] = {
        {&digitModeFor(4), 400, 7}, {&digitModeFor(5), 80, 8}, {&digitModeFor(6), 24, 9}};
    // The fixed seed repeats the same notebooks with the same standard library. The rounds share
    // one generator, so a change in one alters those after it.
    RandomNotebooks random(20240607);
    for (const Round& round : rounds) {
        const int n = round.mode->n;
        for (int i = 0; i < round.notebooks; ++i) {
            const Kind kind = static_cast<Kind>(i % 4);
            const int rows = random.below(round.maxRows + 1);
            const TestNotebook notebook = random.make(kind, n, rows);
            ScriptedRandomSource plainRandom = random.script();
            // Copied before either search draws, so both read the same script from its beginning.
            ScriptedRandomSource searchRandom = plainRandom;

            const auto expected = referenceSearch(notebook.view(), rows, n, plainRandom);
            const auto found = computerSearch(notebook.view(), rows, *round.mode, searchRandom);

            SCOPED_TRACE(std::to_string(n) + " digits, notebook " + std::to_string(i) + ", " +
                         std::to_string(rows) + " rows");
            ASSERT_EQ(found, expected);
            // A search that skips a hopeless prefix must still use up the draws the plain loops
            // make under it, or later starts would differ.
            EXPECT_EQ(searchRandom.draws(), plainRandom.draws());
            EXPECT_EQ(searchRandom.reseeds(), plainRandom.reseeds());
            if (found) {
                EXPECT_FALSE(hasRepeatedDigit(*found, n));
            }
            if (kind == Kind::Truthful) {
                // The secret itself fits every row, so something must be found.
                EXPECT_TRUE(found.has_value());
            }
        }
    }
}

} // namespace
} // namespace ovrinda
