// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_news.h"

#include "spoken.h"
#include "stats_grid.h"

#include <algorithm>

namespace ovrinda {

// Turns the game state and the captions of the windows into sentences. The notebook functions look
// up one turn's attempt and score and leave the wording to spokenRow and spokenGuess, and
// nameNotebookRows gives the results to the list boxes. The other functions read what the labels
// and fields hold at the moment of the call, so those must be filled first.
std::string spokenNotebookRow(const GameState& state, Language language, NotebookSide side,
                              int turn) {
    const NotebookView notebook =
        side == NotebookSide::Player ? state.playerNotebook() : state.pcNotebook();
    const Score score = notebook.scores[turn];
    return spokenRow(language, side, turn, notebook.attempts[turn].text(state.Digits),
                     score.muertos, score.heridos);
}

std::string spokenPcGuess(const GameState& state, Language language, int turn) {
    return spokenGuess(language, turn, state.PcAttempts[turn].text(state.Digits));
}

void nameNotebookRows(MainForm& main, const GameState& state, Language language) {
    // The box and the score table can differ in length, and only rows present in both are named:
    // with 3 rows shown and 2 scored, rows 0 and 1 become turns 1 and 2.
    const int playerRows = std::min(main.ListBox2.count(), state.PlayerScores.rows());
    for (int row = 0; row < playerRows; ++row)
        main.ListBox2.setItemName(
            row, spokenNotebookRow(state, language, NotebookSide::Player, row + 1));
    const int pcRows = std::min(main.ListBox1.count(), state.PcScores.rows());
    for (int row = 0; row < pcRows; ++row)
        main.ListBox1.setItemName(
            row, spokenNotebookRow(state, language, NotebookSide::Computer, row + 1));
    // The waiting attempt is row 0 of its box. A Turn outside the attempts table leaves the name
    // as it was.
    if (main.ListBox3.count() > 0 && state.Turn >= 1 && state.Turn <= state.PcAttempts.rows())
        main.ListBox3.setItemName(0, spokenPcGuess(state, language, state.Turn));
}

std::string spokenField(const MainForm& main, const Edit& field) {
    if (!field.hasFocus())
        return "";
    // The table holds references, because the match below compares addresses; copies of the fields
    // would never match.
    const struct {
        const Edit& field;
        const Label& name;
    } names[] = {
        {main.minumer1, main.Label3},
        {main.sunumero1, main.Label14},
        {main.muertu, main.Label6},
        {main.heritu, main.Label7},
    };
    for (const auto& [shown, name] : names)
        if (&shown == &field)
            return field.text().empty() ? name.caption() : name.caption() + " " + field.text();
    // A focused field that is not in the table is not spoken.
    return "";
}

std::string spokenStatistics(const StatsForm& stats) {
    std::string said;
    for (const StatsColumn& column : statsColumns) {
        std::string values;
        for (const StatsValue& value : statsValues)
            if (value.n == column.n)
                values += (values.empty() ? "" : ", ") +
                          statsLabelNamed(stats, value.nameLabel).caption() + " " +
                          statsLabelNamed(stats, value.valueLabel).caption();
        // The text so far goes in as the first sentence. It is empty for the first column, and
        // joinSentences leaves it out.
        said = joinSentences({said, statsLabelNamed(stats, column.heading).caption(), values});
    }
    return said;
}

std::string spokenAbout(const AboutForm& about) {
    // The order is that of the window, not of the label numbers.
    return joinSentences({about.Label2.caption(), about.Label5.caption(), about.Label7.caption(),
                          about.Label3.caption(), about.Label4.caption(), about.Label8.caption()});
}

} // namespace ovrinda
