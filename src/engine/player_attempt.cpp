#include "game.h"

namespace ovrinda {

void Game::Button3Click() {}

} // namespace ovrinda
