// SPDX-License-Identifier: GPL-3.0-or-later
// The control sequences that several handlers share, each written once so that a handler
// reads as the steps of its rule. Where focus moves, the order of the calls matters: the
// focus goes only to an enabled and visible control, and leaves one that stops being so.
#include "game.h"

#include "menu_settings.h"
#include "platform/errors.h"
#include "platform/int_conversion.h"
#include "platform/utf8.h"
#include "spoken_news.h"

namespace ovrinda {

void Game::lockMenu() {
    enableGameCommands(false);
}

void Game::unlockMenu() {
    enableGameCommands(true);
}

void Game::enableGameCommands(bool betweenGames) {
    num_.Nuevapartida1.setEnabled(betweenGames);
    num_.Salir1.setEnabled(betweenGames);
    num_.Estadisticas1.setEnabled(betweenGames);
    num_.Abandonar1.setEnabled(!betweenGames);
}

void Game::enableOptions(bool enabled) {
    num_.Comparacionauto.setEnabled(enabled);
    num_.Combinacionesrestantes1.setEnabled(enabled);
    for (const DigitMode& m : digitModes)
        digitModeItem(num_, m).setEnabled(enabled);
}

void Game::showManualScoring(bool visible) {
    for (Control* c :
         std::initializer_list<Control*>{&num_.Label6, &num_.Label7, &num_.muertu, &num_.heritu,
                                         &num_.Button1, &num_.Label4, &num_.ListBox3})
        c->setVisible(visible);
}

void Game::enableScoreFields(bool enabled) {
    num_.muertu.setEnabled(enabled);
    num_.heritu.setEnabled(enabled);
}

void Game::readyForAttempt() {
    num_.minumer1.setEnabled(true);
    num_.minumer1.setText("");
    num_.minumer1.setFocus();
}

void Game::closeAttempts() {
    num_.Button1.setEnabled(false);
    num_.Button3.setEnabled(false);
    num_.minumer1.setText("");
    num_.minumer1.setEnabled(false);
}

void Game::openReveal() {
    num_.Button7.setVisible(true);
    num_.sunumero1.setVisible(true);
    num_.sunumero1.setFocus();
    num_.Label14.setVisible(true);
    closeAttempts();
}

void Game::hideReveal() {
    num_.Button7.setVisible(false);
    num_.sunumero1.setVisible(false);
    num_.Label14.setVisible(false);
}

void Game::endGameControls() {
    closeAttempts();
    unlockMenu();
    enableOptions(true);
    hideReveal();
    enableScoreFields(false);
}

// The game's end shows in the window before the statistics are written, so a failing write
// (a full disk, say) still leaves a finished game behind its error.
int Game::endInDraw(const DigitMode& m) {
    showMessage(texts::draw);
    endGameControls();
    return m.drawLine;
}

int Game::endInLoss(const DigitMode& m, const Text& lostPrefix) {
    showMessage(lostPrefix, state_.PcSecret.text(m.n));
    endGameControls();
    return m.lostLine;
}

int Game::endInWin(const DigitMode& m) {
    showMessage(texts::won);
    endGameControls();
    num_.sunumero1.setText("");
    return m.wonLine;
}

std::optional<int> Game::endTurn(const DigitMode& m, bool computerHit, const Text& lostPrefix,
                                 PlayerHit playerHit) {
    const bool playerFound = state_.PlayerMuertos == m.n;
    if (computerHit && playerFound)
        return endInDraw(m);
    if (computerHit)
        return endInLoss(m, lostPrefix);
    if (playerFound && playerHit == PlayerHit::Wins)
        return endInWin(m);
    if (playerFound)
        openReveal();
    return std::nullopt;
}

void Game::endPcTurn(const DigitMode& m, int row, bool computerHit, const Text& lostPrefix,
                     PlayerHit playerHit, CountShown countShown) {
    const bool counting = num_.Combinacionesrestantes1.checked();
    if (counting && countShown == CountShown::BeforeTheEnd)
        showPcRemaining(row, computerHit);
    const std::optional<int> outcome = endTurn(m, computerHit, lostPrefix, playerHit);
    const auto news = [&](const std::string& count) {
        announce({spokenNotebookRow(state_, currentLanguage(num_), NotebookSide::Computer, row),
                  count, spokenField(num_, num_.minumer1)});
    };
    // A game's end is written before the turn advances, so a failed write stops it here.
    if (outcome) {
        try {
            countOutcome(*outcome);
        } catch (const Error&) {
            // Only what the window shows is said: Label9 holds an earlier turn's count
            // until an AfterTheTurn count is shown.
            news(countShown == CountShown::BeforeTheEnd ? num_.Label9.caption() : "");
            throw;
        }
    }
    state_.Turn = row + 1;
    if (counting && countShown == CountShown::AfterTheTurn)
        showPcRemaining(row, computerHit);
    news(num_.Label9.caption());
}

void Game::showPcRemaining(int k, bool computerHit) {
    showRemaining(num_.Label9, state_.pcNotebook(), k);
    if (computerHit) {
        num_.Label9.setCaption("");
        num_.Label10.setCaption("");
    }
}

void Game::refuseRepeated(Edit& field, Button& button) {
    showMessage(texts::numbersMustDiffer);
    field.setText("");
    field.setFocus();
    button.setEnabled(false);
    announce({spokenField(num_, field)});
}

void Game::refuseScore(const Text& message) {
    showMessage(message);
    num_.muertu.setText("");
    num_.muertu.setFocus();
    num_.heritu.setText("");
    announce({spokenField(num_, num_.muertu)});
}

std::vector<std::string> Game::typedCharacters(const Edit& field, int n) const {
    std::vector<std::string> characters = utf8Characters(field.text());
    if (static_cast<int>(characters.size()) > n)
        characters.resize(n);
    return characters;
}

DigitRecord Game::typedDigits(const std::vector<std::string>& characters, int n) const {
    DigitRecord digits;
    for (int k = 1; k <= n; ++k)
        digits[k] = strToInt(k <= static_cast<int>(characters.size()) ? characters[k - 1] : "");
    return digits;
}

void Game::refuseShortNumber(const std::vector<std::string>& characters) const {
    for (const std::string& character : characters)
        strToInt(character); // throws for a character that is not a digit
    throw ConversionError("");
}

} // namespace ovrinda
