// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "initial_state.h"
#include "menu_settings.h"
#include "platform/int_conversion.h"
#include "platform/utf8.h"
#include "remaining_count.h"
#include "spoken.h"
#include "spoken_news.h"
#include "stats/finished_game.h"

namespace ovrinda {

Game::Game(MainForm& main, StatsForm& stats, AboutForm& about, Dialogs& dialogs,
           RandomSource& random, HelpViewer& help, GameFiles files)
    : num_(main), stats_(stats), about_(about), dialogs_(dialogs), random_(random), help_(help),
      files_(std::move(files)) {
    writeInitialState(num_);
    writeInitialCaptions();
}

const DigitMode& Game::mode() const {
    return checkedDigitMode(num_);
}

std::string Game::inCurrentLanguage(const Text& text) const {
    return text.in(currentLanguage(num_));
}

void Game::showMessage(const Text& text) {
    showMessage(text, "");
}

void Game::showMessage(const Text& prefix, const std::string& rest) {
    if (num_.Espanol1.checked())
        dialogs_.showMessage(prefix.spanish + rest);
    if (num_.Ingles1.checked())
        dialogs_.showMessage(prefix.english + rest);
}

void Game::announce(std::initializer_list<std::string> news) {
    nameNotebookRows(num_, state_, currentLanguage(num_));
    num_.Num.announce(joinSentences(news));
}

void Game::showRemaining(Label& label, const NotebookView& notebook, int k) {
    const int Remaining = remainingCombinations(notebook, k, mode().n);
    label.setCaption(inCurrentLanguage(texts::remainingPrefix) + intToStr(Remaining));
}

void Game::countOutcome(int line) {
    // The count reaches Stats only once the file holds it: a give-up whose write failed is
    // tried again while the game runs, and must not be counted once per try.
    // Other windows may have counted games meanwhile: the file is read again and gets this
    // game's played and outcome lines on top of what it holds.
    // A write that waits for another window's shows the busy pointer meanwhile.
    state_.Stats = WriteFinishedGame(state_.Stats, mode().playedLine, line, files_.config,
                                     [this](bool waiting) { dialogs_.showBusy(waiting); });
}

// --- Main window -------------------------------------------------------------------------

void Game::FormShow() {
    num_.Image2.loadFromFile(files_.background);
}

void Game::Salir1Click() {
    num_.Num.close();
}

void Game::onCharacterTyped(Edit& field, Button& button) {
    // The character being typed completes the number: the text holds N - 1 before it.
    const int before = static_cast<int>(utf8Length(field.text()));
    for (const DigitMode& m : digitModes) {
        if (digitModeItem(num_, m).checked() && before == m.n - 1) {
            button.setEnabled(true);
            button.setFocus();
        }
    }
}

void Game::minumer1KeyPress(char32_t) {
    onCharacterTyped(num_.minumer1, num_.Button3);
}

void Game::sunumero1KeyPress(char32_t) {
    onCharacterTyped(num_.sunumero1, num_.Button7);
}

void Game::muertuKeyPress(char32_t) {
    num_.heritu.setFocus();
}

void Game::herituKeyPress(char32_t) {
    num_.Button1.setEnabled(true);
    num_.Button1.setFocus();
}

// --- Options -----------------------------------------------------------------------------

void Game::chooseDigitMode(const DigitMode& chosen) {
    showMessage(chosen.chosenMessage);
    for (const DigitMode& m : digitModes)
        digitModeItem(num_, m).setChecked(&m == &chosen);
}

void Game::toggle(MenuItem& item, const Text& turningOn, const Text& turningOff) {
    const bool wasChecked = item.checked();
    showMessage(wasChecked ? turningOff : turningOn);
    item.setChecked(!wasChecked);
}

void Game::ComparacionautoClick() {
    toggle(num_.Comparacionauto, texts::autoCompareOn, texts::autoCompareOff);
}

void Game::Combinacionesrestantes1Click() {
    toggle(num_.Combinacionesrestantes1, texts::remainingOn, texts::remainingOff);
}

// --- Languages ---------------------------------------------------------------------------

void Game::chooseLanguage(Language language) {
    num_.Espanol1.setChecked(language == Language::Spanish);
    num_.Ingles1.setChecked(language == Language::English);
    writeCaptions(language);
    announce({inCurrentLanguage(texts::languageChosen)});
}

void Game::Espanol1Click() {
    chooseLanguage(Language::Spanish);
}

void Game::Ingles1Click() {
    chooseLanguage(Language::English);
}

} // namespace ovrinda
