// SPDX-License-Identifier: GPL-3.0-or-later
// The one game state that all handlers of the main window share. It lives for the whole
// run, starts all zero and is never saved except the statistics lines. New game resets
// what a game needs; the end of a game clears nothing. A value is kept here only when a
// later handler reads it; what one handler computes for itself is a local of that handler.
#pragma once

#include "digits.h"
#include "notebook.h"
#include "stats/stats_file.h"
#include "table.h"

#include <string>

namespace ovrinda {

struct GameState {
    DigitRecord PcSecret;     // digits 0..8, distinct
    DigitRecord PlayerSecret; // as typed at New game, only with automatic comparison
    Table<DigitRecord> PlayerAttempts;
    Table<Score> PlayerScores; // against PcSecret
    Table<DigitRecord> PcAttempts;
    Table<Score> PcScores;  // typed by the player, or computed against PlayerSecret
    int Digits = 0;         // of the game the notebooks hold, set as New game empties them
    int Turn = 0;           // 1-based; the row both notebooks fill in this turn
    int PlayerMuertos = 0;  // of the player's latest attempt; N: it hit PcSecret
    int RevealRejected = 0; // 1: the next score entry corrects the last row
    StatsLines Stats;       // New game's read with its played line raised; then what was written

    NotebookView playerNotebook() const { return {PlayerAttempts, PlayerScores}; }
    NotebookView pcNotebook() const { return {PcAttempts, PcScores}; }
};

} // namespace ovrinda
