// SPDX-License-Identifier: GPL-3.0-or-later
#include "client_accessible.h"

#include "ui/widget_properties.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

namespace ovrinda::ui {

namespace {

bool isDecoration(const QWidget* widget) {
    return widget->property(properties::decoration).toBool();
}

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
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(spoken().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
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

// A reader that looked at a control while its window was hidden (a caption that a language
// switch rewrote tells it of a new name) keeps that control as not visible: Qt tells it that
// the control shows when the window comes, never that it is visible, and Orca's flat review
// leaves out what is not both. Each showing of the client area drops its controls'
// interfaces, so a reader asks their state anew, under new names.
class FreshOnShow : public QObject {
public:
    explicit FreshOnShow(QWidget* client) : QObject(client) { client->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !QAccessible::isActive())
            return false;
        QAccessibleInterface* client = QAccessible::queryAccessibleInterface(watched);
        std::vector<QAccessible::Id> made;
        for (int k = 0; client && k < client->childCount(); ++k)
            if (QAccessibleInterface* child = client->child(k))
                made.push_back(QAccessible::uniqueId(child));
        for (const QAccessible::Id id : made)
            QAccessible::deleteAccessibleInterface(id);
        return false;
    }
};

// Asked with the most derived class that has a meta object: "QWidget" for the client area.
QAccessibleInterface* clientAccessible(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->property(properties::clientArea).toBool())
        return new ClientAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installClientAccessible() {
    QAccessible::installFactory(clientAccessible);
}

void setDecoration(QWidget* widget, bool decoration) {
    widget->setProperty(properties::decoration, decoration);
}

void markClientArea(QWidget* client) {
    client->setProperty(properties::clientArea, true);
    new FreshOnShow(client);
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(client);
    if (made && !dynamic_cast<ClientAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace ovrinda::ui
