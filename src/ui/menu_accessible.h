// SPDX-License-Identifier: GPL-3.0-or-later
// The drop-down lists of a menu bar as a screen reader sees them: items that exclude each
// other are radio buttons and items that are turned on and off are check boxes, so that a
// reader says which is chosen. Qt 6.4 has no role of a check or radio menu item, and its
// own list interface counts only children of role menu item, so both are our own. Qt
// still draws the tick marks.
#pragma once

class QAction;
class QMenu;

namespace ovrinda::ui {

enum class MenuItemKind { Command, Choice, Switch };

// Installs the interface of the lists marked by `markMenu`; once, after the application
// object is made, as `installClientAccessible`.
void installMenuAccessible();

// The list takes our interface, and each of its items is spoken as the kind given here
// (a command until said otherwise).
void markMenu(QMenu* menu);
void setMenuItemKind(QAction* item, MenuItemKind kind);

} // namespace ovrinda::ui
