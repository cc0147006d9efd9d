// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_frame.h"

#include <QWidget>

namespace ovrinda::ui {

Qt::WindowFlags frameFlags(FrameKind kind) {
    const Qt::WindowFlags common =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (kind == FrameKind::Main)
        return Qt::Window | common | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    return Qt::Dialog | common;
}

void placeFrameAt(QWidget* window, QPoint outerTopLeft) {
    // The captions written since the window was built may have changed its size.
    window->ensurePolished();
    window->adjustSize();
    window->move(outerTopLeft);
}

} // namespace ovrinda::ui
