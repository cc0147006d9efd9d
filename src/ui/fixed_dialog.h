// A secondary window: a dialog frame of a fixed size with a close box only, at a fixed
// place on the screen, black under its controls. Only the close box closes it.
#pragma once

#include <QDialog>

namespace ovrinda::ui {

class FixedDialog : public QDialog {
public:
    FixedDialog(QWidget* owner, QSize clientSize, QPoint outerTopLeft);

    QWidget* client() const { return client_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* client_;
};

} // namespace ovrinda::ui
