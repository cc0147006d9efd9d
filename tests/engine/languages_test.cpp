// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"
#include "support/menu_texts.h"

#include <stdexcept>
#include <string_view>

namespace ovrinda::test {
namespace {

// Every fixed caption of the three windows in both languages, written out here apart
// from the game's own table; the menu's are support/menu_texts.h's.
struct CaptionText {
    // Selects the form in captioned(): "Num" and "Estadisticas" are matched by content, and a row
    // with any other name is looked up in the About window.
    const char* window;
    const char* control; // the window's own caption: the window's name
    const char* spanish;
    const char* english;
};

// A control name is unique only within its window: Label1 is "Intento" in Num but "JUEGO CON 4
// CIFRAS" in Estadisticas, so a row is found by both names together. A row whose two texts are
// equal, such as the title, checks that a switch leaves that text standing.
const CaptionText captionTexts[] = {
    {"Num", "Label15", "Intento", "Trial"},
    {"Num", "Label12", "Números", "Numbers"},
    {"Num", "Label16", "Muertos", "Deaths"},
    {"Num", "Label18", "Heridos", "Wounds"},
    {"Num", "Label1", "Intento", "Trial"},
    {"Num", "Label5", "Números", "Numbers"},
    {"Num", "Label17", "Muertos", "Deaths"},
    {"Num", "Label19", "Heridos", "Wounds"},
    {"Num", "Label3", "¿Cual es mi número?", "Which is my number?"},
    {"Num", "Label14", "¿Cual es tu número?", "Which is your number?"},
    {"Num", "Label4", "¿Es este tu número?", "Is this your number?"},
    {"Num", "Label6", "Nº de muertos:", "Nº of deaths:"},
    {"Num", "Label7", "Nº de heridos:", "Nº of wounds:"},
    {"Num", "Label20", "Usa ésta libreta para calcular mi número",
     "Use this notebook to figure out my number"},
    {"Num", "Label21", "En ésta libreta el PC calculará tu número",
     "Here the PC will figure out your number"},
    {"Num", "Num", "Ovrinda v 3.1", "Ovrinda v 3.1"},
    {"Estadisticas", "Estadisticas", "Estadísticas", "Statistics"},
    {"Acerca", "Acerca", "Acerca de...", "About"},
    {"Estadisticas", "Label1", "JUEGO CON 4 CIFRAS", "GAME WITH 4 FIGURES"},
    {"Estadisticas", "Label3", "Partidas jugadas:", "Games played:"},
    {"Estadisticas", "Label4", "Partidas ganadas:", "Games won:"},
    {"Estadisticas", "Label5", "Partidas perdidas:", "Games lost:"},
    {"Estadisticas", "Label6", "Empates:", "Draws:"},
    {"Estadisticas", "Label19", "Abandonos:", "Quits:"},
    {"Estadisticas", "Label2", "JUEGO CON 5 CIFRAS", "GAME WITH 5 FIGURES"},
    {"Estadisticas", "Label7", "Partidas jugadas:", "Games played:"},
    {"Estadisticas", "Label8", "Partidas ganadas:", "Games won:"},
    {"Estadisticas", "Label9", "Partidas perdidas:", "Games lost:"},
    {"Estadisticas", "Label10", "Empates:", "Draws:"},
    {"Estadisticas", "Label21", "Abandonos:", "Quits:"},
    {"Estadisticas", "Label23", "JUEGO CON 6 CIFRAS", "GAME WITH 6 FIGURES"},
    {"Estadisticas", "Label24", "Partidas jugadas:", "Games played:"},
    {"Estadisticas", "Label25", "Partidas ganadas:", "Games won:"},
    {"Estadisticas", "Label26", "Partidas perdidas:", "Games lost:"},
    {"Estadisticas", "Label27", "Empates:", "Draws:"},
    {"Estadisticas", "Label28", "Abandonos:", "Quits:"},
    {"Acerca", "Label2", "Ovrinda", "Ovrinda"},
    {"Acerca", "Label5", "Versión 3.1", "Version 3.1"},
    {"Acerca", "Label7", "Junio 2000", "June 2000"},
    {"Acerca", "Label3", "Equipo de Ovrinda", "The Ovrinda team"},
    {"Num", "Button3", "&Introducir", "&Enter"},
    {"Num", "Button7", "&Introducir", "&Enter"},
    {"Num", "Button8", "&Calcular", "&Calculate"},
    {"Num", "Button1", "&Introducir", "&Enter"},
};

// The control of that name in the in-memory window of that name.
Captioned& captioned(MemoryProgram& program, std::string_view window, std::string_view name) {
    if (window == "Num") {
        MainForm& form = program.num.form;
        // The window's own caption goes by the window's name, so it is answered before the lists
        // of child controls.
        if (name == "Num")
            return form.Num;
        // Both lists are expanded with the same macro, which returns from this function on a match
        // and so relies on the local names `form` and `name`. A name in neither list falls through
        // to the menu items.
        OVRINDA_NUM_LABELS(OVRINDA_RETURN_IF_NAMED)
        OVRINDA_NUM_BUTTONS(OVRINDA_RETURN_IF_NAMED)
        return menuItemNamed(form, name);
    }
    if (window == "Estadisticas") {
        StatsForm& form = program.estadisticas.form;
        if (name == "Estadisticas")
            return form.Estadisticas;
        return statsLabelNamed(form, name);
    }
    // No test of the window name guards this branch: a misspelt window is searched here too, and
    // reaches the throw only if its control name is not one of this form's.
    AboutForm& form = program.acerca.form;
    if (name == "Acerca")
        return form.Acerca;
    OVRINDA_ABOUT_LABELS(OVRINDA_RETURN_IF_NAMED)
    throw std::invalid_argument("no control of this name");
}

class LanguagesTest : public GameFixture {
protected:
    // Checks every fixed caption against its text in `language`.
    void expectCaptions(Language language) {
        // Two languages only: any value but English is checked against the Spanish column.
        const bool english = language == Language::English;
        for (const CaptionText& c : captionTexts)
            EXPECT_EQ(captioned(*program, c.window, c.control).caption(),
                      english ? c.english : c.spanish)
                << c.window << "." << c.control;
        // Menu texts come from a table without window names, so the item is looked up in the main
        // form directly.
        auto expectItem = [&](const MenuText& t) {
            EXPECT_EQ(menuItemNamed(num(), t.name).caption(), english ? t.english : t.spanish)
                << t.name;
        };
        // Checks the entry's own caption as well as those of the items under it.
        for (const MenuEntryText& entry : menuTexts) {
            expectItem(entry.entry);
            for (const MenuText& item : entry.items)
                expectItem(item);
        }
    }
};

TEST_F(LanguagesTest, EveryCaptionFollowsTheLanguage) {
    // At start-up Button7's accelerator is its n; every other caption is the Spanish one.
    EXPECT_EQ(num().Button7.caption(), "I&ntroducir");
    // Brings the one differing caption in line with the table, so that the same check serves for
    // the start-up state. The switch back to Spanish further down gets no such help and must write
    // this text itself.
    num().Button7.setCaption("&Introducir");
    expectCaptions(Language::Spanish);

    // The texts the switch leaves alone: the lines the game writes, the statistics values
    // and the About window's contact lines.
    std::vector<Captioned*> untranslated = {&num().Label8, &num().Label9, &num().Label10,
                                            &program->acerca.Label4, &program->acerca.Label8};
    for (const StatsValue& value : statsValues)
        untranslated.push_back(&statsLabelNamed(program->estadisticas.form, value.valueLabel));
    // The marker is set once and read only after both switches, so a write in either direction
    // shows.
    for (Captioned* c : untranslated)
        c->setCaption("kept");

    num().Ingles1.click();
    EXPECT_TRUE(num().Ingles1.checked());
    EXPECT_FALSE(num().Espanol1.checked());
    expectCaptions(Language::English);

    num().Espanol1.click();
    expectCaptions(Language::Spanish);
    for (Captioned* c : untranslated)
        EXPECT_EQ(c->caption(), "kept");
    EXPECT_TRUE(dialogs().messages.empty());
}

// The title and the About window show the major and minor numbers of the version the
// project is built as (CMake's VERSION 3.1.0 shows as 3.1).
TEST_F(LanguagesTest, TheCaptionsNameTheBuiltVersion) {
    const std::string built = OVRINDA_VERSION;
    // Cuts at the last dot: in "3.1.0" it is at index 3, which leaves "3.1". A version of two
    // parts would lose its minor number here.
    const std::string shown = built.substr(0, built.rfind('.'));
    EXPECT_EQ(num().Num.caption(), "Ovrinda v " + shown);
    EXPECT_EQ(program->acerca.Label5.caption(), "Versión " + shown);
    num().Ingles1.click();
    EXPECT_EQ(num().Num.caption(), "Ovrinda v " + shown);
    EXPECT_EQ(program->acerca.Label5.caption(), "Version " + shown);
}

TEST_F(LanguagesTest, SwitchingDuringAGameChangesNoState) {
    // With automatic comparison off, the computer's attempt waits for the player's score after
    // Button8, so the switch happens in the middle of a turn.
    setAutoCompare(false);
    newGame();
    attempt("9876");
    num().Button8.click();
    // Gives 22 flags in a fixed order: enabled and visible for each of nine controls, then enabled
    // for four menu items. In a failed comparison, an index from 18 on is therefore a menu item.
    auto snapshot = [this] {
        std::vector<bool> flags;
        // The list's type is spelled out because the controls are of different classes, and a
        // plain braced list of their addresses would have no single type to deduce.
        for (const Control* c : std::initializer_list<const Control*>{
                 &num().minumer1, &num().Button3, &num().Button8, &num().muertu, &num().heritu,
                 &num().Button1, &num().sunumero1, &num().Button7, &num().Label14})
            flags.insert(flags.end(), {c->enabled(), c->visible()});
        for (const MemoryMenuItem* item :
             {&num().Nuevapartida1, &num().Abandonar1, &num().Estadisticas1, &num().N4Cifras1})
            flags.push_back(item->enabled());
        return flags;
    };
    const auto before = snapshot();
    const int turn = state().Turn;
    const std::string count = num().Label10.caption();
    num().Ingles1.click();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(state().Turn, turn);
    // Lines already written stay in their language until a handler writes them again.
    EXPECT_EQ(num().Label10.caption(), count);
    // Five deaths cannot fit a four-digit number, so the score is refused; the refusal shows that
    // a message raised after the switch is in the new language, though the game began in Spanish.
    score("5", "0");
    EXPECT_EQ(lastMessage(), "Non valid number of deaths.");
}

} // namespace
} // namespace ovrinda::test
