// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's texts (support/menu_texts.h) as the Qt tests read them.
#pragma once

#include "support/menu_texts.h"

#include <QString>

namespace ovrinda::test {

// A caption as a reader speaks it: without the accelerator's &.
inline QString spokenCaption(const char* caption) {
    return QString::fromUtf8(caption).remove(QLatin1Char('&'));
}

} // namespace ovrinda::test
