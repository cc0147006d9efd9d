#include "fixed_dialog.h"

#include "control_layout.h"

#include <QKeyEvent>

namespace ovrinda::ui {

FixedDialog::FixedDialog(QWidget* owner, QSize clientSize, QPoint outerTopLeft)
    : QDialog(owner), client_(new BlackClient(this, clientSize.width(), clientSize.height())) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
    // Placed where it was laid out, not centred over its owner.
    move(outerTopLeft);
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace ovrinda::ui
