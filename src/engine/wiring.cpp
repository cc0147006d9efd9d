// SPDX-License-Identifier: GPL-3.0-or-later
#include "wiring.h"

#include "main_menu.h"
#include "menu_settings.h"

#include <stdexcept>
#include <string>

namespace ovrinda {

// Attaches the game's methods to the events of the three windows, all through the error
// dispatcher. Fixed controls are wired one by one, menu items from the rows of mainMenu(). The
// handlers refer to the game, so it must live as long as events can arrive.
void connectHandlers(Game& game, MainForm& m, StatsForm& s, AboutForm& a, ErrorDispatcher& d) {
    auto click = [&](auto method) { return d.guard([&game, method] { (game.*method)(); }); };
    // A key handler takes an argument, so it calls run itself at each key; the method is captured
    // by value because this parameter is gone by then.
    auto keyPress = [&](void (Game::*method)(char32_t)) {
        return [&game, &d, method](char32_t key) { d.run([&] { (game.*method)(key); }); };
    };

    m.Num.setShowHandler(click(&Game::FormShow));
    m.minumer1.setKeyPressHandler(keyPress(&Game::minumer1KeyPress));
    m.sunumero1.setKeyPressHandler(keyPress(&Game::sunumero1KeyPress));
    m.muertu.setKeyPressHandler(keyPress(&Game::muertuKeyPress));
    m.heritu.setKeyPressHandler(keyPress(&Game::herituKeyPress));
    m.Button3.setClickHandler(click(&Game::Button3Click));
    m.Button7.setClickHandler(click(&Game::Button7Click));
    m.Button8.setClickHandler(click(&Game::Button8Click));
    m.Button1.setClickHandler(click(&Game::Button1Click));

    for (const MenuRow& row : mainMenu()) {
        if (row.kind == MenuKind::BarEntry)
            continue;
        // A menu item without a handler stops the wiring here, not at the first click.
        if (!row.click)
            throw std::logic_error(std::string("no handler for the menu item ") + row.name);
        menuItemNamed(m, row.name).setClickHandler(d.guard([&game, click = row.click] {
            click(game);
        }));
    }

    s.Estadisticas.setShowHandler(click(&Game::EstadisticasButton1Click));
    a.Acerca.setShowHandler(click(&Game::AcercaFormShow));
}

} // namespace ovrinda
