// SPDX-License-Identifier: GPL-3.0-or-later
#include "secret_draw.h"

namespace ovrinda {

DigitRecord drawSecret(RandomSource& random, int n) {
    random.reseedFromClock();
    DigitRecord secret;
    // Only nine digits can come up, so an n above 9 would keep this loop running forever.
    do {
        for (int position = 1; position <= n; ++position)
            secret[position] = random.uniform(9);
    } while (hasRepeatedDigit(secret, n));
    return secret;
}

} // namespace ovrinda
