// The player's score of the computer's attempt, typed in muertu and heritu. After a
// rejected reveal the same entry corrects the score of the last row instead.
#include "game.h"

#include "platform/int_conversion.h"

namespace ovrinda {

void Game::Button1Click() {
    const DigitMode& m = mode();
    const int n = m.n;
    auto refuse = [this](const Text& message) {
        say(message);
        f_.muertu.setText("");
        f_.muertu.setFocus();
        f_.heritu.setText("");
    };
    const int muertos = strToInt(f_.muertu.text());
    if (muertos > n)
        return refuse(texts::invalidMuertos);
    const int heridos = strToInt(f_.heritu.text());
    if (muertos + heridos > n)
        return refuse(texts::invalidCombination);
    if (heridos > n)
        return refuse(texts::invalidHeridos);

    // In the reveal phase no attempt waits: Button1 is live there only after a rejected
    // reveal, and corrects the last row. A reveal refused since then for its characters
    // cleared RevealRejected but left the correction open, and it stays a correction.
    if (state_.RevealRejected == 1 || f_.sunumero1.visible()) {
        --state_.Turn;
        f_.ListBox1.removeItem(state_.Turn - 1);
    }
    const int row = state_.Turn;
    f_.ListBox1.addItem(notebookRowText(NotebookSide::Computer, intToStr(row),
                                        state_.PcAttempts[row].text(n), f_.muertu.text(),
                                        f_.heritu.text()));
    state_.PcScores.set(row, {muertos, heridos});

    f_.Button1.setEnabled(false);
    f_.heritu.setEnabled(false);
    f_.muertu.setEnabled(false);
    f_.minumer1.setEnabled(true);
    f_.minumer1.setText("");
    f_.minumer1.setFocus();
    f_.ListBox3.removeItem(0);
    f_.heritu.setText("");
    f_.muertu.setText("");
    if (f_.Combinacionesrestantes1.checked()) {
        showRemaining(f_.Label9, state_.pcNotebook(), row);
        if (muertos == n) {
            f_.Label9.setCaption("");
            f_.Label10.setCaption("");
        }
    }

    const bool playerHit = state_.PlayerMuertos == n;
    if (muertos == n) {
        // As with automatic scoring, the window shows the end before the file is written.
        if (playerHit)
            say(texts::draw);
        else
            say(m.manualLostPrefix, state_.PcSecret.text(n));
        endGameControls();
        countOutcome(playerHit ? m.drawLine : m.lostLine);
    } else if (playerHit) {
        f_.Button7.setVisible(true);
        f_.sunumero1.setVisible(true);
        f_.sunumero1.setFocus();
        f_.Label14.setVisible(true);
        f_.Button1.setEnabled(false);
        f_.Button3.setEnabled(false);
        f_.minumer1.setText("");
        f_.minumer1.setEnabled(false);
    }
    state_.Turn = row + 1;
}

} // namespace ovrinda
