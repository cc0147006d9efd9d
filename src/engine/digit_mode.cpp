// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the rows that need no game to run: a row that breaks one does not build.
#include "digit_mode.h"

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

// The statistics window has a column for each mode and for nothing else.
constexpr bool statsColumnsAreTheModes() {
    for (const StatsColumn& column : statsColumns) {
        int modes = 0;
        for (const DigitMode& mode : digitModes)
            modes += mode.n == column.n;
        if (modes != 1)
            return false;
    }
    return std::size(statsColumns) == std::size(digitModes);
}

constexpr bool rowsHold() {
    for (const DigitMode& mode : digitModes)
        if (!walksEveryPositionOnce(mode))
            return false;
    return statsColumnsAreTheModes();
}
static_assert(rowsHold());

} // namespace
} // namespace ovrinda
