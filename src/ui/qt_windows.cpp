// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_windows.h"

#include "engine/wiring.h"

namespace ovrinda::ui {

// Joins the game to its windows. The forms and the dispatcher are members declared before `game`,
// so they exist when the game is built on them, and the handlers are connected last, once there is
// a game to pass. Each `attach` hands a dialog's deferred controls their widgets.
QtProgram::QtProgram(Dialogs& dialogs, RandomSource& random, HelpViewer& help, GameFiles files)
    : dispatcher(dialogs), game(std::make_unique<Game>(num.form, estadisticas.form, acerca.form,
                                                       dialogs, random, help, std::move(files))) {
    connectHandlers(*game, num.form, estadisticas.form, acerca.form, dispatcher);
}

// One name gives both the member and the string looked up, so the two cannot drift apart.
#define OVRINDA_ATTACH_LABEL(name) name.attach(namedChild<QLabel>(dialog.client(), #name));

void QtEstadisticas::attach(TEstadisticas& dialog) {
    Estadisticas.attach(&dialog, dialog.client());
    Image1.attach(namedChild<QLabel>(dialog.client(), "Image1"));
    OVRINDA_STATS_LABELS(OVRINDA_ATTACH_LABEL)
}

void QtAcerca::attach(TAcerca& dialog) {
    Acerca.attach(&dialog, dialog.client());
    Image1.attach(namedChild<QLabel>(dialog.client(), "Image1"));
    Image2.attach(namedChild<QLabel>(dialog.client(), "Image2"));
    OVRINDA_ABOUT_LABELS(OVRINDA_ATTACH_LABEL)
}

} // namespace ovrinda::ui
