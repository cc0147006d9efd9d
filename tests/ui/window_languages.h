// SPDX-License-Identifier: GPL-3.0-or-later
// The game's two languages as a parameter of the tests that draw its windows in each: the
// suffix of the pictures taken and the menu key that switches to the language.
#pragma once

#include <Qt>
#include <gtest/gtest.h>

#include <string>

namespace ovrinda::test {

struct WindowLanguage {
    const char* suffix;
    Qt::Key key; // F11 or F12
};

inline auto bothWindowLanguages() {
    return ::testing::Values(WindowLanguage{"es", Qt::Key_F11}, WindowLanguage{"en", Qt::Key_F12});
}

inline std::string windowLanguageName(const ::testing::TestParamInfo<WindowLanguage>& info) {
    return info.param.suffix;
}

} // namespace ovrinda::test
