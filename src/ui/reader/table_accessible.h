// SPDX-License-Identifier: GPL-3.0-or-later
// A grid of values as a screen reader's table: rows and columns of cells, each cell a
// control whose name already says its column and its row. A reader reads no label inside a
// table as loose text of its window, so a window that is only a table (the statistics) is
// read by its description when it opens, and cell by cell on request.
#pragma once

#include <span>

class QWidget;

namespace ovrinda::ui {

// Installs the tables' interface; once, after the application object is made and after
// `installClientAccessible`, whose client areas it takes over where they are tables.
void installTableAccessible();

// `client` is spoken as a table of the named controls, row by row, in `columns` columns.
// Each control takes the focus, in the order of the columns for Tab and across the grid for
// the arrows, so a reader can go from one to another after the window has said them all.
void speakAsTable(QWidget* client, std::span<const char* const> cells, int columns);

} // namespace ovrinda::ui
