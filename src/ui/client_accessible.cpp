// SPDX-License-Identifier: GPL-3.0-or-later
#include "client_accessible.h"

#include "control_layout.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ovrinda::ui {

namespace {

constexpr char decorationProperty[] = "ovrindaDecoration";

// A widget that was never marked has no such property, and the invalid QVariant reads as false, so
// it stays in the tree.
bool isDecoration(const QWidget* widget) {
    return widget->property(decorationProperty).toBool();
}

// Count, lookup and index all go through spoken(), so an index means the same child in each of
// them until the children or their marks change.
class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(QWidget* client) : QAccessibleWidget(client, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(spoken().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = spoken();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // An interface may have no object, or one that is not a widget; both are turned away
        // before the cast below.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(spoken().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    // Built anew at each call, so a changed decoration mark counts from the next question on.
    QList<QWidget*> spoken() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !isDecoration(child))
                children.append(child);
        }
        return children;
    }
};

// Asked with the most derived class that has a meta object: "QWidget" for the client area.
QAccessibleInterface* clientAccessible(const QString&, QObject* object) {
    if (auto* client = dynamic_cast<BlackClient*>(object))
        return new ClientAccessible(client);
    return nullptr;
}

} // namespace

void installClientAccessible() {
    QAccessible::installFactory(clientAccessible);
}

void setDecoration(QWidget* widget, bool decoration) {
    widget->setProperty(decorationProperty, decoration);
}

// Qt caches one interface per object. One made before the factory could recognise the client, as
// while only its QWidget base exists, would stay in use; once it is deleted, the next query asks
// the factories again.
void forgetEarlyInterface(QWidget* client) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(client);
    if (made && !dynamic_cast<ClientAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace ovrinda::ui
