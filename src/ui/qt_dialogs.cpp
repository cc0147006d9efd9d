#include "qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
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

void showBox(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, owner());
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
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(defaultText));
    if (box.exec() != QDialog::Accepted)
        return "";
    return box.textValue().toStdString();
}

} // namespace ovrinda::ui
