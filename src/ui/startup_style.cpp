// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace ovrinda::ui {

namespace {

// A standard icon of a style, asked from the style the first time it is needed.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : style_(style), which_(which), direction_(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    // Even a question about sizes needs the real icon, so it loads it.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // A copy made after loading shares the loaded icon; one made before asks the style for itself
    // later.
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    // Asks the style once and keeps the answer, even an empty one. If the style is destroyed
    // before the first use, the icon stays empty.
    const QIcon& icon() {
        if (!loaded_ && style_) {
            QStyleOption option;
            option.direction = direction_;
            icon_ = style_->standardIcon(which_, &option);
            loaded_ = true;
        }
        return icon_;
    }

    // Becomes null when the style is destroyed, which `icon` checks before asking it.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    bool loaded_ = false;
    QIcon icon_;
};

} // namespace

QIcon StartupStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Settled now, since both pointers may be gone by the first drawing: the option's direction
    // wins, then the widget's, then the application's.
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    // The QIcon owns the engine. It must ask the base style: asking this one would give another
    // deferred icon, whose drawing would defer again without end.
    return QIcon(new DeferredStandardIcon(baseStyle(), icon, direction));
}

} // namespace ovrinda::ui
