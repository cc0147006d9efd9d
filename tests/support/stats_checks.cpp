// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of stats_bytes.h that report through GoogleTest.
#include "stats_bytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ovrinda::test {

// Splits the bytes at each LF, drops the CR and keeps the lines that are not "0" with their
// numbers, so a second line of 3 gives "2=3".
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
    // A wrong count is recorded as a failure, but the list is still returned.
    EXPECT_EQ(number, static_cast<int>(statsLineCount));
    return counted;
}

} // namespace ovrinda::test
