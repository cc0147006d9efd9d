// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of the game: the sentences a person would say for what the
// window shows as padded notebook rows and labels spread over it.
#pragma once

#include "notebook.h"
#include "texts.h"

#include <initializer_list>
#include <string>

namespace ovrinda {

// "Intento 2: 4567, 0 muertos, 1 herido"; a row of the computer's notebook is "Mi intento".
// The turn is said so that two rows alike still sound different.
std::string spokenRow(Language language, NotebookSide side, int turn, const std::string& number,
                      int muertos, int heridos);

// The computer's attempt waiting for the player's score: "Mi intento 2: 0123".
std::string spokenGuess(Language language, int turn, const std::string& number);

// Sentences said one after another: the empty ones are left out, and a full stop ends each
// one that does not end in a stop, a question mark or a colon already.
std::string joinSentences(std::initializer_list<std::string> sentences);

} // namespace ovrinda
