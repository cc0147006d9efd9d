// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the platform's text-to-integer conversion against the plain reference: the same
// value for every text the rules accept, and for every other text a ConversionError that
// names the text as the error box shows it: escaped where it would not show, cut when long. Every
// value converts back from its own decimal text.
#include "reference.h"

#include "platform/errors.h"
#include "platform/int_conversion.h"
#include "platform/utf8.h"
#include "platform/visible_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace ovrinda;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = fuzz::referenceInteger(text);
    try {
        const std::int32_t value = strToInt(text);
        fuzz::require(expected && *expected == value, "strToInt accepts what the rules accept");
        const std::string canonical = intToStr(value);
        fuzz::require(strToInt(canonical) == value, "a value converts back from its text");
        fuzz::require(canonical == std::to_string(value), "intToStr writes plain decimal");
    } catch (const ConversionError& error) {
        fuzz::require(!expected, "strToInt refuses only what the rules refuse");
        const std::string named = "'" + visibleExcerpt(text) + "' is not a valid integer value";
        fuzz::require(error.what() == named, "the error names the text as it shows");
        fuzz::require(std::string(error.what()).find('\0') == std::string::npos &&
                          utf8Length(error.what()) <= 80,
                      "the error text is short and holds no NUL");
    }
    return 0;
}
