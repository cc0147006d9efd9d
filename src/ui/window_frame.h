// SPDX-License-Identifier: GPL-3.0-or-later
// The frames the program's windows ask the window manager for, and their fixed places.
#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

namespace ovrinda::ui {

enum class FrameKind {
    Main,  // title bar with system menu, minimize and close; no maximize
    Dialog // dialog frame with a close box only
};

// The frame is fixed in size: a window manager that honours the size hints offers no
// resizing and no maximize.
Qt::WindowFlags frameFlags(FrameKind kind);

// Puts the window's outer top-left corner, title bar included, at `outerTopLeft`; called
// by the window just before each showing. Qt asks the window manager for the frame's
// place (north-west gravity) only when the move comes before the native window is made
// and the window's size does not change after it, so the size is settled first.
void placeFrameAt(QWidget* window, QPoint outerTopLeft);

} // namespace ovrinda::ui
