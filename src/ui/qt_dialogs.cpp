// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>

namespace ovrinda::ui {

namespace {

// The window a box belongs to: an open modal window, else the active one, else the
// main window (the show handler of the main window runs before it is active).
QWidget* owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

// Texts may quote a file's content; Qt would take one that looks like markup for rich text
// and load the pictures it names.
void showBox(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QApplication::applicationName(), QString(), QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.exec();
}

} // namespace

void QtDialogs::showMessage(const std::string& text) {
    showBox(QMessageBox::NoIcon, text);
}

void QtDialogs::showError(const std::string& text) {
    showBox(QMessageBox::Critical, text);
}

std::string QtDialogs::inputBox(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) {
    QInputDialog box(owner());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(caption));
    // The box offers no text format of its own: its prompt is its one label, made plain
    // before it holds the prompt.
    box.setLabelText(QString());
    if (auto* label = box.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(defaultText));
    // As large as its prompt and field need, and no larger: the other boxes are not
    // resizable either. Its layout is made when it is first measured.
    box.adjustSize();
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (box.exec() != QDialog::Accepted)
        return "";
    return box.textValue().toStdString();
}

void QtDialogs::showBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    // The handler does not return to the event loop while it waits: the pointer changes now.
    QApplication::sync();
}

} // namespace ovrinda::ui
