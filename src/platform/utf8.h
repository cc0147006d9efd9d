// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cross the windowing layer as UTF-8. The game counts and compares typed
// characters, not bytes, so a typed "ñ" is one character as the user sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovrinda {

// The characters of a UTF-8 text, each as its own UTF-8 string. A byte that does not
// start a well-formed sequence (shortest form, no surrogate, at most U+10FFFF) comes out
// as a character of its own.
std::vector<std::string> utf8Characters(const std::string& text);

std::size_t utf8Length(const std::string& text);

// The length of the well-formed UTF-8 sequence at `i` of `text`, with its code point in
// `codePoint`; 0 when the byte there starts none.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i, char32_t& codePoint);

// The UTF-8 encoding of one code point.
std::string utf8Encode(char32_t codePoint);

// The code point of one character as utf8Characters gives it; a lone invalid byte stands
// for itself.
char32_t utf8Decode(const std::string& character);

// The code points of a text as a user would read it: well-formed UTF-8 as UTF-8, and
// every other byte as the Windows-1252 character it is in an 8-bit file (Latin-1 where
// Windows-1252 leaves a byte undefined). So a Latin-1 "caf\xe9" reads "café".
std::u32string decodeUtf8OrWindows1252(const std::string& text);

} // namespace ovrinda
