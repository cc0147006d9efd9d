// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_bytes.h"

#include "platform/int_conversion.h"

namespace ovrinda::test {

// Builds the contents of statistics files as strings and raises chosen counters that are held as
// text.
std::string statsBytes(const StatsLines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

StatsLines plusOne(StatsLines lines, std::initializer_list<int> lineNumbers) {
    // Line numbers start at 1 and elements at 0. A number listed twice raises its line twice,
    // since each step reads the value last written.
    for (int line : lineNumbers)
        lines[line - 1] = intToStr(strToInt(lines[line - 1]) + 1);
    return lines;
}

std::string numberedLines(int count) {
    std::string bytes;
    for (int line = 1; line <= count; ++line)
        bytes += std::to_string(line) + "\r\n";
    return bytes;
}

std::string zeroStatsFile() {
    StatsLines zeros;
    zeros.fill("0");
    return statsBytes(zeros);
}

} // namespace ovrinda::test
