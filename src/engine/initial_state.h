// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the main window's controls and menu before the first game.
#pragma once

#include "forms.h"

namespace ovrinda {

void writeInitialState(MainForm& form);

} // namespace ovrinda
