#include "game.h"

namespace ovrinda {

void Game::Nuevapartida1Click() {}

} // namespace ovrinda
