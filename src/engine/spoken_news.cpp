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
    struct Column {
        const Label& heading;
        const Label* rows[5][2]; // the row's name, its value
    };
    const Column columns[] = {
        {stats_.Label1,
         {{&stats_.Label3, &stats_.Label11},
          {&stats_.Label4, &stats_.Label12},
          {&stats_.Label5, &stats_.Label13},
          {&stats_.Label6, &stats_.Label14},
          {&stats_.Label19, &stats_.Label20}}},
        {stats_.Label2,
         {{&stats_.Label7, &stats_.Label15},
          {&stats_.Label8, &stats_.Label16},
          {&stats_.Label9, &stats_.Label17},
          {&stats_.Label10, &stats_.Label18},
          {&stats_.Label21, &stats_.Label22}}},
        {stats_.Label23,
         {{&stats_.Label24, &stats_.Label29},
          {&stats_.Label25, &stats_.Label30},
          {&stats_.Label26, &stats_.Label31},
          {&stats_.Label27, &stats_.Label32},
          {&stats_.Label28, &stats_.Label33}}},
    };
    std::string said;
    for (const Column& column : columns) {
        std::string values;
        for (const auto& row : column.rows)
            values += (values.empty() ? "" : ", ") + row[0]->caption() + " " + row[1]->caption();
        said = joinSentences({said, column.heading.caption(), values});
    }
    return said;
}

} // namespace ovrinda
