// SPDX-License-Identifier: GPL-3.0-or-later
// The settings that live only in the menu's check marks, read where a handler needs them:
// the digit mode and the language.
#pragma once

#include "digit_mode.h"
#include "forms.h"
#include "texts.h"

namespace ovrinda {

// The Options item of the n-digit mode, in any window struct that names the items.
template <class Form> auto& digitModeItem(Form& form, int n) {
    return n == 4 ? form.N4Cifras1 : n == 5 ? form.N5Cifras1 : form.N6Cifras1;
}

// The mode whose item is checked, testing N4Cifras1, N5Cifras1, N6Cifras1 in this order.
const DigitMode& checkedDigitMode(const MainForm& main);

// English when Ingles1 is checked and Espanol1 is not, else Spanish. The language commands
// keep exactly one of the two checked.
Language currentLanguage(const MainForm& main);

} // namespace ovrinda
