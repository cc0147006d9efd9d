// SPDX-License-Identifier: GPL-3.0-or-later
#include "client_accessible.h"

#include "control_layout.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ovrinda::ui {

namespace {

constexpr char decorationProperty[] = "ovrindaDecoration";
constexpr char cellsProperty[] = "ovrindaTableCells";
constexpr char columnsProperty[] = "ovrindaTableColumns";

bool isDecoration(const QWidget* widget) {
    return widget->property(decorationProperty).toBool();
}

class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(QWidget* client, QAccessible::Role role = QAccessible::Client)
        : QAccessibleWidget(client, role) {}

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

// A grid of values, row by row; each value's name already says its column and row. A
// reader reads no label inside a table as loose text of its window.
class TableAccessible : public ClientAccessible, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QWidget* client) : ClientAccessible(client, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return ClientAccessible::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(cells().at(row * columnCount() + column));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    int columnCount() const override { return widget()->property(columnsProperty).toInt(); }
    QString rowDescription(int) const override { return {}; }
    int rowCount() const override {
        return columnCount() > 0 ? static_cast<int>(cells().size()) / columnCount() : 0;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QObjectList cells() const { return widget()->property(cellsProperty).value<QObjectList>(); }
};

// Asked with the most derived class that has a meta object: "QWidget" for the client area.
QAccessibleInterface* clientAccessible(const QString&, QObject* object) {
    if (auto* client = dynamic_cast<BlackClient*>(object)) {
        if (client->property(columnsProperty).isValid())
            return new TableAccessible(client);
        return new ClientAccessible(client);
    }
    return nullptr;
}

} // namespace

void installClientAccessible() {
    QAccessible::installFactory(clientAccessible);
}

void setDecoration(QWidget* widget, bool decoration) {
    widget->setProperty(decorationProperty, decoration);
}

void speakAsTable(QWidget* client, std::span<const char* const> cells, int columns) {
    QObjectList values;
    for (const char* name : cells)
        values << namedChild<QWidget>(client, name);
    client->setProperty(cellsProperty, QVariant::fromValue(values));
    client->setProperty(columnsProperty, columns);
    forgetEarlyInterface(client);
}

void forgetEarlyInterface(QWidget* client) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(client);
    if (made &&
        (!dynamic_cast<ClientAccessible*>(made) ||
         (client->property(columnsProperty).isValid() && !dynamic_cast<TableAccessible*>(made))))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace ovrinda::ui
