// SPDX-License-Identifier: GPL-3.0-or-later
#include "digit_mode.h"

#include <stdexcept>

namespace ovrinda {

const DigitMode& digitModeFor(int n) {
    switch (n) {
    case 4:
        return fourDigits;
    case 5:
        return fiveDigits;
    case 6:
        return sixDigits;
    }
    throw std::invalid_argument("no digit mode with this many digits");
}

} // namespace ovrinda
