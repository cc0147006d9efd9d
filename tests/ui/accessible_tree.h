// SPDX-License-Identifier: GPL-3.0-or-later
// A window's accessibility interfaces as a screen reader walks them.
#pragma once

#include <QAccessible>
#include <QList>

class QWidget;

namespace ovrinda::test {

// Every interface under `root`, depth first, in the order a reader walks them.
QList<QAccessibleInterface*> accessibleTree(QAccessibleInterface* root);

// The same, from the window's own interface.
QList<QAccessibleInterface*> accessibleTree(QWidget& window);

} // namespace ovrinda::test
