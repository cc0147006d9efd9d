// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook rules written the plain way, for tests to compare the game's faster code
// against: every one of the 10^N assignments of digits to cells 1..N, all pairs compared
// for a repeat, then each row scored digit by digit until one disagrees.
#pragma once

#include "engine/notebook.h"

#include "platform/random_source.h"

#include <optional>
#include <vector>

namespace ovrinda::test {

// The score of x against y by comparing every position of x with every position of y.
Score referenceScore(const DigitRecord& x, const DigitRecord& y, int n);

// Whether the score of every row 1..k against `candidate`, by referenceScore, is the
// recorded one.
bool referenceConsistent(const DigitRecord& candidate, const NotebookView& notebook, int k, int n);

// Every N-digit number with different digits whose score against rows 1..k agrees with the
// recorded one, in increasing numeric order; cells N+1..6 are 0.
std::vector<DigitRecord> referenceConsistentNumbers(const NotebookView& notebook, int k, int n);

// How many numbers referenceConsistentNumbers gives.
int referenceRemaining(const NotebookView& notebook, int k, int n);

// The computer's search as plain nested loops in the mode's order: each loop's start drawn
// when the loop is entered, every candidate tested from scratch; three randomized tries,
// then a full search from 0.
std::optional<DigitRecord> referenceSearch(const NotebookView& notebook, int k, int n,
                                           RandomSource& random);

} // namespace ovrinda::test
