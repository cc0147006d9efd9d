// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu, written once: a row per bar entry and per item, in the order of
// the bar and its lists, with its captions, its function key, whether it carries a check
// mark and the handler its click runs. The Qt menu, the captions, the kinds a screen reader
// is told and the wiring of the clicks derive from it; main_menu.cpp refuses at compile time
// a table that differs from the window's list of items (forms.h). The rows live there, beside
// the handlers they name, so that this header needs no Game.
#pragma once

#include "texts.h"

#include <span>
#include <string_view>

namespace ovrinda {

class Game;

enum class MenuKind {
    BarEntry, // opens the list of the items that follow it
    Plain,    // a command
    Check,    // turned on and off by its own click
    Radio,    // one of a set of which the handlers keep exactly one checked
};

// A row's function key: n is Fn.
inline constexpr int noKey = 0;
inline constexpr int lastFunctionKey = 12;

struct MenuRow {
    const char* name;
    MenuKind kind;
    Text caption;
    int functionKey;
    void (*click)(Game&); // null for a bar entry only
};

// The rows, in the order of the bar and its lists.
std::span<const MenuRow> mainMenu();

// The row of the item or bar entry of this name; std::invalid_argument when there is none.
const MenuRow& menuRowNamed(std::string_view name);

} // namespace ovrinda
