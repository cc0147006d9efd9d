// SPDX-License-Identifier: GPL-3.0-or-later
// New game: counts the game, takes the player's secret with automatic comparison, empties
// the notebooks, draws the computer's secret and locks the menu for the game.
#include "game.h"
#include "secret_draw.h"
#include "spoken_news.h"

#include "platform/utf8.h"

namespace ovrinda {

void Game::Nuevapartida1Click() {
    num_.Label9.setCaption("");
    num_.Label10.setCaption("");
    showManualScoring(true);
    num_.Label8.setCaption("");
    ReadStatsFile(state_.Stats, files_.config);

    const DigitMode& m = mode();
    IncrementStat(state_.Stats, m.playedLine);
    if (num_.Comparacionauto.checked()) {
        showManualScoring(false);
        if (!takePlayerSecret(m.n))
            return;
    }
    num_.ListBox1.clear();
    num_.ListBox2.clear();
    state_.Digits = m.n;
    state_.Turn = 1;
    state_.RevealRejected = 0;
    state_.PcSecret = drawSecret(random_, m.n);

    readyForAttempt();
    lockMenu();
    enableOptions(false);
    num_.minumer1.setMaxLength(m.n);
    num_.sunumero1.setMaxLength(m.n);
    num_.Button7.setEnabled(false);
    announce({num_.Label8.caption(), spokenField(num_, num_.minumer1)});
}

bool Game::takePlayerSecret(int n) {
    const std::string secretText =
        dialogs_.inputBox(texts::secretBoxCaption, inCurrentLanguage(texts::secretPrompt), "");
    const std::vector<std::string> characters = utf8Characters(secretText);
    if (static_cast<int>(characters.size()) != n) {
        showMessage(texts::invalidNumber);
        return false;
    }
    // Converted first, then compared: "11a4" fails its conversion.
    const DigitRecord secretDigits = typedDigits(characters, n);
    if (hasRepeatedDigit(secretDigits, n)) {
        showMessage(texts::numbersMustDiffer);
        return false;
    }
    num_.Label8.setCaption(inCurrentLanguage(texts::secretEntered) + secretText);
    state_.PlayerSecret = secretDigits;
    return true;
}

} // namespace ovrinda
