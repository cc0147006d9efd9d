// SPDX-License-Identifier: GPL-3.0-or-later
// The player's score of the computer's attempt, typed in muertu and heritu. After a
// rejected reveal the same entry corrects the score of the last row instead.
#include "game.h"

#include "platform/int_conversion.h"

namespace ovrinda {

void Game::Button1Click() {
    const DigitMode& m = mode();
    const int n = m.n;
    const int muertos = strToInt(num_.muertu.text());
    if (muertos > n)
        return refuseScore(texts::invalidMuertos);
    const int heridos = strToInt(num_.heritu.text());
    if (muertos + heridos > n)
        return refuseScore(texts::invalidCombination);
    if (heridos > n)
        return refuseScore(texts::invalidHeridos);

    // In the reveal phase no attempt waits: Button1 is live there only after a rejected
    // reveal, and corrects the last row. A reveal refused since then for its characters
    // cleared RevealRejected but left the correction open, and it stays a correction.
    if (state_.RevealRejected == 1 || num_.sunumero1.visible()) {
        --state_.Turn;
        num_.ListBox1.removeItem(state_.Turn - 1);
    }
    const int row = state_.Turn;
    num_.ListBox1.addItem(notebookRowText(NotebookSide::Computer, intToStr(row),
                                          state_.PcAttempts[row].text(n), num_.muertu.text(),
                                          num_.heritu.text()));
    state_.PcScores.set(row, {muertos, heridos});

    num_.Button1.setEnabled(false);
    enableScoreFields(false);
    readyForAttempt();
    num_.ListBox3.removeItem(0);
    num_.heritu.setText("");
    num_.muertu.setText("");
    endPcTurn(m, row, muertos == n, m.manualLostPrefix, PlayerHit::Reveals,
              CountShown::BeforeTheEnd);
}

} // namespace ovrinda
