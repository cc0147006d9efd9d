// Giving up: a quit is counted first; only when the file took it does the game end.
#include "game.h"

namespace ovrinda {

void Game::Abandonar1Click() {
    countOutcome(mode().quitLine);
    hideReveal();
    f_.sunumero1.setText("");
    f_.Button1.setEnabled(false);
    f_.muertu.setEnabled(false);
    f_.heritu.setEnabled(false);
    f_.Button3.setEnabled(false);
    f_.Button8.setEnabled(false);
    f_.minumer1.setEnabled(false);
    f_.ListBox3.removeItem(0);
    f_.muertu.setText("");
    f_.heritu.setText("");
    unlockMenu();
    say(texts::quit);
}

} // namespace ovrinda
