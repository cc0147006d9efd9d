// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace ovrinda::ui {

FontConfigWarmUp::FontConfigWarmUp() : loader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    wait();
}

void FontConfigWarmUp::wait() {
    if (loader_.joinable())
        loader_.join();
}

} // namespace ovrinda::ui
