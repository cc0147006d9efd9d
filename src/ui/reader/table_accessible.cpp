// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_accessible.h"

#include "ui/widget_properties.h"

#include "ui/control_layout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

namespace ovrinda::ui {

namespace {

// Presents a client widget as a table to screen readers and lets the arrow keys move through its
// cells. `speakAsTable` looks the cells up by name, stores them row by row with the column count
// as properties of the client, sets the Tab order and starts a `CellWalk`. `TableAccessible` keeps
// no copy but reads those properties on each call, and the factory knows a table by the column
// property. Throughout, the cell at a row and column has the index row * columns + column.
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

    // The count comes from the stored list, so other child widgets of the client are not reported.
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
        // The column needs its own check: in a table of three columns, row 0 and column 3 would
        // give index 3, which is the first cell of row 1.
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
    // No columns means no rows, which also avoids a division by zero. Only full rows count: seven
    // cells in three columns make two rows.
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
    // The widget test comes before the cast below. It is the presence of the property that counts,
    // not its value.
    if (object && object->isWidgetType() && object->property(properties::tableColumns).isValid())
        return new TableAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// The arrows go from cell to cell of the table, stopping at its edges.
class CellWalk : public QObject {
public:
    // The client owns the walk, which so lives as long as the client does. The window is looked up
    // once, here, so the client must already be inside its final window or the showing of that
    // window goes unseen.
    CellWalk(QWidget* client, QObjectList cells, int columns)
        : QObject(client), cells_(std::move(cells)), columns_(columns) {
        for (QObject* cell : cells_)
            cell->installEventFilter(this);
        client->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every showing starts at the first cell.
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !cells_.isEmpty())
            static_cast<QWidget*>(cells_.front())->setFocus(Qt::OtherFocusReason);
        // A Show event leaves here too, unconsumed, so the window still handles it after the focus
        // has been set.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the numeric pad carry the keypad flag and are let through; with Shift, Ctrl or
        // Alt held the key is left to the widget.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The window is watched as well, but is no cell, so keys sent to it give -1 and pass on.
        const int index = static_cast<int>(cells_.indexOf(watched));
        if (index < 0)
            return false;
        // With nine cells in three columns, index 7 is row 2, column 1: Up goes to 4, Left to 6,
        // Right to 8, and Down stays at 7 as there is no row 3.
        const int row = index / columns_;
        const int column = index % columns_;
        const int rows = static_cast<int>(cells_.size()) / columns_;
        int to = -1;
        switch (key->key()) {
        case Qt::Key_Up:
            to = row > 0 ? index - columns_ : index;
            break;
        case Qt::Key_Down:
            to = row + 1 < rows ? index + columns_ : index;
            break;
        case Qt::Key_Left:
            to = column > 0 ? index - 1 : index;
            break;
        case Qt::Key_Right:
            to = column + 1 < columns_ ? index + 1 : index;
            break;
        default:
            return false;
        }
        // At an edge the target is the cell itself. The key is consumed all the same, so it cannot
        // move the focus in some other way.
        static_cast<QWidget*>(cells_.at(to))->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QObjectList cells_;
    int columns_;
};

} // namespace

void installTableAccessible() {
    QAccessible::installFactory(tableAccessible);
}

// The named controls must exist by now, and their names must come row by row. Each call adds
// another `CellWalk` to the client.
void speakAsTable(QWidget* client, std::span<const char* const> cells, int columns) {
    QObjectList values;
    for (const char* name : cells)
        values << namedChild<QWidget>(client, name);
    // Both properties have to be set before the interface is queried at the end, or the factory
    // would not take the client for a table.
    client->setProperty(properties::tableCells, QVariant::fromValue(values));
    client->setProperty(properties::tableColumns, columns);
    // Each cell takes the focus, so a reader says it; Tab goes down the columns, one after
    // the other, as the window's description reads them, and the arrows across the grid.
    for (QObject* cell : values)
        static_cast<QWidget*>(cell)->setFocusPolicy(Qt::StrongFocus);
    const int rows = columns > 0 ? static_cast<int>(values.size()) / columns : 0;
    QWidget* previous = nullptr;
    // Columns form the outer loop, so six cells in three columns are chained as 0, 3, 1, 4, 2, 5.
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            auto* cell = static_cast<QWidget*>(values.at(row * columns + column));
            if (previous)
                QWidget::setTabOrder(previous, cell);
            previous = cell;
        }
    new CellWalk(client, values, columns);
    // A listening reader may have had the client area's interface made already.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(client);
    // Qt would go on handing out the cached interface of another type. Once it is deleted, the
    // next query asks the factories again, which gives a table only if `installTableAccessible`
    // has run.
    if (made && !dynamic_cast<TableAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace ovrinda::ui
