// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu, written once: a row per bar entry and per item, in the order of
// the bar and its lists, with its captions, its function key, whether it carries a check
// mark and the handler its click runs. The Qt menu, the captions, the kinds a screen reader
// is told and the wiring of the clicks derive from it; main_menu.cpp refuses at compile time
// a table that differs from the window's list of items (forms.h).
#pragma once

#include "game.h"
#include "texts.h"

#include <stdexcept>
#include <string_view>

namespace ovrinda {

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

template <void (Game::*handler)()> void runs(Game& game) {
    (game.*handler)();
}
template <int n> void choosesMode(Game& game) {
    game.chooseDigitMode(digitModeFor(n));
}

using enum MenuKind;

// F5 is not used. The Options list opens with the digit modes, in the order of digitModes.
// clang-format off
inline constexpr MenuRow mainMenu[] = {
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

// The row of the item or bar entry of this name; std::invalid_argument when there is none.
constexpr const MenuRow& menuRowNamed(std::string_view name) {
    for (const MenuRow& row : mainMenu)
        if (name == row.name)
            return row;
    throw std::invalid_argument("no menu row of this name");
}

} // namespace ovrinda
