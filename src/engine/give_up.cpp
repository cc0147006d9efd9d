// SPDX-License-Identifier: GPL-3.0-or-later
// Giving up: a quit is counted first; only when the file took it does the game end.
#include "game.h"

namespace ovrinda {

void Game::Abandonar1Click() {
    countOutcome(mode().quitLine);
    hideReveal();
    num_.sunumero1.setText("");
    num_.Button1.setEnabled(false);
    enableScoreFields(false);
    unlockMenu();
    num_.Button3.setEnabled(false);
    num_.Button8.setEnabled(false);
    num_.minumer1.setEnabled(false);
    num_.ListBox3.removeItem(0);
    num_.muertu.setText("");
    num_.heritu.setText("");
    enableOptions(true);
    showMessage(texts::quit);
}

} // namespace ovrinda
