#include "game.h"

#include "initial_state.h"
#include "platform/int_conversion.h"
#include "platform/utf8.h"
#include "stats/finished_game.h"

namespace ovrinda {

Game::Game(MainForm& main, StatsForm& stats, AboutForm& about, Dialogs& dialogs,
           RandomSource& random, HelpViewer& help, GameFiles files)
    : f_(main), stats_(stats), about_(about), dialogs_(dialogs), random_(random), help_(help),
      files_(std::move(files)) {
    writeInitialState(f_);
    writeInitialCaptions(f_, stats_, about_);
}

MenuItem& Game::itemFor(const DigitMode& m) const {
    return m.n == 4 ? f_.N4Cifras1 : m.n == 5 ? f_.N5Cifras1 : f_.N6Cifras1;
}

const DigitMode& Game::mode() const {
    for (const DigitMode* m : digitModes)
        if (itemFor(*m).checked())
            return *m;
    return sixDigits;
}

std::string Game::inCurrentLanguage(const Text& text) const {
    return f_.Ingles1.checked() && !f_.Espanol1.checked() ? text.english : text.spanish;
}

void Game::say(const Text& text) {
    say(text, "");
}

void Game::say(const Text& prefix, const std::string& rest) {
    if (f_.Espanol1.checked())
        dialogs_.showMessage(prefix.spanish + rest);
    if (f_.Ingles1.checked())
        dialogs_.showMessage(prefix.english + rest);
}

void Game::showRemaining(Label& label, const NotebookView& notebook, int k) {
    state_.Remaining = remainingCombinations(notebook, k, mode().n);
    label.setCaption(inCurrentLanguage(texts::remainingPrefix) + intToStr(state_.Remaining));
}

void Game::countOutcome(int line) {
    // The count reaches Stats only once the file holds it: a give-up whose write failed is
    // tried again while the game runs, and must not be counted once per try.
    // Other windows may have counted games meanwhile: the file is read again and gets this
    // game's played and outcome lines on top of what it holds.
    state_.Stats = WriteFinishedGame(state_.Stats, mode().playedLine, line, files_.config);
}

// --- Main window -------------------------------------------------------------------------

void Game::FormShow() {
    f_.Image2.loadFromFile(files_.background);
}

void Game::Salir1Click() {
    f_.Num.close();
}

void Game::onCharacterTyped(Edit& field, Button& button) {
    // The character being typed completes the number: the text holds N - 1 before it.
    const int before = static_cast<int>(utf8Length(field.text()));
    for (const DigitMode* m : {&sixDigits, &fiveDigits, &fourDigits}) {
        if (itemFor(*m).checked() && before == m->n - 1) {
            button.setEnabled(true);
            button.setFocus();
        }
    }
}

void Game::minumer1KeyPress(char32_t) {
    onCharacterTyped(f_.minumer1, f_.Button3);
}

void Game::sunumero1KeyPress(char32_t) {
    onCharacterTyped(f_.sunumero1, f_.Button7);
}

void Game::muertuKeyPress(char32_t) {
    f_.heritu.setFocus();
}

void Game::herituKeyPress(char32_t) {
    f_.Button1.setEnabled(true);
    f_.Button1.setFocus();
}

// --- Options -----------------------------------------------------------------------------

void Game::chooseDigitMode(const DigitMode& chosen) {
    say(chosen.chosenMessage);
    for (const DigitMode* m : digitModes)
        itemFor(*m).setChecked(m == &chosen);
}

void Game::N4Cifras1Click() {
    chooseDigitMode(fourDigits);
}

void Game::N5Cifras1Click() {
    chooseDigitMode(fiveDigits);
}

void Game::N6Cifras1Click() {
    chooseDigitMode(sixDigits);
}

void Game::toggle(MenuItem& item, const Text& turningOn, const Text& turningOff) {
    const bool wasChecked = item.checked();
    say(wasChecked ? turningOff : turningOn);
    item.setChecked(!wasChecked);
}

void Game::ComparacionautoClick() {
    toggle(f_.Comparacionauto, texts::autoCompareOn, texts::autoCompareOff);
}

void Game::Combinacionesrestantes1Click() {
    toggle(f_.Combinacionesrestantes1, texts::remainingOn, texts::remainingOff);
}

// --- Languages ---------------------------------------------------------------------------

void Game::Espanol1Click() {
    f_.Espanol1.setChecked(true);
    f_.Ingles1.setChecked(false);
    writeCaptions(captionTable(f_, stats_, about_), Language::Spanish);
}

void Game::Ingles1Click() {
    f_.Espanol1.setChecked(false);
    f_.Ingles1.setChecked(true);
    writeCaptions(captionTable(f_, stats_, about_), Language::English);
}

} // namespace ovrinda

namespace ovrinda {

// --- Shared by the game handlers ---------------------------------------------------------

void Game::unlockMenu() {
    f_.Nuevapartida1.setEnabled(true);
    f_.Salir1.setEnabled(true);
    f_.Estadisticas1.setEnabled(true);
    f_.Abandonar1.setEnabled(false);
    enableOptions(true);
}

void Game::enableOptions(bool enabled) {
    for (MenuItem* option : {&f_.Comparacionauto, &f_.Combinacionesrestantes1, &f_.N4Cifras1,
                             &f_.N5Cifras1, &f_.N6Cifras1})
        option->setEnabled(enabled);
}

void Game::hideReveal() {
    f_.Button7.setVisible(false);
    f_.sunumero1.setVisible(false);
    f_.Label14.setVisible(false);
}

void Game::endGameControls() {
    f_.Button1.setEnabled(false);
    f_.Button3.setEnabled(false);
    f_.minumer1.setText("");
    f_.minumer1.setEnabled(false);
    unlockMenu();
    hideReveal();
    f_.muertu.setEnabled(false);
    f_.heritu.setEnabled(false);
}

DigitRecord Game::digitsOf(const std::vector<std::string>& characters, int n) const {
    DigitRecord digits;
    for (int k = 1; k <= n; ++k)
        digits[k] = strToInt(k <= static_cast<int>(characters.size()) ? characters[k - 1] : "");
    return digits;
}

} // namespace ovrinda
