// SPDX-License-Identifier: GPL-3.0-or-later
// The list boxes' rows, drawn by their columns. A row's text is the game's padded text (what
// a screen reader and the tests read); its fields, the runs of non-blanks, are each drawn
// right-aligned at the point where that text ends them in the layout's font. In that font
// (Liberation Sans, or another of the layout's families) this is where the whole text would be
// drawn, to the pixel; in another font every field still ends where its column ends, under its
// heading, however wide the font's blanks and digits are, and stays inside the box.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <utility>

namespace ovrinda::ui {

// Rows of a fixed height, as the list boxes were drawn with, drawn by columns.
class ColumnRowDelegate : public QStyledItemDelegate {
public:
    // `layoutFamilies`: the families of the layout's font, whose own advances place the
    // fields when the font in use is one of them.
    ColumnRowDelegate(QStringList layoutFamilies, QObject* parent)
        : QStyledItemDelegate(parent), layoutFamilies_(std::move(layoutFamilies)) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QStringList layoutFamilies_;
};

} // namespace ovrinda::ui
