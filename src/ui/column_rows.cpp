// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_rows.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace ovrinda::ui {

namespace {

constexpr int rowHeight = 13;

// Liberation Sans's advances in 2048ths of the em (those of Arial, which the layout's
// bitmap font matched): a blank, and a digit, which every other character is taken for.
constexpr double blankAdvance = 569.0 / 2048;
constexpr double digitAdvance = 1139.0 / 2048;

struct Field {
    int from, to; // of the row's text, `to` past the end
};

std::vector<Field> fieldsOf(const QString& text) {
    std::vector<Field> fields;
    for (int k = 0; k < text.size(); ++k) {
        if (text[k] == QLatin1Char(' '))
            continue;
        if (k == 0 || text[k - 1] == QLatin1Char(' '))
            fields.push_back({k, k});
        fields.back().to = k + 1;
    }
    return fields;
}

// One line of `text` in `font`, laid out as the style lays an item's text out.
struct Line {
    Line(const QString& text, const QFont& font) : layout(text, font) {
        layout.beginLayout();
        line = layout.createLine();
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
    }
    QTextLayout layout;
    QTextLine line;
};

// Where each field of `text` ends, from the text's start, in the layout's font.
std::vector<qreal> layoutEnds(const QString& text, const std::vector<Field>& fields,
                              const QFont& font, const QStringList& layoutFamilies) {
    std::vector<qreal> ends;
    if (layoutFamilies.contains(QFontInfo(font).family())) {
        const Line whole(text, font);
        for (const Field& field : fields)
            ends.push_back(whole.line.cursorToX(field.to));
        return ends;
    }
    const qreal em = QFontInfo(font).pixelSize();
    qreal x = 0;
    int k = 0;
    for (const Field& field : fields) {
        for (; k < field.to; ++k)
            x += em * (text[k] == QLatin1Char(' ') ? blankAdvance : digitAdvance);
        ends.push_back(x);
    }
    return ends;
}

} // namespace

QSize ColumnRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
}

void ColumnRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The row's box as the style draws it, without its text.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    item.text = text;

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textBox = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                              .adjusted(margin, 0, -margin, 0);
    const std::vector<Field> fields = fieldsOf(text);
    const std::vector<qreal> ends = layoutEnds(text, fields, item.font, layoutFamilies_);

    // Each field right-aligned at its end, apart from the one before it by a blank, and not
    // before the box's left edge (its margin may be used): in a font whose digits are wider
    // than the layout's, the computer's attempt box is as wide as six of them.
    std::deque<Line> lines; // laid-out texts stay where they are made
    std::vector<qreal> starts;
    const qreal blank = QFontMetricsF(item.font).horizontalAdvance(QLatin1Char(' '));
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const Field& field = fields[k];
        lines.emplace_back(text.mid(field.from, field.to - field.from), item.font);
        qreal start = ends[k] - lines.back().line.naturalTextWidth();
        if (k > 0)
            start = std::max(start, starts[k - 1] + lines[k - 1].line.naturalTextWidth() + blank);
        starts.push_back(std::max(start, qreal(item.rect.left() + 1 - textBox.left())));
    }
    QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(item.rect);
    painter->setPen(item.palette.color(group, QPalette::Text));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const qreal height = std::ceil(lines[k].line.height());
        const qreal top = textBox.top() + std::floor((textBox.height() - height) / 2);
        lines[k].layout.draw(painter, QPointF(textBox.left() + starts[k], top));
    }
    painter->restore();
}

} // namespace ovrinda::ui
