// SPDX-License-Identifier: GPL-3.0-or-later
// The remaining-combinations count: how many numbers a notebook still allows. Written for
// speed (remaining_count.cpp says how, and how it is checked); the rule it keeps is the
// plain one of isConsistent over every number with distinct digits.
#pragma once

#include "notebook.h"

#include <vector>

namespace ovrinda {

// How many N-digit numbers with distinct digits (0..9, the digit 9 included) are
// consistent with rows 1..k. Equals a plain enumeration of all 10^N assignments.
int remainingCombinations(const NotebookView& notebook, int k, int n);

// Every consistent number, in increasing numeric order of cells 1..N.
std::vector<DigitRecord> consistentNumbers(const NotebookView& notebook, int k, int n);

} // namespace ovrinda
