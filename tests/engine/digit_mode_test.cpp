// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/digit_mode.h"

#include <gtest/gtest.h>

#include <array>

namespace ovrinda {
namespace {

// The lines of the statistics file that count each mode's games, as the file's layout
// has them; the game tests take them from DigitMode, so they are checked here once.
TEST(DigitMode, CountsEachEventOnItsLineOfTheStatisticsFile) {
    struct Lines {
        int n;
        int played, won, lost, draw, quit;
    };
    for (const Lines& c : {Lines{4, 1, 2, 3, 4, 9}, {5, 5, 6, 7, 8, 10}, {6, 11, 12, 13, 14, 15}}) {
        SCOPED_TRACE(c.n);
        const DigitMode& m = digitModeFor(c.n);
        EXPECT_EQ(m.n, c.n);
        EXPECT_EQ((std::array{m.playedLine, m.wonLine, m.lostLine, m.drawLine, m.quitLine}),
                  (std::array{c.played, c.won, c.lost, c.draw, c.quit}));
    }
    EXPECT_THROW(digitModeFor(7), std::invalid_argument);
}

TEST(DigitMode, TheModesAreTheThreeMenuItemsInOrder) {
    ASSERT_EQ(std::size(digitModes), 3u);
    EXPECT_EQ(digitModes[0], &fourDigits);
    EXPECT_EQ(digitModes[1], &fiveDigits);
    EXPECT_EQ(digitModes[2], &sixDigits);
}

} // namespace
} // namespace ovrinda
