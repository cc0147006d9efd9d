// SPDX-License-Identifier: GPL-3.0-or-later
// The main window `Num`: the two notebooks over the background picture, the entry
// fields and buttons of both halves, and the menu. It only lays the controls out; their
// captions and states are written by the game, which reaches them through QtNum.
#pragma once

#include "control_layout.h"
#include "engine/digit_mode.h"
#include "engine/main_menu.h"

#include <QMainWindow>

namespace ovrinda::ui {

// Fn, for n from 1 to lastFunctionKey.
inline Qt::Key functionKey(int n) {
    static_assert(Qt::Key_F1 + lastFunctionKey - 1 == Qt::Key_F12);
    return static_cast<Qt::Key>(Qt::Key_F1 + n - 1);
}

// The function key that checks a digit mode's item.
inline Qt::Key functionKeyOf(const DigitMode& mode) {
    return functionKey(menuRowNamed(mode.menuItem).functionKey);
}

class TNum : public QMainWindow {
public:
    TNum();

    // The controls in the order in which they are laid on the window.
    static std::span<const ControlSpec> controlLayout();

    // The 600 x 343 area below the menu bar that holds the controls.
    QWidget* client() const { return client_; }

    // Each showing puts the frame back at its place.
    void setVisible(bool visible) override;

private:
    void buildMenu();
    void setFocusOrder();

    QWidget* client_;
};

} // namespace ovrinda::ui
