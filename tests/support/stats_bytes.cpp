// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_bytes.h"

#include "platform/int_conversion.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ovrinda::test {

std::string statsBytes(const StatsLines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

StatsLines plusOne(StatsLines lines, std::initializer_list<int> lineNumbers) {
    for (int line : lineNumbers)
        lines[line - 1] = intToStr(strToInt(lines[line - 1]) + 1);
    return lines;
}

std::vector<std::string> countedStatsLines(const std::string& bytes) {
    std::istringstream file(bytes);
    std::vector<std::string> counted;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        EXPECT_EQ(line.back(), '\r') << "line " << number;
        line.pop_back();
        if (line != "0")
            counted.push_back(std::to_string(number) + "=" + line);
    }
    EXPECT_EQ(number, 15);
    return counted;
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
