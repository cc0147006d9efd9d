// SPDX-License-Identifier: GPL-3.0-or-later
// Every message of the game, in Spanish and English, written once. The inner double
// quotes of some messages belong to the text.
#pragma once

#include <array>

namespace ovrinda {

enum class Language { Spanish, English };

// A caption or a message in both languages.
struct Text {
    const char* spanish;
    const char* english;

    const char* in(Language language) const {
        return language == Language::English ? english : spanish;
    }
};

namespace texts {

// Options. The 5- and 6-digit messages have no English form: both languages show Spanish.
inline constexpr Text fourDigitsMode{"Modo \"4 cifras\" activado", "Four digits mode enabled"};
inline constexpr Text fiveDigitsMode{"Modo \"5 cifras\" activado", "Modo \"5 cifras\" activado"};
inline constexpr Text sixDigitsMode{"Modo \"6 cifras\" activado", "Modo \"6 cifras\" activado"};
inline constexpr Text autoCompareOn{"Modo \"comparación automática\" activado",
                                    "Authomatically compared mode enabled"};
inline constexpr Text autoCompareOff{"Modo \"comparación automática\" desactivado",
                                     "Authomatically compared mode disabled"};
inline constexpr Text remainingOn{"Modo \"combinaciones restantes\" activado",
                                  "Combinations remaining mode enabled"};
inline constexpr Text remainingOff{"Modo \"combinaciones restantes\" desactivado",
                                   "Combinations remaining mode disabled"};

// New game.
inline constexpr const char* secretBoxCaption = "Ovrinda";
inline constexpr Text secretPrompt{"Introduce tu número secreto:", "Enter your secret number:"};
inline constexpr Text invalidNumber{"Ese número no es válido", "That number is not valid"};
inline constexpr Text numbersMustDiffer{"Los números deben ser distintos.",
                                        "The numbers must be different."};
inline constexpr Text secretEntered{"Número secreto introducido: ", "Secret number entered: "};

// Notebooks.
inline constexpr Text remainingPrefix{"Número de combinaciones restantes: ",
                                      "Remaining combinations number: "};

// The computer's attempt and the end of a game.
inline constexpr Text contradiction{
    "Has introducido mal algún muerto o herido \"falseando\" el juego. Pulsa Abandonar.",
    "You entered some dead or wounded wrongly. Click on quit."};
inline constexpr Text draw{"Hemos empatado.", "We draw"};
inline constexpr Text lostPrefix{"Has perdido. Mi número era el ", "You lost. My number was "};
// The score entry's loss message in the 4-digit mode begins with a lower-case letter.
inline constexpr Text lostPrefixLowerCase{"Has perdido. Mi número era el ",
                                          "you lost. My number was "};
inline constexpr Text won{"Tu ganas. A ver si me das la revancha.", "You win. Do you dare again?."};

// Score entry.
inline constexpr Text invalidMuertos{"Ese número de muertos no es válido.",
                                     "Non valid number of deaths."};
inline constexpr Text invalidCombination{"Combinación de muertos y heridos no válido.",
                                         "Non valid combination of deaths and wounds."};
inline constexpr Text invalidHeridos{"Ese número de heridos no es válido.",
                                     "non valid number of wounds."};

// Reveal and give up.
inline constexpr Text revealRejected{
    "Ese no puede ser tu número. Si te has equivocado al meter los muertos y heridos del "
    "último intento todavia los puedes modificar.",
    "Wrong number. If you made a mistake entering deaths and wounds last time, you can still "
    "modify them."};
inline constexpr Text quit{"Has abandonado la partida", "You quit the game"};

// Screen readers: what the window shows, said as a person would say it.
inline constexpr Text playerTrial{"Intento ", "Trial "};
inline constexpr Text computerTrial{"Mi intento ", "My trial "};
inline constexpr Text oneMuerto{" muerto", " death"};
inline constexpr Text manyMuertos{" muertos", " deaths"};
inline constexpr Text oneHerido{" herido", " wound"};
inline constexpr Text manyHeridos{" heridos", " wounds"};
inline constexpr Text languageChosen{"Idioma: español", "Language: English"};
inline constexpr Text correctLastScore{"Puedes corregir los muertos y heridos de mi intento ",
                                       "You can correct the deaths and wounds of my trial "};

// Every message that a box shows whole; the two loss prefixes come before the computer's
// number, the other texts go into a prompt or a label.
inline constexpr std::array wholeMessages{fourDigitsMode,
                                          fiveDigitsMode,
                                          sixDigitsMode,
                                          autoCompareOn,
                                          autoCompareOff,
                                          remainingOn,
                                          remainingOff,
                                          invalidNumber,
                                          numbersMustDiffer,
                                          contradiction,
                                          draw,
                                          won,
                                          invalidMuertos,
                                          invalidCombination,
                                          invalidHeridos,
                                          revealRejected,
                                          quit};

} // namespace texts
} // namespace ovrinda
