// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_order_label.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace ovrinda::ui {
namespace {

bool isExplicitDirection(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Inside a left-to-right override every character counts as left-to-right, marks too; the
// controls that would open an override of their own draw nothing anyway and are left out.
QString inStoredOrder(const QString& text) {
    QString drawn = QChar(0x202D); // LEFT-TO-RIGHT OVERRIDE
    for (const QChar c : text)
        if (!isExplicitDirection(c))
            drawn += c;
    return drawn + QChar(0x202C); // POP DIRECTIONAL FORMATTING
}

// Draws the label's plain text as QLabel would, in stored order; the background is already
// drawn by then.
class StoredOrderPainter : public QObject {
public:
    explicit StoredOrderPainter(QLabel* label) : QObject(label), label_(label) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label_ || event->type() != QEvent::Paint)
            return false;
        QPainter painter(label_);
        label_->style()->drawItemText(
            &painter, label_->contentsRect(),
            QStyle::visualAlignment(label_->layoutDirection(), label_->alignment()),
            label_->palette(), label_->isEnabled(), inStoredOrder(label_->text()),
            label_->foregroundRole());
        return true;
    }

private:
    QLabel* label_;
};

} // namespace

void showInStoredOrder(QLabel* label) {
    new StoredOrderPainter(label);
}

} // namespace ovrinda::ui
