// SPDX-License-Identifier: GPL-3.0-or-later
// The client area of a window as a screen reader sees it: its controls without the
// decorations, so that a background picture or a divider is not announced as an unnamed
// control.
#pragma once

class QWidget;

namespace ovrinda::ui {

// Installs the client areas' interface; once, after the application object is made (Qt asks
// the factory installed last first, and QApplication installs the widgets' own).
void installClientAccessible();

// Leaves `widget` out of its client area's tree, or puts it back.
void setDecoration(QWidget* widget, bool decoration);

// Makes `client` a client area, called from its constructor. An interface that a listening
// reader had Qt make for it while it was still a plain QWidget is dropped; it would stay
// cached in place of the client's own. Each showing has a reader ask its controls' state anew.
void markClientArea(QWidget* client);

} // namespace ovrinda::ui
