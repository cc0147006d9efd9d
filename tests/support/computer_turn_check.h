// SPDX-License-Identifier: GPL-3.0-or-later
// What every computer's turn of an automatic game leaves, checked the same way by the tests
// of the in-memory program and of the real windows.
#pragma once

#include "engine/game_state.h"
#include "support/reference_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace ovrinda::test {

// After turn `turn` in `n` digits: the computer's attempt has distinct digits, fits every
// earlier row and is scored against the player's secret, and the turn has moved on.
// `countCaption` is what the computer's count label shows: the true count of its notebook,
// unless the computer's hit ended the game (`over`).
inline void expectComputersTurn(const GameState& state, int turn, int n, bool over,
                                const std::string& countCaption) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const DigitRecord computer = state.PcAttempts[turn];
    const Score score = state.PcScores[turn];
    EXPECT_FALSE(hasRepeatedDigit(computer, n)) << computer.text(n);
    EXPECT_TRUE(referenceConsistent(computer, state.pcNotebook(), turn - 1, n))
        << computer.text(n) << " contradicts an earlier row";
    EXPECT_EQ(score, referenceScore(computer, state.PlayerSecret, n));
    EXPECT_EQ(state.Turn, turn + 1);
    if (!over || score.muertos < n) {
        const int count = referenceRemaining(state.pcNotebook(), turn, n);
        EXPECT_EQ(countCaption.substr(countCaption.rfind(' ') + 1), std::to_string(count));
    }
}

} // namespace ovrinda::test
