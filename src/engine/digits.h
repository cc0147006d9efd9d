// SPDX-License-Identifier: GPL-3.0-or-later
// Digit records and scores, and the scoring rule between two numbers.
#pragma once

#include "digit_mode.h"

#include <array>
#include <iterator>
#include <span>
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

// The rule of every number in the game: no digit appears twice. Each step checks it on the
// number in the form it holds: digit records, typed characters before they are converted
// (any character, not only digits, so "aa12" repeats), and the digits placed so far while a
// number is built position by position.
template <class Digits> bool repeatsADigit(const Digits& digits) {
    for (auto i = std::begin(digits); i != std::end(digits); ++i)
        for (auto j = std::next(i); j != std::end(digits); ++j)
            if (*i == *j)
                return true;
    return false;
}

// True when two of cells 1..N are equal.
inline bool hasRepeatedDigit(const DigitRecord& record, int n) {
    return repeatsADigit(std::span(record.cells).first(n));
}

// True when two of the typed characters are equal, compared as characters.
inline bool hasRepeatedCharacter(const std::vector<std::string>& characters) {
    return repeatsADigit(characters);
}

// Digits as a set: bit d stands for the digit d.
using DigitMask = unsigned;

// Whether `digit` may follow the digits `placed` of a number being built.
constexpr bool isNewDigit(DigitMask placed, int digit) {
    return (placed & (1u << digit)) == 0;
}

} // namespace ovrinda
