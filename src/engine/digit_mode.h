// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between the 4-, 5- and 6-digit games, as data.
#pragma once

#include "texts.h"

#include <array>

namespace ovrinda {

struct DigitMode {
    int n;
    // Lines of the statistics file counting this mode's events.
    int playedLine;
    int wonLine;
    int lostLine;
    int drawLine;
    int quitLine;
    // The computer's search nests one loop per position, outermost first.
    std::array<int, 6> searchLoopOrder;
    // The loss message of the score entry.
    Text manualLostPrefix;
    // What choosing the mode in the Options menu says.
    Text chosenMessage;
};

inline constexpr DigitMode fourDigits{
    4, 1, 2, 3, 4, 9, {4, 3, 2, 1}, texts::lostPrefixLowerCase, texts::fourDigitsMode};
inline constexpr DigitMode fiveDigits{
    5, 5, 6, 7, 8, 10, {4, 3, 2, 5, 1}, texts::lostPrefix, texts::fiveDigitsMode};
inline constexpr DigitMode sixDigits{
    6, 11, 12, 13, 14, 15, {4, 3, 2, 5, 6, 1}, texts::lostPrefix, texts::sixDigitsMode};
inline constexpr const DigitMode* digitModes[] = {&fourDigits, &fiveDigits, &sixDigits};

const DigitMode& digitModeFor(int n);

} // namespace ovrinda
