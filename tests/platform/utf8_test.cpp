#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovrinda {
namespace {

TEST(Utf8, EncodesAndDecodesEveryLengthOfSequence) {
    struct Case {
        char32_t codePoint;
        std::string bytes;
    };
    for (const Case& c : {Case{U'7', "7"},
                          {U'\x7F', "\x7F"},
                          {U'ñ', "\xC3\xB1"},
                          {U'\x7FF', "\xDF\xBF"},
                          {U'€', "\xE2\x82\xAC"},
                          {U'\xFFFF', "\xEF\xBF\xBF"},
                          {U'\x1F600', "\xF0\x9F\x98\x80"}}) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        EXPECT_EQ(utf8Encode(c.codePoint), c.bytes);
        EXPECT_EQ(utf8Decode(c.bytes), c.codePoint);
        EXPECT_EQ(utf8Characters(c.bytes), std::vector<std::string>{c.bytes});
    }
}

TEST(Utf8, SplitsInvalidBytesOneByOne) {
    // A lead byte without its continuation, a stray continuation byte, a cut sequence.
    EXPECT_EQ(utf8Characters("a\xC3"
                             "b\x80\xE2\x82"),
              (std::vector<std::string>{"a", "\xC3", "b", "\x80", "\xE2", "\x82"}));
    EXPECT_EQ(utf8Decode("\x80"), U'\x80');
    EXPECT_EQ(utf8Length("añ1"), 3u);
}

} // namespace
} // namespace ovrinda
