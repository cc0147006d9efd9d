// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

#include <algorithm>

namespace ovrinda {

namespace {

// Splits, counts, decodes and encodes text, with reading built on one strict check,
// utf8SequenceAt, which gives the length of the sequence at an offset or 0. The two loops over a
// text move on by that length, or by one byte after a 0, so malformed text still ends them. A bad
// byte becomes its own piece in utf8Characters, its plain value in utf8Decode and a Windows-1252
// character in decodeUtf8OrWindows1252.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Windows-1252 at 0x80..0x9F; its five undefined bytes keep their Latin-1 value.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t windows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return windows1252High[byte - 0x80];
    // Latin-1 bytes equal their code points: 0xE9 is U+00E9.
    return byte;
}

} // namespace

// i must be below text.size(), as the lead byte is read before any bound is checked. After a
// return of 0, codePoint may hold a partial value.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuation(byte(k)))
            return 0;
        // Each continuation byte adds six bits: C3 B1 starts as 3, then (3 << 6) | 0x31 gives
        // 0xF1.
        codePoint = (codePoint << 6) | (byte(k) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The lead ranges alone would let E0 80 80 through, which decodes to 0, below its smallest
    // 0x800.
    if (codePoint < smallest || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = std::max<std::size_t>(utf8SequenceAt(text, i, codePoint), 1);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::size_t utf8Length(const std::string& text) {
    return utf8Characters(text).size();
}

// The thresholds pick the shortest form: U+20AC is below 0x10000 and gives E2 82 AC.
std::string utf8Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Only the first sequence is read; empty text gives 0, just as a NUL character does.
char32_t utf8Decode(const std::string& character) {
    if (character.empty())
        return 0;
    char32_t codePoint = 0;
    if (utf8SequenceAt(character, 0, codePoint) == 0)
        return static_cast<unsigned char>(character[0]);
    return codePoint;
}

std::u32string decodeUtf8OrWindows1252(const std::string& text) {
    std::u32string decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t codePoint = 0;
        if (const std::size_t length = utf8SequenceAt(text, i, codePoint)) {
            decoded += codePoint;
            i += length;
        } else {
            decoded += windows1252(static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
    return decoded;
}

} // namespace ovrinda
