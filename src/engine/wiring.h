// SPDX-License-Identifier: GPL-3.0-or-later
// Connects every event of the three windows to its handler, each run through the error
// dispatcher. The Qt program and the tests wire the game the same way.
#pragma once

#include "forms.h"
#include "game.h"
#include "platform/error_dispatcher.h"

namespace ovrinda {

void connectHandlers(Game& game, MainForm& main, StatsForm& stats, AboutForm& about,
                     ErrorDispatcher& dispatcher);

} // namespace ovrinda
