// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's choice of its next attempt: a number with distinct digits consistent
// with every scored row of its notebook.
#pragma once

#include "digit_mode.h"
#include "digits.h"
#include "notebook.h"
#include "platform/random_source.h"

#include <optional>

namespace ovrinda {

// Three randomized tries, each reseeded from the clock, then a full search from 0.
// Candidates are visited in the order of the mode's nested loops; the first one with
// distinct digits that is consistent with rows 1..k is taken. nullopt when no number is.
std::optional<DigitRecord> computerSearch(const NotebookView& notebook, int k,
                                          const DigitMode& mode, RandomSource& random);

} // namespace ovrinda
