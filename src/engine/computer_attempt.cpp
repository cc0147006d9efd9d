// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's attempt: the search, then either the attempt shown for the player to
// score, or, with automatic comparison, its score against the player's secret and the end
// of the turn.
#include "computer_search.h"
#include "game.h"
#include "menu_settings.h"
#include "spoken_news.h"

#include "platform/int_conversion.h"

#include <optional>

namespace ovrinda {

void Game::Button8Click() {
    lockMenu();

    const DigitMode& m = mode();
    const int n = m.n;
    const int turn = state_.Turn;
    const std::optional<DigitRecord> attempt =
        computerSearch(state_.pcNotebook(), turn - 1, m, random_);
    if (!attempt) {
        // No number fits the scores: the player scored some attempt wrongly. No row of
        // ListBox1 is removed here; it holds only scored rows, all of which stay.
        showMessage(texts::contradiction);
        num_.Button8.setEnabled(false);
        return;
    }
    state_.PcAttempts.set(turn, *attempt);

    if (!num_.Comparacionauto.checked()) {
        num_.ListBox3.addItem(rightAligned(attempt->text(n), 4));
        enableScoreFields(true);
        num_.muertu.setFocus();
        num_.Button8.setEnabled(false);
        announce({spokenPcGuess(state_, currentLanguage(num_), turn), num_.Label4.caption()});
        return;
    }

    const Score score = scoreOf(*attempt, state_.PlayerSecret, n);
    num_.ListBox1.addItem(notebookRowText(NotebookSide::Computer, intToStr(turn), attempt->text(n),
                                          intToStr(score.muertos), intToStr(score.heridos)));
    state_.PcScores.set(turn, score);
    readyForAttempt();
    num_.ListBox3.removeItem(0);
    num_.Button8.setEnabled(false);

    endPcTurn(m, turn, score.muertos == n, texts::lostPrefix, PlayerHit::Wins,
              CountShown::AfterTheTurn);
}

} // namespace ovrinda
