// The reveal of the player's number, checked against every score the player gave.
#include "game.h"

#include "platform/utf8.h"

namespace ovrinda {

void Game::Button7Click() {
    const DigitMode& m = mode();
    const int n = m.n;
    state_.RevealRejected = 0;
    std::vector<std::string> characters = utf8Characters(f_.sunumero1.text());
    // Only a whole number is examined: a shorter text (characters deleted after Button7
    // was enabled) fails its conversion at the first missing digit and changes nothing else.
    if (static_cast<int>(characters.size()) < n)
        digitsOf(characters, n);
    characters.resize(n);
    if (hasRepeatedCharacter(characters)) {
        say(texts::numbersMustDiffer);
        f_.sunumero1.setText("");
        f_.sunumero1.setFocus();
        f_.Button7.setEnabled(false);
        return;
    }
    const DigitRecord candidate = digitsOf(characters, n);

    state_.RevealMatches = 0;
    const int scoredRows = state_.Turn - 1;
    for (int row = 1; row <= scoredRows; ++row)
        if (scoreOf(state_.PcAttempts[row], candidate, n) == state_.PcScores[row])
            ++state_.RevealMatches;

    if (state_.RevealMatches == scoredRows) {
        say(texts::won);
        endGameControls();
        f_.sunumero1.setText("");
        countOutcome(m.wonLine);
    } else {
        say(texts::revealRejected);
        state_.RevealRejected = 1;
        f_.Button1.setEnabled(true);
        f_.Button7.setEnabled(false);
        f_.muertu.setEnabled(true);
        f_.heritu.setEnabled(true);
    }
}

} // namespace ovrinda
