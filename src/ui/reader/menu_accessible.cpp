// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_accessible.h"

#include "ui/widget_properties.h"

#include "ui/qt_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace ovrinda::ui {

namespace {

// Gives screen readers their view of popup menus that carry a mark, and of the items in them.
// `markMenu` and `setMenuItemKind` only leave properties on the menu and its actions; when Qt asks
// for an interface, `menuAccessible` reads the mark and makes one for the list or for a single
// item. List and item then reach each other through `queryAccessibleInterface`, so Qt's cache
// holds one interface per object. Because of that cache a menu has to be marked before it is first
// queried, while an item's kind is read anew on each call and may be set later.
QMenu* markedMenuOf(const QAction* item) {
    // An action can sit in several widgets at once, a bar and a list for example, so owners that
    // are not marked menus are passed over and the first marked one wins.
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner);
            menu && menu->property(properties::accessibleMenu).toBool())
            return menu;
    return nullptr;
}

// An action is no widget, so the place, window and highlight of an item are taken from its menu.
// Either object may be deleted while a reader still holds this interface; the guarded pointers
// then turn null and `isValid()` turns false.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* item) : menu_(menu), item_(item) {}

    bool isValid() const override { return menu_ && item_; }
    QObject* object() const override { return item_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return withoutMnemonics(item_->text());
        if (t == QAccessible::Accelerator)
            return item_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        // The geometry is relative to the menu and a reader expects screen coordinates, so the
        // corner is mapped and the size kept.
        const QRect box = menu_->actionGeometry(item_);
        return {menu_->mapToGlobal(box.topLeft()), box.size()};
    }

    QAccessible::Role role() const override {
        // A kind outside the named cases also leaves the switch and is spoken as a plain menu
        // item.
        switch (kind()) {
        case MenuKind::Radio:
            return QAccessible::RadioButton;
        case MenuKind::Check:
            return QAccessible::CheckBox;
        case MenuKind::Plain:
        case MenuKind::BarEntry:
            break;
        }
        return QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        // With the menu or the action gone, only the invalid flag is set, as the lines below use
        // both.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.disabled = !item_->isEnabled();
        // An action's own flag does not tell whether its list is open, so an item of a closed list
        // is reported invisible too.
        s.invisible = !item_->isVisible() || !menu_->isVisible();
        s.focused = menu_->activeAction() == item_;
        s.active = s.focused;
        s.selectable = true;
        s.selected = s.focused;
        // The check mark is the one truth: an unchecked choice is still one that can be made.
        s.checkable = kind() == MenuKind::Radio || kind() == MenuKind::Check;
        s.checked = item_->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The caller gets a bare pointer, so the cast must first pick the action base, which lies
        // at another address than the object's first base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A disabled item ignores the request. The highlight moves before the trigger, so
        // `state()` already reports this item as focused while its handlers run.
        if (name == pressAction() && isValid() && item_->isEnabled()) {
            menu_->setActiveAction(item_);
            item_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // A plain command until said otherwise.
    MenuKind kind() const {
        // An unset property must be caught here, since `toInt()` would make 0 of it and so pick
        // whichever kind has that value.
        const QVariant kind = item_->property(properties::menuItemKind);
        return kind.isValid() ? static_cast<MenuKind>(kind.toInt()) : MenuKind::Plain;
    }

    QPointer<QMenu> menu_;
    QPointer<QAction> item_;
};

// The children are the menu's actions in their own order, and `child` and `indexOfChild` index the
// same list, so they agree. Separators count as well; leaving them out in one method alone would
// shift the indexes.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> items = menu()->actions();
        if (index < 0 || index >= items.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(items.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        // A child whose object is no action casts to null, which is not in the list, and so gives
        // -1.
        return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    // The list belongs to its bar entry, as the stock list does.
    QAccessibleInterface* parent() const override {
        // The entry's interface is not made by this factory, which declines actions that open a
        // menu. Where nobody else makes one, the widget's usual parent is used.
        if (QAction* entry = menu()->menuAction())
            if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(entry))
                return item;
        return QAccessibleWidget::parent();
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

QAccessibleInterface* menuAccessible(const QString&, QObject* object) {
    if (auto* menu = qobject_cast<QMenu*>(object);
        menu && menu->property(properties::accessibleMenu).toBool())
        return new MenuAccessible(menu);
    // An action with a submenu is left out here. Returning null lets Qt go on to other factories.
    if (auto* item = qobject_cast<QAction*>(object))
        if (QMenu* menu = markedMenuOf(item); menu && !item->menu())
            return new MenuItemAccessible(menu, item);
    return nullptr;
}

} // namespace

void installMenuAccessible() {
    QAccessible::installFactory(menuAccessible);
}

void markMenu(QMenu* menu) {
    menu->setProperty(properties::accessibleMenu, true);
}

void setMenuItemKind(QAction* item, MenuKind kind) {
    item->setProperty(properties::menuItemKind, static_cast<int>(kind));
}

} // namespace ovrinda::ui
