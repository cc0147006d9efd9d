// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the rows that need no game to run: a row that breaks one does not build.
#include "digit_mode.h"

#include "menu_settings.h"
#include "stats/stats_file.h"

namespace ovrinda {
namespace {

// Each loop of the search walks one position, every position once.
constexpr bool walksEveryPositionOnce(const DigitMode& mode) {
    if (static_cast<int>(mode.searchLoopOrder.size()) != mode.n)
        return false;
    for (int position = 1; position <= mode.n; ++position)
        if (mode.searchLoopOrder.find(static_cast<char>('0' + position)) == std::string_view::npos)
            return false;
    return true;
}

// Every line of the statistics file counts one event of one mode.
constexpr bool linesCountOneEventEach() {
    constexpr int statsLineCount = std::tuple_size_v<StatsLines>;
    int counted[statsLineCount + 1] = {};
    for (const DigitMode& mode : digitModes)
        for (int line :
             {mode.playedLine, mode.wonLine, mode.lostLine, mode.drawLine, mode.quitLine})
            if (line < 1 || line > statsLineCount || counted[line]++ != 0)
                return false;
    return std::size(digitModes) * 5 == statsLineCount;
}

constexpr bool rowsHold() {
    for (const DigitMode& mode : digitModes)
        if (!isMainMenuItem(mode.menuItem) || !walksEveryPositionOnce(mode))
            return false;
    return linesCountOneEventEach();
}
static_assert(rowsHold());

} // namespace
} // namespace ovrinda
