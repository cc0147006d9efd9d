// SPDX-License-Identifier: GPL-3.0-or-later
// The drop-down lists of a menu bar as a screen reader sees them: items that exclude each
// other are radio buttons and items that are turned on and off are check boxes, so that a
// reader says which is chosen. Qt 6.4 has no role of a check or radio menu item, and its
// own list interface counts only children of role menu item, so both are our own. Qt
// still draws the tick marks.
#pragma once

#include "engine/main_menu.h"

class QAction;
class QMenu;

namespace ovrinda::ui {

// Installs the interface of the lists marked by `markMenu`; once, after the application
// object is made, as `installClientAccessible`.
void installMenuAccessible();

// The list takes our interface, and each of its items is spoken as the kind of its row in
// the menu table: a radio item as a radio button, a check item as a check box, any other as
// a command (also until said otherwise).
void markMenu(QMenu* menu);
void setMenuItemKind(QAction* item, MenuKind kind);

} // namespace ovrinda::ui
