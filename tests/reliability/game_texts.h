// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the game may put in a message box or the error box, for tests that drive the
// program at random and must tell the game's own texts from anything else.
#pragma once

#include "engine/digit_mode.h"
#include "engine/texts.h"
#include "platform/utf8.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace ovrinda::test {

// N different digits 0..8, N the digits of a mode: the computer's number as a loss message
// ends with it.
inline bool isComputerNumber(const std::string& digits) {
    if (std::none_of(std::begin(digitModes), std::end(digitModes),
                     [&](const DigitMode& m) { return m.n == static_cast<int>(digits.size()); }))
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '8')
            return false;
        if (digits.find(digits[i], i + 1) != std::string::npos)
            return false;
    }
    return true;
}

// A message of the game in the given language; the two loss prefixes are followed by the
// computer's number.
inline bool isGameMessage(const std::string& message, Language language) {
    for (const Text& text : texts::wholeMessages)
        if (message == text.in(language))
            return true;
    for (const Text& prefix : {texts::lostPrefix, texts::lostPrefixLowerCase}) {
        const std::string start = prefix.in(language);
        if (message.starts_with(start) && isComputerNumber(message.substr(start.size())))
            return true;
    }
    return false;
}

// The text that a conversion error box names, when `box` is one.
inline std::optional<std::string> conversionErrorText(const std::string& box) {
    static const std::string end = "' is not a valid integer value.";
    if (box.size() < 1 + end.size() || box[0] != '\'' || !box.ends_with(end))
        return std::nullopt;
    return box.substr(1, box.size() - 1 - end.size());
}

// "\x7F", "\uFEFF", ...: how an error box shows one byte or character that would not show.
inline bool isEscapedCharacter(const std::string& text) {
    const auto hexDigits = [&text](std::size_t from) {
        return text.find_first_not_of("0123456789ABCDEF", from) == std::string::npos;
    };
    return (text.size() == 4 && text.starts_with("\\x") && hexDigits(2)) ||
           (text.size() == 6 && text.starts_with("\\u") && hexDigits(2)) ||
           (text.size() == 10 && text.starts_with("\\U") && hexDigits(2));
}

// The error boxes of the statistics file, as the error box shows them.
inline bool isFileErrorBox(const std::string& box) {
    return box == "File not found." || box == "File access denied." || box == "Disk full." ||
           box.starts_with("I/O error: ");
}

// The error boxes of a picture that cannot be loaded from one of `paths`.
inline bool isPictureErrorBox(const std::string& box, const std::vector<std::string>& paths) {
    if (box == "Bitmap image is not valid.")
        return true;
    for (const std::string& path : paths)
        if (box == "Cannot open file " + path + ".")
            return true;
    return false;
}

} // namespace ovrinda::test
