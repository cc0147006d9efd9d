// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the game: each handler ends by saying the changes a
// sighted player sees, and the notebooks' rows are named as sentences instead of their
// padded columns.
#include "game.h"
#include "menu_settings.h"
#include "spoken.h"

#include <algorithm>

namespace ovrinda {

void Game::speak(std::initializer_list<std::string> news) {
    nameNotebookRows();
    num_.Num.announce(joinSentences(news));
}

std::string Game::spokenNotebookRow(NotebookSide side, int turn) const {
    const NotebookView notebook =
        side == NotebookSide::Player ? state_.playerNotebook() : state_.pcNotebook();
    const Score score = notebook.scores[turn];
    return spokenRow(currentLanguage(num_), side, turn, notebook.attempts[turn].text(mode().n),
                     score.muertos, score.heridos);
}

std::string Game::spokenPcGuess(int turn) const {
    return spokenGuess(currentLanguage(num_), turn, state_.PcAttempts[turn].text(mode().n));
}

std::string Game::attemptPrompt() const {
    return num_.minumer1.hasFocus() ? num_.Label3.caption() : "";
}

// Row r of a notebook is turn r + 1; the computer's attempt waiting for its score is the
// turn being played. A row is named only once its turn is scored.
void Game::nameNotebookRows() {
    const int playerRows = std::min(num_.ListBox2.count(), state_.PlayerScores.rows());
    for (int row = 0; row < playerRows; ++row)
        num_.ListBox2.setItemName(row, spokenNotebookRow(NotebookSide::Player, row + 1));
    const int pcRows = std::min(num_.ListBox1.count(), state_.PcScores.rows());
    for (int row = 0; row < pcRows; ++row)
        num_.ListBox1.setItemName(row, spokenNotebookRow(NotebookSide::Computer, row + 1));
    if (num_.ListBox3.count() > 0 && state_.Turn >= 1 && state_.Turn <= state_.PcAttempts.rows())
        num_.ListBox3.setItemName(0, spokenPcGuess(state_.Turn));
}

std::string Game::spokenStatistics() const {
    std::string said;
    for (const StatsColumn& column : statsColumns) {
        std::string values;
        for (const StatsValue& value : statsValues)
            if (value.n == column.n)
                values += (values.empty() ? "" : ", ") +
                          statsLabelNamed(stats_, value.nameLabel).caption() + " " +
                          statsLabelNamed(stats_, value.valueLabel).caption();
        said = joinSentences({said, statsLabelNamed(stats_, column.heading).caption(), values});
    }
    return said;
}

} // namespace ovrinda
