// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_reader_news.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace ovrinda::ui {

namespace {

// Nothing to see and nothing to focus: a reader finds it, a player does not.
class Notice : public QWidget {
public:
    explicit Notice(QWidget* client) : QWidget(client) {
        setObjectName(QStringLiteral("ScreenReaderNews"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
};

QAccessibleInterface* newsAccessible(const QString&, QObject* object) {
    if (auto* notice = dynamic_cast<Notice*>(object))
        return new NoticeAccessible(notice);
    return nullptr;
}

} // namespace

ScreenReaderNews::ScreenReaderNews(QWidget* window, QWidget* client)
    : QObject(window), window_(window),
      notice_(qobject_cast<QDialog*>(window) ? nullptr : new Notice(client)) {}

void ScreenReaderNews::announce(const QString& text) {
    if (!notice_) {
        window_->setAccessibleDescription(text);
        return;
    }
    // A reader speaks a notification when it appears: hidden, renamed, shown again.
    notice_->hide();
    notice_->setAccessibleName(text);
    if (!text.isEmpty())
        notice_->show();
}

void installNewsAccessible() {
    QAccessible::installFactory(newsAccessible);
}

} // namespace ovrinda::ui
