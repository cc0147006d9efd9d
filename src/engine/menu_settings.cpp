// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_settings.h"

namespace ovrinda {

const DigitMode& checkedDigitMode(const MainForm& main) {
    // A reference, not a copy: the loop recognises the last mode by its address, and the caller
    // receives an element of digitModes itself, which must not be empty.
    const DigitMode& last = std::end(digitModes)[-1];
    for (const DigitMode& m : digitModes)
        if (&m != &last && digitModeItem(main, m).checked())
            return m;
    return last;
}

Language currentLanguage(const MainForm& main) {
    return main.Ingles1.checked() && !main.Espanol1.checked() ? Language::English
                                                              : Language::Spanish;
}

} // namespace ovrinda
