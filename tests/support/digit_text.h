// SPDX-License-Identifier: GPL-3.0-or-later
// Digit records written as text in tests.
#pragma once

#include "engine/digit_mode.h"
#include "engine/digits.h"

#include <array>
#include <string>

namespace ovrinda::test {

// The digits of every mode, in the order of the menu: a loop over them covers a new mode too.
inline constexpr auto everyDigitCount = [] {
    std::array<int, std::size(digitModes)> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = digitModes[i].n;
    return counts;
}();

// Cells 1..text.size() from the text's digits; later cells hold `rest`.
inline DigitRecord digitRecord(const std::string& text, int rest = 0) {
    DigitRecord record;
    record.cells.fill(rest);
    for (std::size_t i = 0; i < text.size(); ++i)
        record.cells[i] = text[i] - '0';
    return record;
}

// The player's number in the tests' n-digit games.
inline std::string playerSecretFor(const DigitMode& m) {
    return std::string("3917024568").substr(0, m.n);
}

// An n-digit attempt that never hits the computer's number: it holds a 9, which the
// computer's number never does.
inline std::string missingNumber(int n) {
    return std::string("9876543210").substr(0, n);
}

} // namespace ovrinda::test
