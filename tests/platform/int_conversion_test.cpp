#include "platform/errors.h"
#include "platform/int_conversion.h"

#include <gtest/gtest.h>

namespace ovrinda {
namespace {

struct Converts {
    const char* text;
    int value;
};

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
    for (const char* text : {"", " ", "12 ", "a", "1a", "+", "-", "+-1", "--1", "1.5", "0x10",
                             "$10", "2147483648", "-2147483649", "99999999999999999999", "\t1"}) {
        try {
            strToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace ovrinda
