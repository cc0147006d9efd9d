// SPDX-License-Identifier: GPL-3.0-or-later
#include "visible_text.h"

#include "utf8.h"

#include <cstdio>
#include <vector>

namespace ovrinda {
namespace {

// Characters that take no room or change how the text around them shows.
bool isInvisible(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range ranges[] = {
        {0x00AD, 0x00AD},   // soft hyphen
        {0x034F, 0x034F},   // combining grapheme joiner
        {0x061C, 0x061C},   // Arabic letter mark
        {0x115F, 0x1160},   // Hangul fillers
        {0x180E, 0x180E},   // Mongolian vowel separator
        {0x200B, 0x200F},   // zero-width spaces and joiners, direction marks
        {0x2028, 0x202E},   // line and paragraph separators, direction embeddings
        {0x2060, 0x206F},   // word joiner, invisible operators, direction isolates
        {0x3164, 0x3164},   // Hangul filler
        {0xFE00, 0xFE0F},   // variation selectors
        {0xFEFF, 0xFEFF},   // byte order mark
        {0xFFA0, 0xFFA0},   // halfwidth Hangul filler
        {0xFFF9, 0xFFFB},   // interlinear annotation
        {0xFFFE, 0xFFFF},   // not characters
        {0x1D173, 0x1D17A}, // musical formatting
        {0xE0000, 0xE0FFF}, // tags and variation selectors supplement
    };
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

std::string escape(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The text in shown pieces: one character or one escape each.
std::vector<std::string> visiblePieces(std::string_view bytes) {
    std::vector<std::string> pieces;
    while (!bytes.empty()) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceAt(bytes, 0, c);
        if (length == 0)
            pieces.push_back(escape("\\x%02X", static_cast<unsigned char>(bytes[0])));
        else if (c < 0x20 || c == 0x7F)
            pieces.push_back(escape("\\x%02X", static_cast<unsigned>(c)));
        else if ((c >= 0x80 && c <= 0x9F) || isInvisible(c))
            pieces.push_back(escape(c > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(c)));
        else
            pieces.emplace_back(bytes.substr(0, length));
        bytes.remove_prefix(length == 0 ? 1 : length);
    }
    return pieces;
}

} // namespace

std::string visibleText(std::string_view bytes) {
    std::string text;
    for (const std::string& piece : visiblePieces(bytes))
        text += piece;
    return text;
}

std::string visibleExcerpt(std::string_view bytes, std::size_t limit) {
    // A piece takes at most four bytes and shows at least one character, so the pieces of
    // this head reach past the limit whenever the text goes on after it.
    const std::string_view head = bytes.substr(0, 4 * (limit + 1));
    std::string text;
    std::size_t characters = 0;
    for (const std::string& piece : visiblePieces(head)) {
        characters += utf8Length(piece);
        if (characters > limit)
            return text + "\u2026";
        text += piece;
    }
    return text;
}

} // namespace ovrinda
