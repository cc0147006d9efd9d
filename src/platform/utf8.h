// Texts cross the windowing layer as UTF-8. The game counts and compares typed
// characters, not bytes, so a typed "ñ" is one character as the user sees it.
#pragma once

#include <string>
#include <vector>

namespace ovrinda {

// The characters of a UTF-8 text, each as its own UTF-8 string. Invalid bytes come
// out one byte per character.
std::vector<std::string> utf8Characters(const std::string& text);

std::size_t utf8Length(const std::string& text);

// The UTF-8 encoding of one code point.
std::string utf8Encode(char32_t codePoint);

// The code point of one character as utf8Characters gives it; a lone invalid byte stands
// for itself.
char32_t utf8Decode(const std::string& character);

} // namespace ovrinda
