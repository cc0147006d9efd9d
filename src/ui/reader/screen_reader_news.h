// SPDX-License-Identifier: GPL-3.0-or-later
// The news a handler leaves for a screen reader. Qt 6.4 has no announcement, and a reader
// hears a change of a label elsewhere in the window only when it looks there. What it does
// speak as soon as it appears is an object of the notification role: so the news of a
// shown window is a notification, an invisible one, shown anew for each piece of news after
// what the reader says of the focus. A dialog, which has nothing to focus here, takes the
// news as its description, which a reader speaks when the dialog opens.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace ovrinda::ui {

class ScreenReaderNews : public QObject {
public:
    // The notification is a child of `client`, the window's client area; a dialog has none.
    ScreenReaderNews(QWidget* window, QWidget* client);
    // The empty text only takes the last news off.
    void announce(const QString& text);

private:
    QWidget* window_;
    QWidget* notice_; // null in a dialog
};

// Installs the notifications' interface; once, after the application object is made, as
// `installClientAccessible`.
void installNewsAccessible();

} // namespace ovrinda::ui
