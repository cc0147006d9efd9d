// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's text-to-integer conversion, the one the game uses for typed digits and
// statistics counters alike.
#pragma once

#include <cstdint>
#include <string>

namespace ovrinda {

// Leading blanks, at most one sign, then decimal digits up to the end of the text.
// Anything else (empty text, trailing blanks, letters, out of 32-bit range) throws
// ConversionError naming the whole text.
std::int32_t strToInt(const std::string& text);

// Decimal text with no leading zeros or blanks, a minus only for negative values.
std::string intToStr(std::int64_t value);

} // namespace ovrinda
