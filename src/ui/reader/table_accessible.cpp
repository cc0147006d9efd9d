// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_accessible.h"

#include "ui/widget_properties.h"

#include "ui/control_layout.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ovrinda::ui {

namespace {

QObjectList cellsOf(const QWidget* client) {
    return client->property(properties::tableCells).value<QObjectList>();
}

// The cells are the table's children, row by row; nothing in it is selected or selectable.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QWidget* client) : QAccessibleWidget(client, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return static_cast<int>(cellsOf(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QObjectList cells = cellsOf(widget());
        if (index < 0 || index >= cells.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(cells.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(cellsOf(widget()).indexOf(child->object())) : -1;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return child(row * columnCount() + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    int columnCount() const override {
        return widget()->property(properties::tableColumns).toInt();
    }
    QString rowDescription(int) const override { return {}; }
    int rowCount() const override { return columnCount() > 0 ? childCount() / columnCount() : 0; }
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
};

QAccessibleInterface* tableAccessible(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->property(properties::tableColumns).isValid())
        return new TableAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installTableAccessible() {
    QAccessible::installFactory(tableAccessible);
}

void speakAsTable(QWidget* client, std::span<const char* const> cells, int columns) {
    QObjectList values;
    for (const char* name : cells)
        values << namedChild<QWidget>(client, name);
    client->setProperty(properties::tableCells, QVariant::fromValue(values));
    client->setProperty(properties::tableColumns, columns);
    // A listening reader may have had the client area's interface made already.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(client);
    if (made && !dynamic_cast<TableAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace ovrinda::ui
