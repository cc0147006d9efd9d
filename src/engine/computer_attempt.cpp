// The computer's attempt: the search, then either the attempt shown for the player to
// score, or, with automatic comparison, its score against the player's secret and the end
// of the turn.
#include "computer_search.h"
#include "game.h"

#include "platform/int_conversion.h"

namespace ovrinda {

void Game::Button8Click() {
    f_.Nuevapartida1.setEnabled(false);
    f_.Salir1.setEnabled(false);
    f_.Estadisticas1.setEnabled(false);
    f_.Abandonar1.setEnabled(true);

    const DigitMode& m = mode();
    const int n = m.n;
    const int turn = state_.Turn;
    const std::optional<DigitRecord> attempt =
        computerSearch(state_.pcNotebook(), turn - 1, m, random_);
    if (!attempt) {
        // No number fits the scores: the player scored some attempt wrongly. No row of
        // ListBox1 is removed here; it holds only scored rows, all of which stay.
        say(texts::contradiction);
        f_.Button8.setEnabled(false);
        return;
    }
    state_.PcAttempts.set(turn, *attempt);

    if (!f_.Comparacionauto.checked()) {
        f_.ListBox3.addItem(rightAligned(attempt->text(n), 4));
        f_.muertu.setEnabled(true);
        f_.heritu.setEnabled(true);
        f_.muertu.setFocus();
        f_.Button8.setEnabled(false);
        return;
    }

    const Score score = scoreOf(*attempt, state_.PlayerSecret, n);
    state_.AutoMuertos = score.muertos;
    state_.AutoHeridos = score.heridos;
    f_.ListBox1.addItem(notebookRowText(NotebookSide::Computer, intToStr(turn), attempt->text(n),
                                        intToStr(score.muertos), intToStr(score.heridos)));
    state_.PcScores.set(turn, score);
    f_.minumer1.setEnabled(true);
    f_.minumer1.setText("");
    f_.minumer1.setFocus();
    f_.ListBox3.removeItem(0);
    f_.Button8.setEnabled(false);

    const bool computerHit = score.muertos == n;
    const bool playerHit = state_.PlayerMuertos == n;
    if (computerHit || playerHit) {
        // The game's end shows in the window before the statistics are written, so a
        // failing write (a full disk, say) still leaves a finished game behind its error.
        if (computerHit && playerHit)
            say(texts::draw);
        else if (computerHit)
            say(texts::lostPrefix, state_.PcSecret.text(n));
        else
            say(texts::won);
        endGameControls();
        if (!computerHit)
            f_.sunumero1.setText("");
        countOutcome(computerHit && playerHit ? m.drawLine : computerHit ? m.lostLine : m.wonLine);
    }
    ++state_.Turn;
    if (f_.Combinacionesrestantes1.checked()) {
        showRemaining(f_.Label9, state_.pcNotebook(), state_.Turn - 1);
        if (computerHit) {
            f_.Label9.setCaption("");
            f_.Label10.setCaption("");
        }
    }
}

} // namespace ovrinda
