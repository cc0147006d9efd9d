// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the menu table: a table that breaks one does not build.
#include "main_menu.h"

#include "forms.h"

#include <utility>

namespace ovrinda {
namespace {

// The table holds the window's items, each once, in the order the window lists them.
constexpr bool rowsAreTheWindowsItems() {
    std::string_view items[] = {
#define OVRINDA_ITEM_NAME(item) #item,
        OVRINDA_NUM_MENU(OVRINDA_ITEM_NAME)
#undef OVRINDA_ITEM_NAME
    };
    if (std::size(items) != std::size(mainMenu))
        return false;
    for (std::size_t i = 0; i < std::size(items); ++i)
        if (items[i] != mainMenu[i].name)
            return false;
    return true;
}
static_assert(rowsAreTheWindowsItems(), "the menu table must list the window's items in order");

// A bar entry has no key; the bar starts with an entry. (Whether a handler is null cannot
// be asked at compile time under UndefinedBehaviorSanitizer: that is connectHandlers' check.)
constexpr bool rowsAreWellFormed() {
    for (const MenuRow& row : mainMenu)
        if (row.kind == BarEntry && row.functionKey != noKey)
            return false;
    return std::size(mainMenu) > 0 && mainMenu[0].kind == BarEntry;
}
static_assert(rowsAreWellFormed());

// Each key is one of F1..F12 and no two items share one.
constexpr bool keysAreDistinctFunctionKeys() {
    bool taken[lastFunctionKey + 1] = {};
    for (const MenuRow& row : mainMenu) {
        if (row.functionKey == noKey)
            continue;
        if (row.functionKey < 1 || row.functionKey > lastFunctionKey || taken[row.functionKey])
            return false;
        taken[row.functionKey] = true;
    }
    return true;
}
static_assert(keysAreDistinctFunctionKeys(), "menu keys must be distinct, F1 to F12");

// Each digit mode is chosen by a radio item, the one that chooses that mode.
template <std::size_t... mode> constexpr bool modesHaveTheirItems(std::index_sequence<mode...>) {
    return (
        (menuRowNamed(digitModes[mode].menuItem).kind == Radio &&
         menuRowNamed(digitModes[mode].menuItem).click == &choosesMode<digitModes[mode].n>)&&...);
}
static_assert(modesHaveTheirItems(std::make_index_sequence<std::size(digitModes)>{}),
              "each digit mode needs the radio item that chooses it");

} // namespace
} // namespace ovrinda
