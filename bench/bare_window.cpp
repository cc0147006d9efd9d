// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up race: the least a Qt Widgets program does to show a window of
// the game's size. Whatever the game takes beyond this is its own. With --text the window
// holds one line of text, which brings in what any text costs (Fontconfig, a font, shaping)
// and the bare window never loads.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstring>

int main(int argc, char** argv) {
    const bool withText = argc == 2 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    if (withText)
        window.setCentralWidget(new QLabel(QStringLiteral("Ovrinda v 3.1")));
    window.resize(600, 362);
    window.show();
    return app.exec();
}
