// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic properties that the Qt side sets on its widgets and actions so that another
// part of it, above all an accessible interface's factory, finds them later. Each is set
// through the function named beside it and read only by that function's file; no other
// property of ours exists, and none is written by hand elsewhere.
#pragma once

namespace ovrinda::ui::properties {

// A picture or bevel left out of what a reader finds (`setDecoration`, client_accessible).
inline constexpr char decoration[] = "ovrindaDecoration";
// A window's client area, spoken without its decorations (`markClientArea`).
inline constexpr char clientArea[] = "ovrindaClientArea";
// The labels whose captions name a control, as a QObjectList (`nameControls`, control_layout).
inline constexpr char namedBy[] = "ovrindaNamedBy";
// How far a label's caption may reach, in its window's client area, and its layout font's
// pixel size (`buildControls`, `fitCaption`).
inline constexpr char captionRoom[] = "ovrindaCaptionRoom";
inline constexpr char captionPixelSize[] = "ovrindaCaptionPixelSize";
// A menu's list that takes our interface (`markMenu`, menu_accessible).
inline constexpr char accessibleMenu[] = "ovrindaAccessibleMenu";
// A menu item's MenuKind as an int (`setMenuItemKind`).
inline constexpr char menuItemKind[] = "ovrindaMenuItemKind";
// A client area spoken as a table: its cells as a QObjectList and its number of columns
// (`speakAsTable`, table_accessible).
inline constexpr char tableCells[] = "ovrindaTableCells";
inline constexpr char tableColumns[] = "ovrindaTableColumns";

} // namespace ovrinda::ui::properties
