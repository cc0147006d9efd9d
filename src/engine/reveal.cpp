#include "game.h"

namespace ovrinda {

void Game::Button7Click() {}

} // namespace ovrinda
