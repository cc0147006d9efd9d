// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu as the player reads it, the bar's entries and their items in order:
// captions in both languages (the & before the accelerator letter), function keys, and the
// items' states at start-up. The language, menu and accessibility tests all check the
// windows against these rows.
#pragma once

#include <initializer_list>

namespace ovrinda::test {

struct MenuText {
    const char* name;
    const char* spanish;
    const char* english;
    const char* shortcut; // "" for none; empty for a bar entry
    bool enabled;
    bool checked;
};

struct MenuEntryText {
    MenuText entry;
    std::initializer_list<MenuText> items;
};

inline const MenuEntryText menuTexts[] = {
    {{"menu", "&Menú", "&Menu", "", true, false},
     {
         {"Nuevapartida1", "&Nueva partida", "&New game", "F1", true, false},
         {"Abandonar1", "&Abandonar", "&Quit", "F2", false, false},
         {"Estadisticas1", "&Estadísticas", "&Statistics", "F3", true, false},
         {"Salir1", "&Salir", "&Exit", "F4", true, false},
     }},
    {{"Opciones1", "&Opciones", "&Options", "", true, false},
     {
         {"N4Cifras1", "&Cuatro cifras", "&Four figures", "F6", true, true},
         {"N5Cifras1", "Ci&nco cifras", "F&ive figures", "F7", true, false},
         {"N6Cifras1", "&Seis cifras", "&Six figures", "F8", true, false},
         {"Comparacionauto", "Co&mparación automática", "&Authomatically compared", "F9", true,
          true},
         {"Combinacionesrestantes1", "Combinaciones &restantes", "&Remaining combinations", "F10",
          true, true},
     }},
    {{"Lenguajes1", "&Lenguajes", "&Languages", "", true, false},
     {
         {"Espanol1", "&Español", "&Spanish", "F11", true, true},
         {"Ingles1", "&Ingles", "&English", "F12", true, false},
     }},
    {{"Ayuda1", "&Ayuda", "&Help", "", true, false},
     {
         {"Ayuda2", "&Contenido", "&Contents", "", true, false},
         {"Acercade1", "Acerca &de...", "&About", "", true, false},
     }},
};

} // namespace ovrinda::test
