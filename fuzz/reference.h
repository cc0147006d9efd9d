// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics file's rules and the integer conversion written the plain way, for the
// fuzz targets to hold the real code against.
#pragma once

#include "stats/stats_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ovrinda::fuzz {

// Stops the run, so that libFuzzer keeps the input that broke the rule.
inline void require(bool holds, const char* rule) {
    if (!holds) {
        std::fprintf(stderr, "broken rule: %s\n", rule);
        std::abort();
    }
}

// Leading blanks, at most one sign, then one or more decimal digits to the end of the text,
// in the range of a signed 32-bit integer. The range is judged on the digits as text.
inline std::optional<std::int32_t> referenceInteger(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    std::string digits = text.substr(i);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;
    const long long magnitude = std::stoll(digits);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The fifteen lines as the file's rules give them: a line ends at CR, one LF right after a
// CR belongs to the line end, a lone LF is text, and the end of the bytes or a Ctrl-Z ends
// the text; the lines not reached are empty and nothing after line 15 counts.
inline StatsLines referenceLines(const std::string& bytes) {
    StatsLines lines;
    std::size_t line = 0;
    for (std::size_t i = 0; i < bytes.size() && line < lines.size(); ++i) {
        if (bytes[i] == 26)
            break;
        if (bytes[i] == '\r') {
            ++line;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        lines[line] += bytes[i];
    }
    return lines;
}

} // namespace ovrinda::fuzz
