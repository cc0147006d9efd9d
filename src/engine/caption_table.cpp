// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_table.h"

#include "game.h"
#include "main_menu.h"
#include "menu_settings.h"

namespace ovrinda {

// Each row holds a reference to a live control, so the result must not outlive the three forms.
// That reference also makes rows copyable but not assignable, which rules out sorting or erasing
// in the vector.
std::vector<CaptionRow> captionTable(MainForm& m, StatsForm& s, AboutForm& a) {
    std::vector<CaptionRow> rows = {
        {m.Label15, {"Intento", "Trial"}},
        {m.Label12, {"Números", "Numbers"}},
        {m.Label16, {"Muertos", "Deaths"}},
        {m.Label18, {"Heridos", "Wounds"}},
        {m.Label1, {"Intento", "Trial"}},
        {m.Label5, {"Números", "Numbers"}},
        {m.Label17, {"Muertos", "Deaths"}},
        {m.Label19, {"Heridos", "Wounds"}},
        {m.Label3, {"¿Cual es mi número?", "Which is my number?"}},
        {m.Label14, {"¿Cual es tu número?", "Which is your number?"}},
        {m.Label4, {"¿Es este tu número?", "Is this your number?"}},
        {m.Label6, {"Nº de muertos:", "Nº of deaths:"}},
        {m.Label7, {"Nº de heridos:", "Nº of wounds:"}},
        {m.Label20,
         {"Usa ésta libreta para calcular mi número", "Use this notebook to figure out my number"}},
        {m.Label21,
         {"En ésta libreta el PC calculará tu número", "Here the PC will figure out your number"}},
        {m.Num, {"Ovrinda v 3.1", "Ovrinda v 3.1"}},
        {s.Estadisticas, {"Estadísticas", "Statistics"}},
        {a.Acerca, {"Acerca de...", "About"}},
    };
    // A column's heading comes first, then the values whose n equals the column's; a value
    // matching no column gets no row. The event's number indexes statsEventCaptions, so the enum
    // and that array must keep the same order.
    for (const StatsColumn& column : statsColumns) {
        rows.push_back({statsLabelNamed(s, column.heading), column.caption});
        for (const StatsValue& value : statsValues)
            if (value.n == column.n)
                rows.push_back({statsLabelNamed(s, value.nameLabel),
                                statsEventCaptions[static_cast<int>(value.event)]});
    }
    // The list type is spelled out because nested braces give the loop nothing to deduce it from.
    for (const CaptionRow& row : std::initializer_list<CaptionRow>{
             {a.Label2, {"Ovrinda", "Ovrinda"}},
             {a.Label5, {"Versión 3.1", "Version 3.1"}},
             {a.Label7, {"Junio 2000", "June 2000"}},
             {a.Label3, {"Equipo de Ovrinda", "The Ovrinda team"}},
             {m.Button3, {"&Introducir", "&Enter"}},
             {m.Button7, {"&Introducir", "&Enter"}},
             {m.Button8, {"&Calcular", "&Calculate"}},
             {m.Button1, {"&Introducir", "&Enter"}},
         })
        rows.push_back(row);
    for (const MenuRow& row : mainMenu())
        rows.push_back({menuItemNamed(m, row.name), row.caption});
    return rows;
}

// Overwrites whatever the listed controls show, including captions set by hand since the last
// call.
void Game::writeCaptions(Language language) {
    for (const CaptionRow& row : captionTable(num_, stats_, about_))
        row.control.setCaption(row.caption.in(language));
}

void Game::writeInitialCaptions() {
    writeCaptions(Language::Spanish);
    // Must follow writeCaptions, whose table row would put "&Introducir" back. The ampersand here
    // marks the n instead of the I, and the next writeCaptions call, in either language, replaces
    // it.
    num_.Button7.setCaption("I&ntroducir");
    about_.Label4.setCaption(aboutContactLine);
    about_.Label8.setCaption(aboutWebLine);
}

} // namespace ovrinda
