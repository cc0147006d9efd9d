// SPDX-License-Identifier: GPL-3.0-or-later
// A secondary window: a dialog frame of a fixed size with a close box only, at a fixed
// place on the screen, black under its controls. The close box and Esc close it.
#pragma once

#include <QDialog>

namespace ovrinda::ui {

class FixedDialog : public QDialog {
public:
    FixedDialog(QWidget* owner, QSize clientSize, QPoint outerTopLeft);

    QWidget* client() const { return client_; }

    // Each showing puts the frame back at its place, where it was laid out, not centred over
    // its owner.
    void setVisible(bool visible) override;

private:
    QWidget* client_;
    QPoint outerTopLeft_;
};

} // namespace ovrinda::ui
