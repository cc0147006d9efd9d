// The player's attempt on the computer's number, scored into the left notebook.
#include "game.h"

#include "platform/int_conversion.h"
#include "platform/utf8.h"

namespace ovrinda {

void Game::Button3Click() {
    const int n = mode().n;
    const int turn = state_.Turn;
    std::vector<std::string> characters = utf8Characters(f_.minumer1.text());
    if (static_cast<int>(characters.size()) > n)
        characters.resize(n);
    if (hasRepeatedCharacter(characters)) {
        say(texts::numbersMustDiffer);
        f_.minumer1.setText("");
        f_.minumer1.setFocus();
        f_.Button3.setEnabled(false);
        return;
    }
    state_.PlayerMuertos = 0;
    state_.PlayerHeridos = 0;
    // Every character is converted before anything is stored, so a text that is not a
    // number (or too short) records nothing.
    const DigitRecord attempt = digitsOf(characters, n);
    state_.PlayerAttempts.set(turn, attempt);
    const Score score = scoreOf(attempt, state_.PcSecret, n);
    state_.PlayerMuertos = score.muertos;
    state_.PlayerHeridos = score.heridos;
    f_.ListBox2.addItem(notebookRowText(NotebookSide::Player, intToStr(turn), f_.minumer1.text(),
                                        intToStr(score.muertos), intToStr(score.heridos)));
    f_.Button3.setEnabled(false);
    f_.Button8.setEnabled(true);
    f_.Button8.setFocus();
    f_.minumer1.setEnabled(false);
    state_.PlayerScores.set(turn, score);
    if (f_.Combinacionesrestantes1.checked()) {
        showRemaining(f_.Label10, state_.playerNotebook(), turn);
        if (score.muertos == n)
            f_.Label10.setCaption("");
    }
}

} // namespace ovrinda
