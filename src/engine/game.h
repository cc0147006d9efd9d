// SPDX-License-Identifier: GPL-3.0-or-later
// The game logic of every handler of the three windows, written once for the three digit
// modes. It talks only to the windowing layer, so every handler runs in a test without a
// screen. Handlers raise the game's errors; the dispatcher around them shows them.
#pragma once

#include "digit_mode.h"
#include "forms.h"
#include "game_state.h"
#include "platform/dialogs.h"
#include "platform/random_source.h"
#include "texts.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ovrinda {

// Files found relative to the working directory.
struct GameFiles {
    std::filesystem::path config = defaultStatsFile;
    std::filesystem::path background = "fondos/estrellas.bmp";
    std::filesystem::path emblem = "fondos/mundo.bmp";
    std::filesystem::path help = "help/index.html";
};

class Game {
public:
    Game(MainForm& main, StatsForm& stats, AboutForm& about, Dialogs& dialogs, RandomSource& random,
         HelpViewer& help, GameFiles files = {});

    // Main window.
    void FormShow();
    void Salir1Click();
    void minumer1KeyPress(char32_t key);
    void sunumero1KeyPress(char32_t key);
    void muertuKeyPress(char32_t key);
    void herituKeyPress(char32_t key);

    // Options. The click of a digit mode's item (N4Cifras1Click, N5Cifras1Click, ...): says
    // the mode's message, then leaves only its item checked.
    void chooseDigitMode(const DigitMode& chosen);
    void ComparacionautoClick();
    void Combinacionesrestantes1Click();

    // A game.
    void Nuevapartida1Click();
    void Button3Click(); // the player's attempt
    void Button8Click(); // the computer's attempt, scored at once with automatic comparison
    void Button1Click(); // the player's score of the computer's attempt
    void Button7Click(); // the reveal of the player's number
    void Abandonar1Click();

    // Statistics, help, About and languages.
    void Estadisticas1Click();
    void Ayuda2Click();
    void Acercade1Click();
    void Espanol1Click();
    void Ingles1Click();

    // Show handlers of the secondary windows.
    void EstadisticasButton1Click();
    void AcercaFormShow();

    const GameState& state() const { return state_; }
    const StatsLines& statsLines() const { return statsWindowLines_; }
    const GameFiles& files() const { return files_; }

private:
    // The digit mode, read from whichever mode's item is checked.
    const DigitMode& mode() const;
    // The two ways the game tells the player something. A message box in each language whose
    // item is checked, Spanish first; the language commands keep exactly one checked.
    void showMessage(const Text& text);
    void showMessage(const Text& prefix, const std::string& rest);
    // The end of a handler for a screen reader (spoken_news.h): the notebooks' rows named
    // anew and the news, sentences in the current language, given to the window.
    void announce(std::initializer_list<std::string> news);
    std::string inCurrentLanguage(const Text& text) const;
    // Writes the language's column of the caption table, row by row (caption_table.cpp).
    void writeCaptions(Language language);
    // The captions at start-up: the Spanish column, except Button7's accelerator.
    void writeInitialCaptions();
    // Leaves only the language's item checked and writes its captions.
    void chooseLanguage(Language language);
    // Says what the item turns into, then flips its check mark.
    void toggle(MenuItem& item, const Text& turningOn, const Text& turningOff);
    void showRemaining(Label& label, const NotebookView& notebook, int k);
    void onCharacterTyped(Edit& field, Button& button);
    // Raises one counter of the statistics and rewrites the file.
    void countOutcome(int line);
    // New game's question for the player's secret, into PlayerSecret; false when the
    // answer was refused.
    bool takePlayerSecret(int n);

    // Control sequences that several handlers share (shared_steps.cpp).
    // During a game: the game commands disabled, Abandonar1 enabled.
    void lockMenu();
    // Between games: the game commands enabled, Abandonar1 disabled.
    void unlockMenu();
    // Nuevapartida1, Salir1 and Estadisticas1 as given, Abandonar1 the other way.
    void enableGameCommands(bool betweenGames);
    // The five items of the Options menu.
    void enableOptions(bool enabled);
    // Label6, Label7, muertu, heritu, Button1, Label4 and ListBox3.
    void showManualScoring(bool visible);
    // muertu and heritu, in this order.
    void enableScoreFields(bool enabled);
    // minumer1 enabled, emptied and focused for the player's next attempt.
    void readyForAttempt();
    // Button1 and Button3 disabled, minumer1 emptied and disabled.
    void closeAttempts();
    void openReveal();
    void hideReveal();
    // The control changes shared by every end of a game but giving up.
    void endGameControls();
    // The ends of a game but giving up: the message and the controls. Each gives the
    // statistics line to count, which the caller writes once the finished game is shown.
    [[nodiscard]] int endInDraw(const DigitMode& m);
    [[nodiscard]] int endInLoss(const DigitMode& m, const Text& lostPrefix);
    [[nodiscard]] int endInWin(const DigitMode& m);
    // What the player's hit of the computer's number does when the computer has not hit
    // the player's: wins the game, or, where the player scores the computer's attempts,
    // opens the reveal of the player's number, which decides it.
    enum class PlayerHit { Wins, Reveals };
    // The decision at the end of a turn, once the computer's attempt is scored: a draw when
    // each side has found the other's number, a loss (told after `lostPrefix`) when only
    // the computer has, `playerHit` when only the player has; else the game goes on. Gives
    // the statistics line of the game's end, for endPcTurn to count.
    [[nodiscard]] std::optional<int> endTurn(const DigitMode& m, bool computerHit,
                                             const Text& lostPrefix, PlayerHit playerHit);
    // When Label9 shows the count of the computer's notebook, with the option on: before the
    // end of the turn is decided (the player's score, so the count stays shown whatever the
    // write does), or once the turn has advanced (automatic comparison).
    enum class CountShown { BeforeTheEnd, AfterTheTurn };
    // The computer's turn once its attempt of `row` is scored and in ListBox1: endTurn's
    // decision, a game's end written, then Turn one past `row` and the news. A write that
    // fails stops the turn before Turn advances (and before an AfterTheTurn count), and
    // says the row before its error box.
    void endPcTurn(const DigitMode& m, int row, bool computerHit, const Text& lostPrefix,
                   PlayerHit playerHit, CountShown countShown);
    // Label9 shows the count of the computer's notebook; when the computer has found the
    // player's number, both counts are left empty.
    void showPcRemaining(int k, bool computerHit);
    // A number refused for a repeated character: typed again from an empty field.
    void refuseRepeated(Edit& field, Button& button);
    // A score refused by the score entry: both fields emptied, muertu focused.
    void refuseScore(const Text& message);
    // The first n characters of a field's text.
    std::vector<std::string> typedCharacters(const Edit& field, int n) const;
    // The digits of a text typed in a field, one conversion per character; a missing
    // character fails like a character that is not a digit.
    DigitRecord typedDigits(const std::vector<std::string>& characters, int n) const;
    // Ends the handler with the error that typedDigits meets on a text shorter than N:
    // that of its first character that is not a digit, else that of the first missing one,
    // converted as an empty text.
    [[noreturn]] void refuseShortNumber(const std::vector<std::string>& characters) const;

    MainForm& num_;
    StatsForm& stats_;
    AboutForm& about_;
    Dialogs& dialogs_;
    RandomSource& random_;
    HelpViewer& help_;
    GameFiles files_;
    GameState state_;
    StatsLines statsWindowLines_; // what the statistics window shows, read when it opens
};

} // namespace ovrinda
