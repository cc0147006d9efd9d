// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between the 4-, 5- and 6-digit games, as data: one row per mode, in the
// order of the Options menu. Everything else that depends on the modes (the largest number
// of digits, the tests' lists of modes) is derived from these rows; the statistics lines
// come from the statistics grid, the item's caption and key from the menu table.
#pragma once

#include "stats_grid.h"
#include "texts.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace ovrinda {

struct DigitMode {
    int n;
    // The Options item that checks the mode (its caption and key are in main_menu.h).
    const char* menuItem;
    // The computer's search nests one loop per position: the positions, outermost loop first.
    std::string_view searchLoopOrder;
    // The loss message of the score entry.
    Text manualLostPrefix;
    // What choosing the mode in the Options menu says.
    Text chosenMessage;
    // Lines of the statistics file counting this mode's events, as the statistics grid
    // shows them; never written in a row.
    int playedLine = statsValueFor(n, StatsEvent::Played).line;
    int wonLine = statsValueFor(n, StatsEvent::Won).line;
    int lostLine = statsValueFor(n, StatsEvent::Lost).line;
    int drawLine = statsValueFor(n, StatsEvent::Draws).line;
    int quitLine = statsValueFor(n, StatsEvent::Quits).line;

    // The position that the loop at `depth` (0 = outermost) walks.
    constexpr int loopPosition(int depth) const { return searchLoopOrder.at(depth) - '0'; }
};

// clang-format off
inline constexpr DigitMode digitModes[] = {
//   n  menu item    search loops  score entry's loss          message of the choice
    {4, "N4Cifras1", "4321",       texts::lostPrefixLowerCase, texts::fourDigitsMode},
    {5, "N5Cifras1", "43251",      texts::lostPrefix,          texts::fiveDigitsMode},
    {6, "N6Cifras1", "432561",     texts::lostPrefix,          texts::sixDigitsMode},
};
// clang-format on

// The most digits of any mode: the cells of a digit record.
inline constexpr int maxDigits =
    std::max_element(std::begin(digitModes), std::end(digitModes),
                     [](const DigitMode& a, const DigitMode& b) { return a.n < b.n; })
        ->n;

// The row of the n-digit mode; std::invalid_argument when there is none.
constexpr const DigitMode& digitModeFor(int n) {
    for (const DigitMode& mode : digitModes)
        if (mode.n == n)
            return mode;
    throw std::invalid_argument("no digit mode with this many digits");
}

} // namespace ovrinda
