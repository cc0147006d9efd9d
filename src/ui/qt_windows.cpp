// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_windows.h"

#include "engine/wiring.h"

namespace ovrinda::ui {

QtProgram::QtProgram(Dialogs& dialogs, RandomSource& random, HelpViewer& help, GameFiles files)
    : dispatcher(dialogs), game(std::make_unique<Game>(num.form, estadisticas.form, acerca.form,
                                                       dialogs, random, help, std::move(files))) {
    // The windows are declared before `game`, so the forms exist when Game receives them;
    // connecting comes last because it needs the finished game and the dispatcher.
    connectHandlers(*game, num.form, estadisticas.form, acerca.form, dispatcher);
}

} // namespace ovrinda::ui
