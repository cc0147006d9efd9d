// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_config_warm_up.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace ovrinda::ui {

// Qt's font database may be used from any thread; its list of fonts is made once, for all.
FontConfigWarmUp::FontConfigWarmUp()
    : loader_([] {
          FcInit();
          QFontDatabase::families();
      }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    wait();
}

void FontConfigWarmUp::wait() {
    if (loader_.joinable())
        loader_.join();
}

} // namespace ovrinda::ui
