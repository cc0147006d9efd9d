// SPDX-License-Identifier: GPL-3.0-or-later
#include "digits.h"

namespace ovrinda {

std::string DigitRecord::text(int n) const {
    std::string out;
    for (int position = 1; position <= n; ++position)
        out += static_cast<char>('0' + (*this)[position]);
    return out;
}

// Compares every cell pair, so each number needs distinct digits: x 1234 against y 1243 gives 2
// muertos and 2 heridos; a repeated digit could count twice.
Score scoreOf(const DigitRecord& x, const DigitRecord& y, int n) {
    Score score;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (x[i] == y[j])
                ++(i == j ? score.muertos : score.heridos);
    return score;
}

} // namespace ovrinda
