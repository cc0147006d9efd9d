// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, the three windows (Num first, then Acerca and Estadisticas,
// hidden), the game that writes their captions and states, then the main window's one
// showing and the event loop until it closes.
#include "reader/accessible_interfaces.h"
#include "application_start.h"
#include "font_config_warm_up.h"
#include "help_window.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "qt_dialogs.h"
#include "qt_windows.h"
#include "startup_style.h"

#include <QAccessible>
#include <QApplication>

#include <csignal>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    // One heap for every thread: the fonts' thread below would otherwise keep an arena of
    // its own, a quarter of a megabyte resident for the whole game, for one short task.
    mallopt(M_ARENA_MAX, 1);
    // --help, --version and the options the game does not take, answered without a window.
    if (const int status = ovrinda::answerCommandLine(argc, argv, OVRINDA_VERSION); status >= 0)
        return status;
    // Under a file-size limit a write then fails with EFBIG ("Disk full") instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // Started by the launcher: the data folder, checked and entered before any window. A
    // start from the desktop's menu has no terminal, so a refusal is also shown in a box.
    if (const std::optional<std::string> refusal =
            ovrinda::startInDataFolder({OVRINDA_PROGRAM_SUBDIR, OVRINDA_SHARE_SUBDIR})) {
        ovrinda::ui::showRefusedStart(argc, argv, *refusal);
        return 1;
    }
    // No title of our own: the boxes carry the program file's name, as Qt takes it.
    const std::unique_ptr<QApplication> app = ovrinda::ui::openApplication(argc, argv);
    ovrinda::ui::installAccessibleInterfaces();
    // Qt connects the screen reader's bridge to the session bus on the first question about
    // accessibility, which the first list box would ask: asked now, the wait on the bus (and
    // on dbus-launch where no session has one) is spent loading the fonts on their thread.
    ovrinda::ui::FontConfigWarmUp fonts;
    QAccessible::isActive();
    // Before the windows exist, so no widget needs a change of language.
    ovrinda::ui::loadToolkitTranslations(QLocale::system());
    fonts.wait();
    app->setStyle(new ovrinda::ui::StartupStyle);

    // The help document, the statistics file and the pictures are found relative to the
    // working directory.
    ovrinda::GameFiles files;

    ovrinda::ui::QtDialogs dialogs;
    ovrinda::ClockRandomSource random;
    ovrinda::ui::HelpWindow help;
    ovrinda::ui::QtProgram program(dialogs, random, help, files);
    // The help opens beside the main window, at the section of the language checked in
    // the menu, and closes with the program.
    help.attach(&program.num.window,
                [&form = program.num.form] { return ovrinda::ui::helpSectionFor(form); });

    // Its show handler loads the background picture; a failure is reported and the
    // window opens black.
    program.num.window.show();
    return app->exec();
}
