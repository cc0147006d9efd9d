// SPDX-License-Identifier: GPL-3.0-or-later
#include "manual_game.h"

#include "platform/int_conversion.h"

namespace ovrinda::test {

// Starts a game without automatic comparison and plays its turns, scoring the computer's attempts
// against the secret kept here.
void ManualGameFixture::startManual(int n, const std::string& secret) {
    n_ = n;
    if (n != 4)
        chooseMode(n);
    setAutoCompare(false);
    // Cells count from 1, the text from 0: "3917" puts 3 in cell 1.
    for (int k = 1; k <= n; ++k)
        secret_[k] = secret[k - 1] - '0';
    newGame();
}

void ManualGameFixture::playerThenComputer(const std::string& playerAttempt) {
    attempt(playerAttempt);
    num().Button8.click();
}

void ManualGameFixture::scoreTruthfully() {
    const Score s = scoreOf(waiting(), secret_, n_);
    score(intToStr(s.muertos), intToStr(s.heridos));
}

} // namespace ovrinda::test
