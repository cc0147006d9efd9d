// SPDX-License-Identifier: GPL-3.0-or-later
#include "int_conversion.h"

#include "errors.h"

#include <limits>

namespace ovrinda {

std::int32_t strToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        throw ConversionError(text);
    // The digits add up to the magnitude in 64 bits, held against the sign's own limit:
    // 2^31 after a minus sign, so that INT32_MIN converts, and 2^31 - 1 otherwise.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            throw ConversionError(text);
        value = value * 10 + (c - '0');
        if (value > limit)
            throw ConversionError(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string intToStr(std::int64_t value) {
    return std::to_string(value);
}

} // namespace ovrinda
