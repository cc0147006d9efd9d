// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/digits.h"

#include "support/digit_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ovrinda {
namespace {

using test::digitRecord;

// One row of the score table: two numbers and the score expected between them, Muertos first and
// Heridos second. The mode is taken from the length of x, so y must be equally long.
struct Scored {
    const char* x;
    const char* y;
    Score score;
};

TEST(ScoreOf, CountsRightPlaceAsMuertosAndOtherPlaceAsHeridosBothWays) {
    // In 0123 against 0214 the 0 stands in the same place in both and the 1 and 2 stand elsewhere,
    // which gives {1, 2}; the 3 and the 4 find no partner. The five-digit and six-digit rows go
    // through the same function with a larger n.
    for (const Scored& c : {Scored{"0123", "0123", {4, 0}},
                            {"0123", "3210", {0, 4}},
                            {"0123", "0132", {2, 2}},
                            {"0123", "4567", {0, 0}},
                            {"0123", "0214", {1, 2}},
                            {"98765", "56789", {1, 4}},
                            {"012345", "102354", {2, 4}},
                            {"012345", "678901", {0, 2}}}) {
        const int n = static_cast<int>(std::string(c.x).size());
        EXPECT_EQ(scoreOf(digitRecord(c.x), digitRecord(c.y), n), c.score) << c.x << " vs " << c.y;
        // The swapped call must give the same score, so it does not matter which number is the
        // secret and which the attempt.
        EXPECT_EQ(scoreOf(digitRecord(c.y), digitRecord(c.x), n), c.score) << c.y << " vs " << c.x;
    }
}

TEST(ScoreOf, IgnoresCellsPastTheMode) {
    DigitRecord staleX = digitRecord("012345");
    DigitRecord staleY = digitRecord("0123", 4);
    // Cells 5 and 6 now hold 4 and 5 in both records. A comparison that ran over six cells would
    // score {6, 0} instead of {4, 0}.
    staleY[6] = 5;
    EXPECT_EQ(scoreOf(staleX, staleY, 4), (Score{4, 0}));
    EXPECT_EQ(scoreOf(digitRecord("0123", 9), digitRecord("4567", 9), 4), (Score{0, 0}));
}

TEST(HasRepeatedDigit, ComparesEveryPairOfTheModesCells) {
    struct Case {
        const char* text;
        bool repeated;
    };
    // The equal digits stand at both ends, side by side and in between, so a check of neighbours
    // alone would miss 0120, 98768 and 512345.
    for (const Case& c : {Case{"0123", false},
                          {"0120", true},
                          {"1123", true},
                          {"98765", false},
                          {"98768", true},
                          {"012345", false},
                          {"512345", true},
                          {"012344", true}}) {
        const int n = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(hasRepeatedDigit(digitRecord(c.text), n), c.repeated) << c.text;
    }
    // Cells 5 and 6 of a 4-digit number may repeat anything.
    EXPECT_FALSE(hasRepeatedDigit(digitRecord("0123", 3), 4));
}

TEST(DigitRecordText, WritesTheModesDigitsWithLeadingZeros) {
    // The 7s behind the fourth cell must not show, and the leading zero must stay: 0123, not 123.
    EXPECT_EQ(digitRecord("0123", 7).text(4), "0123");
    EXPECT_EQ(digitRecord("098765").text(6), "098765");
}

} // namespace
} // namespace ovrinda
