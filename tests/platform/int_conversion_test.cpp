// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"
#include "platform/int_conversion.h"

#include <gtest/gtest.h>

namespace ovrinda {
namespace {

// Checks which texts strToInt turns into a 32-bit integer and which it refuses with a
// ConversionError that quotes them. Both tests walk a table of texts, one with the expected
// values, the other with the text as the message shows it.
struct Converts {
    const char* text;
    int value;
};

// Leading zeros do not mean octal: "007" is 7. The lowest value is written as -2147483647 - 1
// because 2147483648 does not fit an int, even with a minus before it.
TEST(StrToInt, AcceptsLeadingBlanksOneSignAndDigits) {
    for (const Converts& c : {Converts{"0", 0},
                              {"12", 12},
                              {" 12", 12},
                              {"   7", 7},
                              {"+5", 5},
                              {"-5", -5},
                              {" -0", 0},
                              {"007", 7},
                              {"2147483647", 2147483647},
                              {"-2147483648", -2147483647 - 1}})
        EXPECT_EQ(strToInt(c.text), c.value) << "text '" << c.text << "'";
}

TEST(StrToInt, RejectsEverythingElseNamingTheText) {
    struct Rejected {
        const char* text;
        const char* named; // as the error box shows it
    };
    // Blanks may lead but not follow, and a tab is no blank. The limits are exact: 2147483648 is
    // one too many. The tab is quoted as the four characters \x09, so "\t1" is named \x091.
    for (const Rejected& c : {Rejected{"", ""},
                              {" ", " "},
                              {"12 ", "12 "},
                              {"a", "a"},
                              {"1a", "1a"},
                              {"+", "+"},
                              {"-", "-"},
                              {"+-1", "+-1"},
                              {"--1", "--1"},
                              {"1.5", "1.5"},
                              {"0x10", "0x10"},
                              {"$10", "$10"},
                              {"2147483648", "2147483648"},
                              {"-2147483649", "-2147483649"},
                              {"99999999999999999999", "99999999999999999999"},
                              {"\t1", "\\x091"}}) {
        try {
            strToInt(c.text);
            // Reached only when nothing was thrown; it records the failure and the loop goes on to
            // the next text.
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(c.named) + "' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace ovrinda
