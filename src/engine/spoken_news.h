// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the game, made from the game state and the windows: the
// notebooks' rows as sentences instead of their padded columns, the field that waits for the
// player, and the statistics window's values.
#pragma once

#include "forms.h"
#include "game_state.h"
#include "texts.h"

#include <string>

namespace ovrinda {

// The sentence of a scored row of either notebook, with the digits of the game it was
// played in.
std::string spokenNotebookRow(const GameState& state, Language language, NotebookSide side,
                              int turn);

// The computer's attempt of the turn, waiting for the player's score.
std::string spokenPcGuess(const GameState& state, Language language, int turn);

// Names each row of the three list boxes after the game state. Row r of a notebook is turn
// r + 1; a row is named once its turn is scored, the computer's waiting attempt as a guess.
void nameNotebookRows(MainForm& main, const GameState& state, Language language);

// The field's name and its text, when the field has the focus; else nothing. A reader does
// not say a field whose text is set just as it takes the focus, so the news says it.
std::string spokenField(const MainForm& main, const Edit& field);

// The statistics window's values column by column, each after its row's name.
std::string spokenStatistics(const StatsForm& stats);

// The About window's lines from top to bottom: a reader that opens a dialog speaks only its
// longer labels.
std::string spokenAbout(const AboutForm& about);

} // namespace ovrinda
