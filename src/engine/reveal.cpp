// SPDX-License-Identifier: GPL-3.0-or-later
// The reveal of the player's number, checked against every score the player gave.
#include "game.h"

#include "platform/int_conversion.h"

namespace ovrinda {

void Game::Button7Click() {
    const DigitMode& m = mode();
    const int n = m.n;
    state_.RevealRejected = 0;
    const std::vector<std::string> characters = typedCharacters(num_.sunumero1, n);
    // Only a whole number is examined: a shorter text (characters deleted after Button7
    // was enabled) fails its conversion and changes nothing else. A whole one is compared
    // character by character before it is converted.
    if (static_cast<int>(characters.size()) < n)
        refuseShortNumber(characters);
    if (hasRepeatedCharacter(characters))
        return refuseRepeated(num_.sunumero1, num_.Button7);
    const DigitRecord candidate = typedDigits(characters, n);

    int revealMatches = 0;
    const int scoredRows = state_.Turn - 1;
    for (int row = 1; row <= scoredRows; ++row)
        if (scoreOf(state_.PcAttempts[row], candidate, n) == state_.PcScores[row])
            ++revealMatches;

    if (revealMatches == scoredRows) {
        countOutcome(endInWin(m));
    } else {
        showMessage(texts::revealRejected);
        state_.RevealRejected = 1;
        num_.Button1.setEnabled(true);
        num_.Button7.setEnabled(false);
        enableScoreFields(true);
        announce({inCurrentLanguage(texts::correctLastScore) + intToStr(state_.Turn - 1)});
    }
}

} // namespace ovrinda
