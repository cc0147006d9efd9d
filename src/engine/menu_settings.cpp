// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_settings.h"

namespace ovrinda {

const DigitMode& checkedDigitMode(const MainForm& main) {
    for (const DigitMode& m : digitModes)
        if (digitModeItem(main, m).checked())
            return m;
    return std::end(digitModes)[-1];
}

Language currentLanguage(const MainForm& main) {
    return main.Ingles1.checked() && !main.Espanol1.checked() ? Language::English
                                                              : Language::Spanish;
}

} // namespace ovrinda
