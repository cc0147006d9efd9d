// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/digit_mode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ovrinda {
namespace {

// The statistics file's layout, line by line: what each line counts, as the file's readers
// know it. The game tests take the lines from DigitMode, so they are checked here against it.
constexpr const char* fileLayout[] = {
    "4 played", "4 won",  "4 lost",   "4 draw", "5 played", "5 won",  "5 lost", "5 draw",
    "4 quit",   "5 quit", "6 played", "6 won",  "6 lost",   "6 draw", "6 quit",
};

TEST(DigitMode, CountsEachEventOnItsLineOfTheStatisticsFile) {
    for (const DigitMode& m : digitModes) {
        SCOPED_TRACE(m.n);
        const std::string mode = std::to_string(m.n) + " ";
        const std::array<std::pair<int, const char*>, 5> lines{{{m.playedLine, "played"},
                                                                {m.wonLine, "won"},
                                                                {m.lostLine, "lost"},
                                                                {m.drawLine, "draw"},
                                                                {m.quitLine, "quit"}}};
        for (const auto& [line, event] : lines) {
            const bool inFile = line >= 1 && line <= static_cast<int>(std::size(fileLayout));
            EXPECT_EQ(inFile ? fileLayout[line - 1] : "no line", mode + event) << "line " << line;
        }
    }
}

// Holds the modes on purpose: these are the game's three.
TEST(DigitMode, TheModesAreFourFiveAndSixDigitsInTheOrderOfTheMenu) {
    std::vector<int> digits;
    for (const DigitMode& m : digitModes)
        digits.push_back(m.n);
    EXPECT_EQ(digits, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(maxDigits, 6);
    for (int n : {4, 5, 6})
        EXPECT_EQ(digitModeFor(n).n, n);
    for (int n : {0, 3, 7})
        EXPECT_THROW(digitModeFor(n), std::invalid_argument) << n;
}

} // namespace
} // namespace ovrinda
