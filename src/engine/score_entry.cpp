#include "game.h"

namespace ovrinda {

void Game::Button1Click() {}

} // namespace ovrinda
