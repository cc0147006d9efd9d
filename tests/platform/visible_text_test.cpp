// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"
#include "platform/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ovrinda {
namespace {

using namespace std::string_literals;

// Checks how text from outside is made fit to show: visibleText escapes characters that would not
// show, visibleExcerpt also cuts the result short, and ConversionError quotes that excerpt in its
// message. The tables pair raw bytes with the expected text, and this helper builds the long ones.
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

struct Shown {
    const char* name;
    // A std::string, not a char pointer, so that a NUL can stand inside: "1\0" "2"s is three bytes
    // long.
    std::string bytes;
    std::string shown;
};

TEST(VisibleText, EscapesWhatWouldNotShowAndNothingElse) {
    const Shown cases[] = {
        {"digits and letters", "12 abc", "12 abc"},
        {"accented letters",
         "\xC3\xB1"
         "and\xC3\xBA",
         "\xC3\xB1"
         "and\xC3\xBA"},
        {"other scripts and signs", "\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBC\x91",
         "\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBC\x91"},
        {"a backslash stays itself", "a\\b", "a\\b"},
        {"NUL",
         "1\0"
         "2"s,
         "1\\x002"},
        {"tab, LF, CR, DEL", "\t\n\r\x7F", "\\x09\\x0A\\x0D\\x7F"},
        {"a C1 control", "\xC2\x85", "\\u0085"},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "7",
         "\\uFEFF7"},
        {"zero-width space and right-to-left override", "\xE2\x80\x8B\xE2\x80\xAE",
         "\\u200B\\u202E"},
        {"a tag character", "\xF3\xA0\x80\x81", "\\U000E0001"},
        {"bytes that are not UTF-8",
         "\xFF\xFE"
         "1",
         "\\xFF\\xFE1"},
        {"a sequence cut short", "\xC3", "\\xC3"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    };
    for (const Shown& c : cases)
        EXPECT_EQ(visibleText(c.bytes), c.shown) << c.name;
}

TEST(VisibleText, AnExcerptStopsAtItsLimitWithAnEllipsis) {
    const std::string ellipsis = "\xE2\x80\xA6";
    // The limit is 40 characters as shown, with the ellipsis on top. An escape counts in full:
    // after 38 sevens, \x01 would reach 42, so it is dropped whole, while ten \x00 make exactly
    // 40. Twenty "a" and twenty two-byte letters are 60 bytes but 40 characters, and stay uncut.
    const Shown cases[] = {
        {"up to the limit", std::string(40, '7'), std::string(40, '7')},
        {"one past the limit", std::string(41, '7'), std::string(40, '7') + ellipsis},
        {"a huge text", std::string(1 << 20, '7'), std::string(40, '7') + ellipsis},
        {"counted in characters, not bytes", repeated("a", 20) + repeated("\xC3\xB1", 20),
         repeated("a", 20) + repeated("\xC3\xB1", 20)},
        {"an escape is not cut",
         repeated("7", 38) + "\x01"
                             "8",
         repeated("7", 38) + ellipsis},
        {"many escapes", std::string(100, '\0'), repeated("\\x00", 10) + ellipsis},
    };
    for (const Shown& c : cases)
        EXPECT_EQ(visibleExcerpt(c.bytes), c.shown) << c.name;
}

TEST(VisibleText, ConversionErrorsQuoteTheVisibleExcerpt) {
    EXPECT_STREQ(ConversionError("a").what(), "'a' is not a valid integer value");
    EXPECT_STREQ(ConversionError("\xC3\xB1").what(), "'\xC3\xB1' is not a valid integer value");
    // A raw NUL would end what() early for a reader of C strings; escaped, the rest of the message
    // survives.
    EXPECT_STREQ(ConversionError("1\0"s).what(), "'1\\x00' is not a valid integer value");
    EXPECT_STREQ(
        ConversionError(std::string(5000, 'x')).what(),
        ("'" + std::string(40, 'x') + "\xE2\x80\xA6' is not a valid integer value").c_str());
}

} // namespace
} // namespace ovrinda
