// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's secret: N digits from 0..8 (never 9), no two equal.
#pragma once

#include "digits.h"
#include "platform/random_source.h"

namespace ovrinda {

// Reseeds from the clock once, then draws all N digits again until no two are equal, so
// every such secret is about equally likely.
DigitRecord drawSecret(RandomSource& random, int n);

} // namespace ovrinda
