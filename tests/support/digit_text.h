// Digit records written as text in tests.
#pragma once

#include "engine/digits.h"

#include <string>

namespace ovrinda::test {

// Cells 1..text.size() from the text's digits; later cells hold `rest`.
inline DigitRecord digitRecord(const std::string& text, int rest = 0) {
    DigitRecord record;
    record.cells.fill(rest);
    for (std::size_t i = 0; i < text.size(); ++i)
        record.cells[i] = text[i] - '0';
    return record;
}

} // namespace ovrinda::test
