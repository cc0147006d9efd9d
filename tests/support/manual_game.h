// SPDX-License-Identifier: GPL-3.0-or-later
// A game with the player's scoring: the test keeps its own secret and scores the
// computer's attempts against it.
#pragma once

#include "digit_text.h"
#include "game_fixture.h"

namespace ovrinda::test {

class ManualGameFixture : public GameFixture {
protected:
    // New game without automatic comparison in mode n; the player's number is `secret`.
    void startManual(int n, const std::string& secret);
    // The player's attempt, then the computer's; the computer's attempt now waits.
    void playerThenComputer(const std::string& playerAttempt);
    // The computer's attempt that the next score entry scores: the waiting one, or after a
    // rejected reveal the last scored one.
    DigitRecord waiting() const {
        return state().PcAttempts[state().Turn - state().RevealRejected];
    }
    // Scores the waiting attempt truthfully against the player's number.
    void scoreTruthfully();
    // The player's attempt that misses (its 9 is never in the computer's number).
    std::string miss() const { return missingNumber(n_); }
    std::string hit() const { return state().PcSecret.text(n_); }

    int n_ = 4;
    DigitRecord secret_;
};

} // namespace ovrinda::test
