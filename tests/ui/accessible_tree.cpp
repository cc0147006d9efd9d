// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_tree.h"

#include <QWidget>

namespace ovrinda::test {

// Each call puts its root first, then appends every child's complete list, so a childless root
// yields just itself.
QList<QAccessibleInterface*> accessibleTree(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> all{root};
    // Null children are skipped because the recursive call dereferences its root at once.
    for (int k = 0; k < root->childCount(); ++k)
        if (QAccessibleInterface* child = root->child(k))
            all << accessibleTree(child);
    return all;
}

QList<QAccessibleInterface*> accessibleTree(QWidget& window) {
    return accessibleTree(QAccessible::queryAccessibleInterface(&window));
}

} // namespace ovrinda::test
