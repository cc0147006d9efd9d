// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/digits.h"
#include "engine/table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ovrinda {
namespace {

// Checks that a Table is numbered from 1, grows to the highest row set and throws for a row
// outside it. The values are row % 5, so row 21 holds 1 and row 45 holds 0.
TEST(Table, GrowsWithTheGamePastTwentyRows) {
    Table<Score> scores;
    for (int row = 1; row <= 45; ++row)
        scores.set(row, {row % 5, 0});
    EXPECT_EQ(scores.rows(), 45);
    EXPECT_EQ(scores[21].muertos, 1);
    EXPECT_EQ(scores[45].muertos, 0);
    // A correction rewrites a row without growing the table.
    scores.set(21, {4, 0});
    EXPECT_EQ(scores.rows(), 45);
    EXPECT_EQ(scores[21].muertos, 4);
}

TEST(Table, NoRowOutsideTheTableIsEverRead) {
    Table<DigitRecord> attempts;
    // Setting row 3 of an empty table also makes rows 1 and 2 readable, so 4 is the first row past
    // the end.
    attempts.set(3, {});
    EXPECT_THROW(attempts[0], std::out_of_range);
    EXPECT_THROW(attempts[4], std::out_of_range);
    EXPECT_THROW(attempts.set(0, {}), std::out_of_range);
    EXPECT_NO_THROW(attempts[1]);
}

} // namespace
} // namespace ovrinda
