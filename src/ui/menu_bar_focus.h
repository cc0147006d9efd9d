// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a menu bar with the keyboard gives the focus back to the control that had it. Qt
// does so only when the bar was entered with Alt alone: after Alt+letter and Esc the bar
// keeps the focus, and what is typed next goes nowhere.
#pragma once

class QMenuBar;
class QWidget;

namespace ovrinda::ui {

// `controls` holds the controls of the bar's window; the one that had the focus before the bar
// gets it back, where it is still enabled and visible, or else the window itself, as when the
// window itself had it.
void returnFocusFromMenuBar(QMenuBar* bar, QWidget* controls);

} // namespace ovrinda::ui
