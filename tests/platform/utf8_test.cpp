// SPDX-License-Identifier: GPL-3.0-or-later
// Reading bytes as characters: well-formed UTF-8 as one character per sequence, anything
// else one byte at a time, shown as the 8-bit character it is.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovrinda {
namespace {

struct Case {
    const char* name;
    std::string bytes;
    std::u32string shown;
};

const Case cases[] = {
    {"ASCII", "1234", U"1234"},
    {"UTF-8", "caf\xc3\xa9 \xf0\x9f\x98\x80", U"café 😀"},
    {"Latin-1", "caf\xe9", U"café"},
    {"Windows-1252 punctuation", "\x80\x96\x99", U"€–™"},
    {"byte Windows-1252 leaves undefined", "\x81", U"\u0081"},
    // The whole high row of the code page, its five undefined bytes kept as Latin-1.
    {"Windows-1252 0x80 to 0x9F",
     "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f"
     "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f",
     U"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F"
     U"\u0090‘’“”•–—˜™š›œ\u009DžŸ"},
    {"UTF-8 and Latin-1 in one line", "\xc3\xb1 \xf1", U"ñ ñ"},
    {"overlong form", "\xc0\xaf", U"À¯"},
    {"encoded surrogate", "\xed\xa0\x80", U"í\u00a0€"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", U"ô\u0090€€"},
    {"sequence cut at the end", "1\xe2\x82", U"1â‚"},
    {"lone continuation byte", "\xa9", U"©"},
};

TEST(Utf8Test, BytesReadAsUtf8WhereWellFormedAndAsWindows1252Elsewhere) {
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8OrWindows1252(c.bytes), c.shown) << c.name;
}

TEST(Utf8Test, CharactersAreCountedAsTheyAreShown) {
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Length(c.bytes), c.shown.size()) << c.name;
        std::string joined;
        for (const std::string& character : utf8Characters(c.bytes))
            joined += character;
        EXPECT_EQ(joined, c.bytes) << c.name;
    }
}

TEST(Utf8Test, EncodesAndDecodesEveryLengthOfSequence) {
    struct Sequence {
        char32_t codePoint;
        std::string bytes;
    };
    for (const Sequence& c : {Sequence{U'7', "7"},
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

TEST(Utf8Test, SplitsInvalidBytesOneByOne) {
    // A lead byte without its continuation, a stray continuation byte, a cut sequence.
    EXPECT_EQ(utf8Characters("a\xC3"
                             "b\x80\xE2\x82"),
              (std::vector<std::string>{"a", "\xC3", "b", "\x80", "\xE2", "\x82"}));
    EXPECT_EQ(utf8Decode("\x80"), U'\x80');
    EXPECT_EQ(utf8Length("añ1"), 3u);
}

} // namespace
} // namespace ovrinda
