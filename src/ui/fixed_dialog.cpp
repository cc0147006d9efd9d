// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixed_dialog.h"

#include "control_layout.h"
#include "window_frame.h"

namespace ovrinda::ui {

// Builds a dialog of fixed size around a black client widget and, at each change from hidden to
// shown, puts its frame at the stored place before Qt shows it.
FixedDialog::FixedDialog(QWidget* owner, QSize clientSize, QPoint outerTopLeft)
    : QDialog(owner), client_(new BlackClient(this, clientSize.width(), clientSize.height())),
      outerTopLeft_(outerTopLeft) {
    setWindowFlags(frameFlags(FrameKind::Dialog));
    setFixedSize(clientSize);
}

void FixedDialog::setVisible(bool visible) {
    if (visible && !isVisible())
        placeFrameAt(this, outerTopLeft_);
    QDialog::setVisible(visible);
}

} // namespace ovrinda::ui
