// SPDX-License-Identifier: GPL-3.0-or-later
// Digit records and scores, and the scoring rule between two numbers.
#pragma once

#include "digit_mode.h"

#include <array>
#include <string>
#include <vector>

namespace ovrinda {

// A number as cells numbered 1..maxDigits (six, the largest mode); cells 1..N hold its digits
// from left to right and the rest are ignored (they may hold digits of a game in a larger mode).
struct DigitRecord {
    std::array<int, maxDigits> cells{};

    int& operator[](int position) { return cells.at(position - 1); }
    int operator[](int position) const { return cells.at(position - 1); }

    // The N digits written one after another, leading zeros included.
    std::string text(int n) const;

    bool operator==(const DigitRecord&) const = default;
};

// Muertos: right digit in the right place; Heridos: right digit in another place.
struct Score {
    int muertos = 0;
    int heridos = 0;

    bool operator==(const Score&) const = default;
};

// The score of x tried against the reference y, both N-digit records.
Score scoreOf(const DigitRecord& x, const DigitRecord& y, int n);

// True when two of cells 1..N are equal.
bool hasRepeatedDigit(const DigitRecord& record, int n);

// True when two of the typed characters are equal, compared as characters (any character,
// not only digits).
bool hasRepeatedCharacter(const std::vector<std::string>& characters);

} // namespace ovrinda
