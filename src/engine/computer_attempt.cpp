#include "game.h"

namespace ovrinda {

void Game::Button8Click() {}

} // namespace ovrinda
