// SPDX-License-Identifier: GPL-3.0-or-later
// The player's attempt on the computer's number, scored into the left notebook.
#include "game.h"
#include "menu_settings.h"
#include "spoken_news.h"

#include "platform/int_conversion.h"

namespace ovrinda {

void Game::Button3Click() {
    const int n = mode().n;
    const int turn = state_.Turn;
    const std::vector<std::string> characters = typedCharacters(num_.minumer1, n);
    // Compared as typed, before any conversion: "aa12" repeats.
    if (hasRepeatedCharacter(characters))
        return refuseRepeated(num_.minumer1, num_.Button3);
    state_.PlayerMuertos = 0;
    // Every character is converted before anything is stored, so a text that is not a
    // number (or too short) records nothing.
    const DigitRecord attempt = typedDigits(characters, n);
    state_.PlayerAttempts.set(turn, attempt);
    const Score score = scoreOf(attempt, state_.PcSecret, n);
    state_.PlayerMuertos = score.muertos;
    num_.ListBox2.addItem(notebookRowText(NotebookSide::Player, intToStr(turn),
                                          num_.minumer1.text(), intToStr(score.muertos),
                                          intToStr(score.heridos)));
    num_.Button3.setEnabled(false);
    num_.Button8.setEnabled(true);
    num_.Button8.setFocus();
    num_.minumer1.setEnabled(false);
    state_.PlayerScores.set(turn, score);
    if (num_.Combinacionesrestantes1.checked()) {
        showRemaining(num_.Label10, state_.playerNotebook(), turn);
        if (score.muertos == n)
            num_.Label10.setCaption("");
    }
    announce({spokenNotebookRow(state_, currentLanguage(num_), NotebookSide::Player, turn),
              num_.Label10.caption()});
}

} // namespace ovrinda
