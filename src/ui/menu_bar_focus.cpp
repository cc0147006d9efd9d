// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_bar_focus.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace ovrinda::ui {

namespace {

class MenuBarFocus : public QObject {
public:
    MenuBarFocus(QMenuBar* bar, QWidget* controls) : QObject(bar), bar_(bar), controls_(controls) {
        bar->installEventFilter(this);
        // What had the focus in the bar's window before the bar took it: a control, or the
        // window itself (null here), which holds it when no control may.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now != bar_ && now->window() == bar_->window())
                last_ = controls_->isAncestorOf(now) ? now : nullptr;
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The bar handles the key first; what it left is looked at once it has.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            QTimer::singleShot(0, this, &MenuBarFocus::giveBackIfLeft);
        return false;
    }

private:
    // A bar with the focus but no entry highlighted and no menu open has been left.
    void giveBackIfLeft() {
        if (!bar_->hasFocus() || bar_->activeAction() || QApplication::activePopupWidget())
            return;
        if (last_ && last_->isEnabled() && last_->isVisible())
            last_->setFocus(Qt::MenuBarFocusReason);
        else
            bar_->window()->setFocus(Qt::MenuBarFocusReason);
    }

    QMenuBar* bar_;
    QWidget* controls_;
    QPointer<QWidget> last_;
};

} // namespace

void returnFocusFromMenuBar(QMenuBar* bar, QWidget* controls) {
    new MenuBarFocus(bar, controls);
}

} // namespace ovrinda::ui
