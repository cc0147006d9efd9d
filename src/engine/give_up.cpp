#include "game.h"

namespace ovrinda {

void Game::Abandonar1Click() {}

} // namespace ovrinda
