// SPDX-License-Identifier: GPL-3.0-or-later
// Random numbers for tests and benchmarks, drawn from a seeded generator so that every run
// repeats the same cases.
#pragma once

#include "engine/digits.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace ovrinda::test {

// N different digits in cells 1..N, in the order one shuffle of 0..9 gives; later cells 0.
inline DigitRecord shuffledDigits(std::mt19937& generator, int n) {
    std::array<int, 10> digits;
    std::iota(digits.begin(), digits.end(), 0);
    std::shuffle(digits.begin(), digits.end(), generator);
    DigitRecord record;
    std::copy_n(digits.begin(), n, record.cells.begin());
    return record;
}

} // namespace ovrinda::test
