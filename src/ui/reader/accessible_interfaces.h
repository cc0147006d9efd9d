// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own accessible interfaces: the client areas, the menus' lists, the news
// and the statistics table, as screen readers see them.
#pragma once

namespace ovrinda::ui {

// Installs all of them, in the order their factories must be asked; once, right after the
// application object is made. The program and the Qt tests both start with this.
void installAccessibleInterfaces();

} // namespace ovrinda::ui
