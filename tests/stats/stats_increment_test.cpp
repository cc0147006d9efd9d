// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"
#include "stats/stats_file.h"
#include "stats_test_helpers.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace ovrinda {
namespace {

// One row of the table: the text of a line before a single increment and the exact text expected
// after it, so the written form is compared as well as the value.
struct Increment {
    const char* before;
    const char* after;
};

// Leading blanks, a plus sign and leading zeros are accepted but not written back: "007" counts as
// 7 and comes back as "8". The last two rows are the lowest counter accepted and the last one that
// still grows.
TEST(IncrementStat, AddsOneAndWritesTheProgramsOwnForm) {
    for (const Increment& c : {Increment{"0", "1"},
                               {"41", "42"},
                               {" 12", "13"},
                               {"   9", "10"},
                               {"+5", "6"},
                               {"007", "8"},
                               {"-1", "0"},
                               {"-7", "-6"},
                               {"-2147483648", "-2147483647"},
                               {"2147483646", "2147483647"}}) {
        StatsLines lines = test::allLines("0");
        lines[6] = c.before;
        IncrementStat(lines, 7);
        EXPECT_EQ(lines[6], c.after) << "from '" << c.before << "'";
    }
}

TEST(IncrementStat, StopsAtTheLargestCounterInsteadOfWrapping) {
    for (const char* largest : {"2147483647", " 2147483647", "+2147483647"}) {
        StatsLines lines = test::allLines("0");
        lines[0] = largest;
        IncrementStat(lines, 1);
        EXPECT_EQ(lines[0], "2147483647") << "from '" << largest << "'";
        // The second call starts from the text the first one wrote, so the limit must hold when
        // reached again. The first call has already dropped the blank or plus sign, though the
        // value did not grow.
        IncrementStat(lines, 1);
        EXPECT_EQ(lines[0], "2147483647");
    }
}

TEST(IncrementStat, LeavesTheOtherLinesByteForByte) {
    // Texts that would throw ("abc", "") or change form ("007", " 7") if the call parsed or
    // rewrote a line other than the one it was given.
    const StatsLines odd = {" 7",
                            "12 ",
                            "",
                            "abc",
                            "5\n6",
                            "\t3",
                            "-0",
                            "+4",
                            "007",
                            " ",
                            std::string("1\0", 2),
                            "\xe9",
                            "99999999999",
                            "1 2",
                            "8"};
    for (int line = 1; line <= 15; ++line) {
        StatsLines lines = odd;
        lines[static_cast<std::size_t>(line - 1)] = "20";
        IncrementStat(lines, line);
        for (int other = 1; other <= 15; ++other) {
            const auto i = static_cast<std::size_t>(other - 1);
            EXPECT_EQ(lines[i], other == line ? "21" : odd[i])
                << "line " << other << " after incrementing line " << line;
        }
    }
}

TEST(IncrementStat, RejectsANonIntegerNamingItsText) {
    struct Rejected {
        // The name is the text as the message shows it, with control bytes as \x and two hex
        // digits: a line feed between 1 and 2 gives 1\x0A2.
        std::string text;
        std::string named;
    };
    std::string quotedLongText(40, '7'); // a long text is quoted by its start only
    quotedLongText += "\u2026";
    const Rejected cases[] = {
        {"", ""},
        {"12 ", "12 "},
        {" ", " "},
        {"abc", "abc"},
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"1.0", "1.0"},
        {"1\n2", "1\\x0A2"},
        {std::string("1\0", 2), "1\\x00"},
        {"\xEF\xBB\xBF"
         "7",
         "\\uFEFF7"},
        {std::string(70000, '7'), quotedLongText},
    };
    for (const Rejected& c : cases) {
        StatsLines lines = test::allLines("0");
        lines[4] = c.text;
        try {
            IncrementStat(lines, 5);
            ADD_FAILURE() << "accepted '" << c.named << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + c.named + "' is not a valid integer value");
        }
        // A rejected text stays in its line unchanged, in full even where the message quotes only
        // its start.
        EXPECT_EQ(lines[4], c.text);
    }
}

TEST(IncrementStat, RefusesALineNumberOutsideTheFile) {
    StatsLines lines = test::allLines("0");
    // 0 and 16 lie just outside the valid range of 1 to 15.
    for (int line : {0, 16, -1})
        EXPECT_THROW(IncrementStat(lines, line), std::out_of_range) << line;
    EXPECT_EQ(lines, test::allLines("0"));
}

} // namespace
} // namespace ovrinda
