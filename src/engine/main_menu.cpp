// SPDX-License-Identifier: GPL-3.0-or-later
// The menu table, beside the handlers it names, and its checks: a table that breaks one
// does not build.
#include "main_menu.h"

#include "forms.h"
#include "game.h"

#include <stdexcept>
#include <utility>

namespace ovrinda {
namespace {

template <void (Game::*handler)()> void runs(Game& game) {
    (game.*handler)();
}
template <int n> void choosesMode(Game& game) {
    game.chooseDigitMode(digitModeFor(n));
}

using enum MenuKind;

// F5 is not used. The Options list opens with the digit modes, in the order of digitModes.
// clang-format off
constexpr MenuRow rows[] = {
    {"menu",                    BarEntry, {"&Menú", "&Menu"},                        noKey, nullptr},
    {"Nuevapartida1",           Plain,    {"&Nueva partida", "&New game"},           1,  runs<&Game::Nuevapartida1Click>},
    {"Abandonar1",              Plain,    {"&Abandonar", "&Quit"},                   2,  runs<&Game::Abandonar1Click>},
    {"Estadisticas1",           Plain,    {"&Estadísticas", "&Statistics"},          3,  runs<&Game::Estadisticas1Click>},
    {"Salir1",                  Plain,    {"&Salir", "&Exit"},                       4,  runs<&Game::Salir1Click>},
    {"Opciones1",               BarEntry, {"&Opciones", "&Options"},                 noKey, nullptr},
    {"N4Cifras1",               Radio,    {"&Cuatro cifras", "&Four figures"},       6,  choosesMode<4>},
    {"N5Cifras1",               Radio,    {"Ci&nco cifras", "F&ive figures"},        7,  choosesMode<5>},
    {"N6Cifras1",               Radio,    {"&Seis cifras", "&Six figures"},          8,  choosesMode<6>},
    {"Comparacionauto",         Check,    {"Co&mparación automática", "&Authomatically compared"},
                                                                                     9,  runs<&Game::ComparacionautoClick>},
    {"Combinacionesrestantes1", Check,    {"Combinaciones &restantes", "&Remaining combinations"},
                                                                                     10, runs<&Game::Combinacionesrestantes1Click>},
    {"Lenguajes1",              BarEntry, {"&Lenguajes", "&Languages"},              noKey, nullptr},
    {"Espanol1",                Radio,    {"&Español", "&Spanish"},                  11, runs<&Game::Espanol1Click>},
    {"Ingles1",                 Radio,    {"&Ingles", "&English"},                   12, runs<&Game::Ingles1Click>},
    {"Ayuda1",                  BarEntry, {"&Ayuda", "&Help"},                       noKey, nullptr},
    {"Ayuda2",                  Plain,    {"&Contenido", "&Contents"},               noKey, runs<&Game::Ayuda2Click>},
    {"Acercade1",               Plain,    {"Acerca &de...", "&About"},               noKey, runs<&Game::Acercade1Click>},
};
// clang-format on

constexpr const MenuRow& rowNamed(std::string_view name) {
    for (const MenuRow& row : rows)
        if (name == row.name)
            return row;
    throw std::invalid_argument("no menu row of this name");
}

// The table holds the window's items, each once, in the order the window lists them.
constexpr bool rowsAreTheWindowsItems() {
    std::string_view items[] = {
#define OVRINDA_ITEM_NAME(item) #item,
        OVRINDA_NUM_MENU(OVRINDA_ITEM_NAME)
#undef OVRINDA_ITEM_NAME
    };
    if (std::size(items) != std::size(rows))
        return false;
    for (std::size_t i = 0; i < std::size(items); ++i)
        if (items[i] != rows[i].name)
            return false;
    return true;
}
static_assert(rowsAreTheWindowsItems(), "the menu table must list the window's items in order");

// A bar entry has no key; the bar starts with an entry. (Whether a handler is null cannot
// be asked at compile time under UndefinedBehaviorSanitizer: that is connectHandlers' check.)
constexpr bool rowsAreWellFormed() {
    for (const MenuRow& row : rows)
        if (row.kind == BarEntry && row.functionKey != noKey)
            return false;
    return std::size(rows) > 0 && rows[0].kind == BarEntry;
}
static_assert(rowsAreWellFormed());

// Each key is one of F1..F12 and no two items share one.
constexpr bool keysAreDistinctFunctionKeys() {
    bool taken[lastFunctionKey + 1] = {};
    for (const MenuRow& row : rows) {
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
    return ((rowNamed(digitModes[mode].menuItem).kind == Radio &&
             rowNamed(digitModes[mode].menuItem).click == &choosesMode<digitModes[mode].n>)&&...);
}
static_assert(modesHaveTheirItems(std::make_index_sequence<std::size(digitModes)>{}),
              "each digit mode needs the radio item that chooses it");

} // namespace

std::span<const MenuRow> mainMenu() {
    return rows;
}

const MenuRow& menuRowNamed(std::string_view name) {
    return rowNamed(name);
}

} // namespace ovrinda
