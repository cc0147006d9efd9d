// SPDX-License-Identifier: GPL-3.0-or-later
// The settings that live only in the menu's check marks, read where a handler needs them:
// the digit mode and the language.
#pragma once

#include "digit_mode.h"
#include "forms.h"
#include "texts.h"

#include <stdexcept>
#include <string_view>

namespace ovrinda {

// The Options item of a digit mode.
template <class Form> auto& digitModeItem(Form& form, const DigitMode& mode) {
    return menuItemNamed(form, mode.menuItem);
}
template <class Form> auto& digitModeItem(Form& form, int n) {
    return digitModeItem(form, digitModeFor(n));
}

// The mode whose item is checked, testing the items in the order of the menu. The last
// mode needs no mark: it is the one read when no other mode's item is checked. The
// handlers keep exactly one checked.
const DigitMode& checkedDigitMode(const MainForm& main);

// English when Ingles1 is checked and Espanol1 is not, else Spanish. The language commands
// keep exactly one of the two checked.
Language currentLanguage(const MainForm& main);

} // namespace ovrinda
